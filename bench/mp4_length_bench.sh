#!/usr/bin/env bash
# Measures in process how the probe of an MP4 grows with the film's length: 10 s, 1 h and 2 h
# of 16x16 H.264 at 25 fps with 48 kHz stereo AAC, the full index (moov) after the media data,
# as ffmpeg writes it. The files are made here, in a temporary folder, by looping 10 s of
# encoded media without re-encoding. Prints a Markdown table: each probe against its floor
# (opening the file and reading its first 64 KiB) and the longer films against the 10 s one.
#   bash bench/mp4_length_bench.sh [BUILD_DIR]     (default build/, with bin/probe_bench)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
probe_bench="$build/bin/probe_bench"
if [ ! -x "$probe_bench" ]; then
  echo "mp4_length_bench: $probe_bench is missing; build it with" \
    "cmake --build <build folder> --target probe_bench" >&2
  exit 1
fi
for program in ffmpeg jq python3; do
  command -v "$program" >/dev/null || { echo "mp4_length_bench: $program is missing" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
encode() { ffmpeg -nostdin -hide_banner -loglevel error -y "$@"; }

echo "Making the films ..." >&2
encode -f lavfi -i "testsrc=size=16x16:rate=25:duration=10" \
  -f lavfi -i "sine=frequency=440:sample_rate=48000:duration=10" -ac 2 \
  -c:v libx264 -preset ultrafast -pix_fmt yuv420p -g 250 -c:a aac -b:a 16k \
  -bitexact -map_metadata -1 "$work/10s.mp4"
# Loops the 10 s film to the length given in seconds, copying its samples.
loop() {
  encode -stream_loop $(($1 / 10)) -i "$work/10s.mp4" -c copy -t "$1" -map_metadata -1 \
    -bitexact "$work/$2.mp4"
}
loop 3600 1h
loop 7200 2h

files=("$work/10s.mp4" "$work/1h.mp4" "$work/2h.mp4")
echo "Measuring in process with probe_bench ..." >&2
"$probe_bench" --benchmark_repetitions=5 --benchmark_min_time=0.1 \
  --benchmark_out="$work/probe.json" --benchmark_out_format=json "${files[@]}" >/dev/null

median_us() {
  jq -r --arg name "$1" '.benchmarks[] | select(.run_name == $name and .aggregate_name == "median")
    | .real_time' "$work/probe.json"
}
index_bytes() {  # the size of the file's movie box, from its header
  python3 - "$1" <<'PYTHON'
import struct, sys
data = open(sys.argv[1], "rb").read()
offset = 0
while offset + 8 <= len(data):
    size, kind = struct.unpack(">I4s", data[offset:offset + 8])
    if size == 1:
        size = struct.unpack(">Q", data[offset + 8:offset + 16])[0]
    if kind == b"moov":
        print(size)
    offset += size
PYTHON
}

ten=$(median_us "Probe/${files[0]}/real_time")
echo "| Film | File size | Index (moov) | Floor | Probe | Probe / floor | Probe / 10 s probe |"
echo "|---|---|---|---|---|---|---|"
for file in "${files[@]}"; do
  floor=$(median_us "Floor/$file/real_time")
  probe=$(median_us "Probe/$file/real_time")
  python3 - "$(basename "$file" .mp4)" "$(stat -c %s "$file")" "$(index_bytes "$file")" \
    "$floor" "$probe" "$ten" <<'PYTHON'
import sys
name, size, index, floor, probe, ten = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), *map(float, sys.argv[4:])
print(f"| {name} | {size / 1e6:.1f} MB | {index / 1e6:.2f} MB | {floor:.1f} us | {probe:.1f} us "
      f"| {probe / floor:.2f} | {probe / ten:.2f} |")
PYTHON
done
