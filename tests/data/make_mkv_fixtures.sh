#!/bin/sh
# Writes the small Matroska and WebM files that the Matroska reader's tests describe with both
# readers, into tests/data/mkv: ffmpeg's matroska and webm writers, mkvmerge (mkvtoolnix) and
# GStreamer's matroskamux (gstreamer1.0-tools, -plugins-good, -plugins-base), as Debian builds
# them. The sources are fixed generators, ffmpeg runs in bit-exact mode with single-threaded
# encoders and mkvmerge deterministic, without dates, so the same programs write the same
# bytes.
set -eu

cd "$(dirname "$0")/mkv"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

. ../ffmpeg_sources.sh

# ffmpeg's writer: the common pairs of codecs.
encode -f lavfi -i "$pictures" -f lavfi -i "$(tone 8000 mono)" $exact $h264 -c:a aac -b:a 16k \
  h264_aac.mkv
encode -f lavfi -i "$pictures" -f lavfi -i "$(tone 48000 stereo)" $exact \
  -c:v libx265 -preset ultrafast -pix_fmt yuv420p -x265-params log-level=none \
  -c:a ac3 -b:a 96k hevc_ac3.mkv
encode -f lavfi -i "$pictures" -f lavfi -i "$(tone 8000 mono)" $exact \
  -c:v libvpx -b:v 50k -c:a libvorbis -q:a 0 vp8_vorbis.webm
encode -f lavfi -i "$pictures" -f lavfi -i "$(tone 48000 stereo)" $exact \
  -c:v libaom-av1 -cpu-used 8 -b:v 50k -c:a libopus -b:a 16k av1_opus.webm
encode -f lavfi -i "$pictures" -f lavfi -i "$(tone 44100 mono)" $exact \
  -c:v mpeg4 -c:a libmp3lame -b:a 32k mpeg4_mp3.mkv
encode -f lavfi -i "$pictures" -f lavfi -i "$(tone 8000 mono)" $exact \
  -c:v libtheora -q:v 1 -c:a flac theora_flac.mkv
# The pixels' shape, stated by the display size.
encode -f lavfi -i "$pictures" $exact $h264 -vf setsar=4/3 h264_display_size.mkv
# Audio only: PCM of both byte orders and sizes, and floats; E-AC-3 5.1.
encode -f lavfi -i "$(tone 8000 stereo)" $exact -c:a pcm_s16le pcm_s16le.mka
encode -f lavfi -i "$(tone 8000 mono)" $exact -c:a pcm_s24be pcm_s24be.mka
encode -f lavfi -i "$(tone 8000 mono)" $exact -c:a pcm_f32le pcm_f32le.mka
encode -f lavfi -i "$(tone 48000 5.1)" $exact -c:a eac3 -b:a 192k eac3_6ch.mka
# Subtitles beside the video, and an attachment (a font, which libavformat offers no stream for).
printf '1\n00:00:00,000 --> 00:00:00,150\nHello\n' > "$work/subtitles.srt"
printf 'not really a font' > "$work/font.ttf"
encode -f lavfi -i "$pictures" -i "$work/subtitles.srt" -attach "$work/font.ttf" \
  -metadata:s:t mimetype=application/x-truetype-font $exact $h264 -c:s srt \
  h264_subtitles_attachment.mkv
# A cover picture, which libavformat makes an attached picture, not a stream of the splitter.
encode -f lavfi -i "color=c=red:size=8x8" -frames:v 1 "$work/cover.png"
encode -f lavfi -i "$(tone 8000 mono)" -attach "$work/cover.png" -metadata:s:t mimetype=image/png \
  -metadata:s:t filename=cover.png $exact -c:a libvorbis -q:a 0 vorbis_cover.mka
# Written to a pipe: no Duration, no Cues, which libavformat measures from the packets.
encode -f lavfi -i "$(tone 8000 mono)" $exact -c:a libvorbis -q:a 0 -f webm - > no_duration.webm

# mkvmerge from an AVI: a video codec that it keeps in its bitmap header (V_MS/VFW/FOURCC), and
# MP3. (ffmpeg writes A_MS/ACM for audio that Matroska names no codec for: avformat/wmv2_wmav2.)
encode -f lavfi -i "$pictures" -f lavfi -i "$(tone 44100 mono)" $exact \
  -c:v msmpeg4v2 -c:a libmp3lame -b:a 32k "$work/vfw.avi"
mkvmerge --quiet --deterministic 21 --no-date --disable-track-statistics-tags --no-global-tags \
  -o mkvmerge_vfw_mp3.mkv "$work/vfw.avi"

# mkvmerge from MPEG-1 and MPEG-2 elementary streams, whose sequence header (and the MPEG-2
# sequence extension) it keeps as CodecPrivate; the MPEG-2 file once more under V_MPEG1, a code
# that the stream's own header contradicts.
encode -f lavfi -i "$pictures" $exact -c:v mpeg1video -f mpeg1video "$work/mpeg1.m1v"
encode -f lavfi -i "$pictures" $exact -c:v mpeg2video -f mpeg2video "$work/mpeg2.m2v"
mkvmerge --quiet --deterministic 21 --no-date --disable-track-statistics-tags --no-global-tags \
  -o mkvmerge_mpeg1.mkv "$work/mpeg1.m1v"
mkvmerge --quiet --deterministic 21 --no-date --disable-track-statistics-tags --no-global-tags \
  -o "$work/mpeg2.mkv" "$work/mpeg2.m2v"
# ffmpeg's writer keeps no sequence header as CodecPrivate: MPEG-1 video, and MPEG-2 video under
# V_MPEG1, which only the stream's first packet contradicts.
encode -f lavfi -i "$pictures" $exact -c:v mpeg1video ffmpeg_mpeg1.mkv
encode -f lavfi -i "$pictures" $exact -c:v mpeg2video "$work/ffmpeg_mpeg2.mkv"
python3 - "$work/mpeg2.mkv" mpeg2_coded_mpeg1.mkv \
  "$work/ffmpeg_mpeg2.mkv" ffmpeg_mpeg2_coded_mpeg1.mkv <<'PYTHON'
import sys

for source_name, target_name in zip(sys.argv[1::2], sys.argv[2::2]):
    with open(source_name, "rb") as source:
        data = source.read()
    assert data.count(b"V_MPEG2") == 1
    with open(target_name, "wb") as target:
        target.write(data.replace(b"V_MPEG2", b"V_MPEG1"))
PYTHON

# GStreamer's matroskamux: a file, and a live stream (Segment and Clusters of unknown size).
gst-launch-1.0 -q videotestsrc num-buffers=5 ! video/x-raw,width=32,height=24,framerate=25/1 \
  ! vp8enc ! matroskamux name=mux ! filesink location=gst_vp8_pcm.mkv \
  audiotestsrc num-buffers=2 samplesperbuffer=800 ! audio/x-raw,format=S16LE,rate=8000,channels=1 \
  ! mux.
gst-launch-1.0 -q audiotestsrc num-buffers=2 samplesperbuffer=800 \
  ! audio/x-raw,format=S16LE,rate=8000,channels=1 ! matroskamux streamable=true \
  ! filesink location=gst_live.mka
