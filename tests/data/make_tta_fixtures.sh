#!/bin/sh
# Writes the small TTA (True Audio) files that the TTA reader's tests describe with both
# readers, into tests/data/tta. Needs ffmpeg and python3. The sources are the fixed tones of
# ffmpeg_sources.sh (0.2 s, shorter than one TTA frame), and ffmpeg runs in bit-exact mode, so
# the same programs write the same bytes.
set -eu

cd "$(dirname "$0")/tta"
. ../ffmpeg_sources.sh

# Each sample size that ffmpeg writes, mono and stereo, at the common rates.
encode -f lavfi -i "$(tone 8000 mono)" $exact -c:a tta -sample_fmt u8 u8_8000_mono.tta
encode -f lavfi -i "$(tone 8000 mono)" $exact -c:a tta -sample_fmt s16 s16_8000_mono.tta
encode -f lavfi -i "$(tone 44100 stereo)" $exact -c:a tta -sample_fmt s16 s16_44100_stereo.tta
encode -f lavfi -i "$(tone 48000 stereo)" $exact -c:a tta -sample_fmt s32 s24_48000_stereo.tta
# A title, which ffmpeg writes in an APE tag at the end.
encode -f lavfi -i "$(tone 8000 mono)" $exact -metadata title=tone -c:a tta -sample_fmt s16 \
  ape_title.tta

# Made from the mono 16-bit file: behind an ID3v2.3 tag with a title.
python3 ../with_id3v2_title.py s16_8000_mono.tta id3v2.tta
