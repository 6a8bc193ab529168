#!/bin/sh
# Writes the small ADTS AAC files that the ADTS reader's tests describe with both readers, into
# tests/data/adts. Needs ffmpeg and GStreamer's voaacenc (gstreamer1.0-plugins-bad), avenc_aac
# (gstreamer1.0-libav) and aacparse (gstreamer1.0-plugins-good), as Debian builds them. The
# sources are fixed lavfi tones and noise of half a second or less, and ffmpeg runs in bit-exact
# mode, so the same programs write the same bytes.
set -eu

cd "$(dirname "$0")/adts"

encode() {
  ffmpeg -nostdin -hide_banner -loglevel error -y "$@"
}
exact="-bitexact -fflags +bitexact -flags:a +bitexact -map_metadata -1"
# Each source starts with two frames' worth of silence (2048 samples), as recordings mostly do,
# so that the encoder's first frame is silent: libavformat's decoder reads the first frame for
# the channels and the rate, and the platform's reader reads it whole only when it is silence.
source() {  # $1 (sine or anoisesrc) at $2 Hz sampling, $3 channels, for $4 seconds
  if [ "$1" = sine ]; then
    printf 'sine=frequency=440:sample_rate=%s:duration=%s' "$2" "$4"
  else
    printf 'anoisesrc=sample_rate=%s:duration=%s:seed=7' "$2" "$4"
  fi
  printf ',aformat=channel_layouts=%s' "$3"
  [ "${5:-}" = loud ] || printf ',adelay=delays=2048S:all=1'
}

# Each line: the file, the source, the rate, the channels, the seconds and ffmpeg's options for
# its AAC encoder: a constant bit rate or a quality (variable), low complexity, main and long
# term prediction profiles, mono to 7.1, two of more than the second that libavformat's analysis
# reads (at a bit rate as low as the encoder goes, to keep them small), the rates at which no encoder adds spectral band
# replication and the low ones (16 kHz and less) at which one may, which libavformat alone finds.
while read -r file kind rate channels seconds options; do
  encode -f lavfi -i "$(source "$kind" "$rate" "$channels" "$seconds")" $exact -c:a aac $options \
    -f adts "$file"
done <<'LIST'
cbr_mono_32000.aac sine 32000 mono 0.5 -b:a 24k
cbr_stereo_44100.aac sine 44100 stereo 0.3 -b:a 64k
vbr_stereo_48000.aac anoisesrc 48000 stereo 0.3 -q:a 1
cbr_51_48000.aac sine 48000 5.1 0.1 -b:a 192k
cbr_71_48000.aac sine 48000 7.1 0.05 -b:a 256k
vbr_mono_88200.aac anoisesrc 88200 mono 0.1 -q:a 2
cbr_stereo_96000.aac sine 96000 stereo 0.1 -b:a 128k
main_stereo_44100.aac sine 44100 stereo 0.2 -profile:a aac_main -b:a 64k
ltp_mono_48000.aac sine 48000 mono 0.2 -profile:a aac_ltp -strict -2 -b:a 32k
cbr_mono_32000_long.aac sine 32000 mono 2.5 -b:a 8k
cbr_stereo_44100_long.aac sine 44100 stereo 2.5 -b:a 16k
cbr_mono_16000.aac sine 16000 mono 0.5 -b:a 16k
vbr_mono_8000.aac anoisesrc 8000 mono 0.5 -q:a 1
LIST

# GStreamer's encoders, their ADTS headers as aacparse writes them.
gst() {  # $1 the file, $2 the encoder, $3 the rate, $4 the channels
  gst-launch-1.0 -q audiotestsrc num-buffers=12 samplesperbuffer=1024 wave=sine \
    ! "audio/x-raw,rate=$3,channels=$4" ! "$2" ! aacparse \
    ! "audio/mpeg,mpegversion=4,stream-format=adts" ! filesink location="$1"
}
gst voaacenc_stereo_44100.aac voaacenc 44100 2
gst voaacenc_mono_48000.aac voaacenc 48000 1
gst avenc_aac_stereo_48000.aac avenc_aac 48000 2
# A tone from the first sample: the encoder's first frame codes sound, and the file stays
# libavformat's.
encode -f lavfi -i "$(source sine 44100 stereo 0.2 loud)" $exact -c:a aac -b:a 64k -f adts \
  loud_start_stereo_44100.aac

# Behind ID3v2 tags: ffmpeg's own small one, one of several KiB that crosses the first sizes of
# libavformat's probe, one holding a cover picture, and two tags one after the other.
encode -f lavfi -i "$(source sine 44100 stereo 0.3)" $exact -c:a aac -b:a 64k -write_id3v2 1 \
  -metadata title=tone -f adts id3_small.aac
tag() {  # writes to $2 the ID3v2 tag of an MP3 that ffmpeg writes with the options $1
  encode -f lavfi -t 0.01 -i "anullsrc=r=8000:cl=mono" $1 -c:a libmp3lame -write_xing 0 \
    -id3v2_version 3 -f mp3 /tmp/adts_tag.mp3
  python3 - /tmp/adts_tag.mp3 "$2" <<'PY'
import sys
data = open(sys.argv[1], 'rb').read()
size = 10 + sum((b & 0x7F) << (7 * (3 - i)) for i, b in enumerate(data[6:10]))
open(sys.argv[2], 'wb').write(data[:size])
PY
}
tag "-metadata comment=$(python3 -c 'print("x" * 4000)')" /tmp/adts_tag_4k.id3
encode -f lavfi -i "color=c=red:s=32x24" -frames:v 1 -c:v png /tmp/adts_cover.png
tag "-i /tmp/adts_cover.png -map 0 -map 1 -c:v png -metadata:s:v comment=Cover" \
  /tmp/adts_tag_cover.id3
tag "-metadata title=second" /tmp/adts_tag_title.id3
cat /tmp/adts_tag_4k.id3 cbr_stereo_44100.aac > id3_4k.aac
cat /tmp/adts_tag_cover.id3 vbr_stereo_48000.aac > id3_cover.aac
cat /tmp/adts_tag_title.id3 /tmp/adts_tag_4k.id3 cbr_mono_32000.aac > id3_two_tags.aac
rm -f /tmp/adts_tag.mp3 /tmp/adts_tag_4k.id3 /tmp/adts_tag_cover.id3 /tmp/adts_tag_title.id3 \
  /tmp/adts_cover.png
