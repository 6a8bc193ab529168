#!/bin/sh
# Writes the small native FLAC files that the FLAC reader's tests describe with both readers,
# into tests/data/flac. Needs ffmpeg, flac (with metaflac), sox and GStreamer's flacenc
# (gstreamer1.0-plugins-good), as Debian builds them. The sources are fixed tones of a
# twentieth of a second, and ffmpeg runs in bit-exact mode, so the same programs write the same
# bytes.
set -eu

cd "$(dirname "$0")/flac"

encode() {
  ffmpeg -nostdin -hide_banner -loglevel error -y "$@"
}
exact="-bitexact -fflags +bitexact -flags:a +bitexact -map_metadata -1"
tone() {  # sine source at $1 Hz sampling, $2 channels
  printf 'sine=frequency=440:sample_rate=%s:duration=0.05,aformat=channel_layouts=%s' "$1" "$2"
}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# ffmpeg: each sample size it writes, mono to 5.1 (whose comment states the channel mask), at
# the common rates, each with STREAMINFO, a comment and 8 KiB of padding (removed below from
# most).
encode -f lavfi -i "$(tone 8000 mono)" $exact -c:a flac s16_8000_mono.flac
encode -f lavfi -i "$(tone 44100 stereo)" $exact -c:a flac s16_44100_stereo.flac
encode -f lavfi -i "$(tone 48000 5.1)" $exact -c:a flac s16_48000_6ch.flac
encode -f lavfi -i "$(tone 96000 mono)" $exact -c:a flac -sample_fmt s32 s24_96000_mono.flac
# Written to a pipe: STREAMINFO counts no samples, as ffmpeg cannot seek back to write them.
encode -f lavfi -i "$(tone 22050 stereo)" $exact -c:a flac -f flac - >piped.flac

# The reference encoder: a seek table, the comment and padding; 5.1 states the channel mask in
# its own spelling.
encode -f lavfi -i "$(tone 16000 mono)" $exact -c:a pcm_s16le "$scratch/mono.wav"
encode -f lavfi -i "$(tone 48000 5.1)" $exact -c:a pcm_s16le "$scratch/six.wav"
flac --silent --force -o flac_seektable.flac "$scratch/mono.wav"
flac --silent --force -o flac_6ch.flac "$scratch/six.wav"
# Frames of 576 samples of a quarter of a second (2,000 samples, four frames), to be cut short
# below.
encode -f lavfi -i "sine=frequency=440:sample_rate=8000:duration=0.25" $exact -c:a pcm_s16le \
  "$scratch/quarter.wav"
flac --silent --force --blocksize=576 --no-padding -o "$scratch/quarter.flac" "$scratch/quarter.wav"
# A small PNG cover in a PICTURE block, before the padding.
encode -f lavfi -i "color=c=red:size=8x8" $exact -frames:v 1 "$scratch/cover.png"
cp flac_seektable.flac picture.flac
metaflac --import-picture-from="3||cover||$scratch/cover.png" picture.flac

# sox: 8-bit at 11025 Hz and 24-bit stereo at 22050 Hz, undithered, so that each run is the same.
sox -R -D -n -r 11025 -b 8 -c 1 sox_s8_11025.flac synth 0.05 sine 440
sox -R -D -n -r 22050 -b 24 -c 2 sox_s24_22050_stereo.flac synth 0.05 sine 440

# GStreamer's flacenc: two buffers of 400 samples.
gst-launch-1.0 -q audiotestsrc num-buffers=2 samplesperbuffer=400 ! \
  audio/x-raw,rate=8000,channels=1 ! flacenc ! filesink location=gst.flac 2>/dev/null

# Padding only where a file is about it: the others stay a few KiB.
for file in s16_44100_stereo.flac s16_48000_6ch.flac s24_96000_mono.flac piped.flac flac_6ch.flac; do
  metaflac --remove --block-type=PADDING --dont-use-padding "$file"
done

# Made from the files above: behind an ID3v2.3 tag with a title, the metadata blocks of the
# stereo file alone, without frames, and the quarter second cut to two thirds of its bytes, as
# a download stopped (inside its third frame).
python3 ../with_id3v2_title.py s16_8000_mono.flac id3v2.flac
SCRATCH="$scratch" python3 - <<'PYTHON'
import os

with open("s16_44100_stereo.flac", "rb") as source:
    data = source.read()
at = 4
while True:
    last, size = data[at] & 0x80, int.from_bytes(data[at + 1:at + 4], "big")
    at += 4 + size
    if last:
        break
with open("no_frames.flac", "wb") as out:
    out.write(data[:at])

with open(os.path.join(os.environ["SCRATCH"], "quarter.flac"), "rb") as source:
    data = source.read()
with open("cut_in_frame.flac", "wb") as out:
    out.write(data[:len(data) * 2 // 3])
PYTHON
