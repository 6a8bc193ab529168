#!/bin/sh
# Writes AVIs of 1, 2, 4, 8, 16, 32 and 64 audio streams into FOLDER, for measuring how a
# probe's cost grows with the number of streams. Every stream is the same 0.2 s of 8 kHz
# 16-bit PCM; ffmpeg reserves an OpenDML index in every stream's header list, as it does for
# any AVI it writes.
# Usage: bench/make_many_stream_avis.sh FOLDER   (writes FOLDER/audio_streams_N.avi)
# Needs ffmpeg (Debian ffmpeg).
set -eu

if [ $# -ne 1 ]; then
  echo "usage: $0 FOLDER" >&2
  exit 2
fi
mkdir -p "$1"
for count in 1 2 4 8 16 32 64; do
  maps=$(i=0; while [ "$i" -lt "$count" ]; do printf -- '-map 0:a '; i=$((i + 1)); done)
  # shellcheck disable=SC2086 # one -map per stream
  ffmpeg -nostdin -hide_banner -loglevel error -y \
    -f lavfi -i 'sine=frequency=440:sample_rate=8000:duration=0.2' $maps -c:a pcm_s16le \
    -bitexact -fflags +bitexact -flags:a +bitexact -map_metadata -1 \
    "$1/audio_streams_$count.avi"
done
