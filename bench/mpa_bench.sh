#!/usr/bin/env bash
# Measures the probes of MPEG audio files, which the platform's own MPEG audio reader describes:
# a constant bit rate with and without its Info header, a variable one with its Xing header and
# without a frame count, the last behind a cover picture of 730 KB in its ID3v2 tag, and three
# minutes of each kind of bit rate (written here with sox and lame, never stored). In process
# against the floor with probe_bench (open, read the first 64 KiB, close), and a probe that must
# count every frame against reading its bytes once (read_once); as a command against mediainfo in
# paired runs (bench/paired_runs.sh). Prints Markdown tables with each target's verdict.
# Usage: bench/mpa_bench.sh [BUILD_DIR] (default: build). RUNS (15) sets the paired repetitions.
# Needs mediainfo, sox, lame and python3.
source "$(dirname "${BASH_SOURCE[0]}")/reader_bench_start.sh"

# The cover: an ID3v2.3 tag with a picture frame of 730 KB before the VBR fixture's frames.
python3 - "$repo/tests/data/mpa/lame_vbr_xing.mp3" "$work/cover_730k.mp3" <<'PYTHON'
import struct, sys
picture = b"\xff\xd8\xff\xe0" + bytes(range(256)) * (730_000 // 256)
data = b"\x03image/jpeg\x00\x03\x00" + picture
frame = b"APIC" + struct.pack(">I", len(data)) + b"\x00\x00" + data
size = len(frame)
header = b"ID3\x03\x00\x00" + bytes([size >> 21 & 127, size >> 14 & 127, size >> 7 & 127, size & 127])
with open(sys.argv[1], "rb") as audio, open(sys.argv[2], "wb") as out:
    out.write(header + frame + audio.read())
PYTHON
sox -n -r 44100 -c 2 -b 16 "$work/long.wav" synth 180 sine 220-880 gain -6
lame --quiet -t -b 128 "$work/long.wav" "$work/long_cbr_128.mp3"
lame --quiet -V 4 "$work/long.wav" "$work/long_vbr_xing.mp3"
lame --quiet -t -V 4 "$work/long.wav" "$work/long_vbr_no_xing.mp3"

cd "$repo/tests/data"
files=(mpa/lame_cbr_no_info.mp3 mpa/lame_cbr.mp3 mpa/lame_vbr_xing.mp3 mpa/lame_vbr_no_xing.mp3
  "$work/cover_730k.mp3" "$work/long_cbr_128.mp3" "$work/long_vbr_xing.mp3"
  "$work/long_vbr_no_xing.mp3")
# The files whose duration libavformat checks by counting every frame: no frame count.
counted=(mpa/lame_cbr_no_info.mp3 mpa/lame_vbr_no_xing.mp3 "$work/long_cbr_128.mp3"
  "$work/long_vbr_no_xing.mp3")
name() { echo "${1#"$work/"}"; }

cat <<TABLE
### The MPEG audio reader in process, against the floor: median time per call, microseconds

Target: within 5 times the floor (open, read the first 64 KiB, close); a file without a frame
count, whose frames are all counted: at most 2 times reading its bytes once.

| File | bytes | floor | read once | probe | probe / floor | probe / read once | target |
|---|---:|---:|---:|---:|---:|---:|---|
TABLE
"$build/bin/read_once" "${files[@]}" >"$work/read_once.txt"
"$build/bin/probe_bench" --benchmark_repetitions=5 --benchmark_min_time=0.1 "${files[@]}" \
  2>/dev/null | awk '/^file +floor us/ {table = 1; next} table && NF >= 4 {print $1, $2, $3, $4}' \
  >"$work/in_process.txt"
while read -r file floor probe ratio; do
  once=$(awk -v f="$file" '$1 == f {print $2}' "$work/read_once.txt")
  count=no
  for c in "${counted[@]}"; do [[ $c == "$file" ]] && count=yes; done
  awk -v name="$(name "$file")" -v bytes="$(stat -c %s "$file")" -v floor="$floor" \
    -v once="$once" -v probe="$probe" -v ratio="$ratio" -v count="$count" 'BEGIN {
      by_once = probe / once
      verdict = (ratio <= 5 || (count == "yes" && by_once <= 2)) ? "met" : "missed"
      printf "| %s | %d | %s | %s | %s | %s | %.2f | %s |\n", name, bytes, floor, once, probe,
             ratio, by_once, verdict
    }'
done <"$work/in_process.txt"
echo
echo "### The command on MPEG audio files: median of $runs paired runs, milliseconds"
echo
echo "Target: at most 0.15 of mediainfo's time."
echo
label() { name "$1"; }
command_table "$runs" "${files[@]}"
