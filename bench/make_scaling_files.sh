#!/usr/bin/env bash
# Writes the generated files of the scaling table into FOLDER with ffmpeg (fixed lavfi
# sources, single-threaded), and prints one "FILE DESCRIPTION" line for each:
#   - files of real size (tens of MB) in the common containers, with real media data;
#   - a two-hour MP4 (16x16 H.264 at 25 fps: 180,000 samples) with its full index;
#   - an AVI of 64 streams (32 MJPEG video, 32 PCM audio).
# Usage: bench/make_scaling_files.sh FOLDER
set -euo pipefail
folder=$1
mkdir -p "$folder"
encode() { ffmpeg -v error -y -threads 1 "$@"; }
# Noise keeps the encoders from shrinking the picture to almost nothing.
video=(-f lavfi -i "testsrc=size=640x360:rate=25:duration=60,noise=alls=20:allf=t")
audio=(-f lavfi -i "sine=frequency=440:sample_rate=48000:duration=60")

encode "${video[@]}" "${audio[@]}" -c:v mjpeg -q:v 6 -c:a pcm_s16le "$folder/mjpeg_pcm_60s.avi"
echo "$folder/mjpeg_pcm_60s.avi AVI, MJPEG 640x360 and PCM, 60 s"
encode "${video[@]}" "${audio[@]}" -c:v libx264 -preset ultrafast -qp 23 -c:a aac \
  "$folder/h264_aac_60s.mp4"
echo "$folder/h264_aac_60s.mp4 MP4, H.264 640x360 and AAC, 60 s, index at the end"
encode "${video[@]}" "${audio[@]}" -c:v libx264 -preset ultrafast -qp 23 -c:a libvorbis \
  "$folder/h264_vorbis_60s.mkv"
echo "$folder/h264_vorbis_60s.mkv Matroska, H.264 640x360 and Vorbis, 60 s"
encode "${video[@]}" "${audio[@]}" -c:v mpeg2video -q:v 4 -c:a mp2 "$folder/mpeg2_mp2_60s.ts"
echo "$folder/mpeg2_mp2_60s.ts MPEG-2 transport stream, MPEG-2 video 640x360 and MP2, 60 s"
encode "${video[@]}" "${audio[@]}" -c:v mpeg2video -q:v 4 -c:a mp2 -f vob "$folder/mpeg2_mp2_60s.mpg"
echo "$folder/mpeg2_mp2_60s.mpg MPEG-2 program stream, MPEG-2 video 640x360 and MP2, 60 s"

encode -f lavfi -i "color=color=black:size=16x16:rate=25" -t 7200 -c:v libx264 -preset ultrafast \
  "$folder/h264_2h.mp4"
echo "$folder/h264_2h.mp4 MP4, H.264 16x16 at 25 fps, 2 hours (180,000 samples indexed)"

maps=()
for ((i = 0; i < 32; i++)); do maps+=(-map 0:v -map 1:a); done
encode -f lavfi -i "testsrc=size=32x32:rate=5:duration=2" -f lavfi -i "sine=sample_rate=8000:duration=2" \
  "${maps[@]}" -c:v mjpeg -c:a pcm_s16le "$folder/64_streams.avi"
echo "$folder/64_streams.avi AVI, 32 MJPEG and 32 PCM streams, 2 s"
