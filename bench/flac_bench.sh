#!/usr/bin/env bash
# Measures the probes of the native FLAC fixtures (tests/data/flac and avformat/tone.flac), and of
# two FLAC files written here (never stored), one with a cover picture of 730 KB and 10 s of
# stereo noise at 44.1 kHz, whose frames are as large as music's: in process against the
# floor with probe_bench, and as a command against mediainfo in paired runs
# (bench/paired_runs.sh). Prints Markdown tables with each target's verdict: in process within 5
# times the floor, the command at most 0.15 of mediainfo's time. RUNS (15) sets the paired
# repetitions. Needs mediainfo, python3 and ffmpeg.
source "$(dirname "${BASH_SOURCE[0]}")/reader_bench_start.sh"

# The mono fixture with a PICTURE block of 730 KB (a PNG signature, then filler) after STREAMINFO.
cover="$work/cover_730k.flac"
python3 - "$repo/tests/data/flac/s16_8000_mono.flac" "$cover" <<'PYTHON'
import struct, sys
data = open(sys.argv[1], "rb").read()
streaminfo = data[4:4 + 4 + 34]
picture = b"\x89PNG\r\n\x1a\n" + bytes(730_000 - 8)
mime = b"image/png"
body = (struct.pack(">II", 3, len(mime)) + mime + struct.pack(">IIIIII", 0, 600, 600, 24, 0,
        len(picture)) + picture)
block = bytes([6]) + len(body).to_bytes(3, "big") + body
open(sys.argv[2], "wb").write(b"fLaC" + streaminfo + block + data[4 + 4 + 34:])
PYTHON

noise="$work/noise_10s.flac"
ffmpeg -nostdin -hide_banner -loglevel error -f lavfi -i "anoisesrc=d=10:c=pink:r=44100:a=0.3" \
  -ac 2 -c:a flac "$noise"

cd "$repo/tests/data"
files=(flac/*.flac avformat/tone.flac "$cover" "$noise")
label() { [[ $1 == "$work"/* ]] && echo "(generated) ${1#"$work/"}" || echo "$1"; }

echo "### The FLAC reader in process, against the floor: median time per call, microseconds"
echo
echo "Target: within 5 times the floor (open, read the first 64 KiB, close)."
echo
floor_table "$build" "${files[@]}"
echo
echo "### The command on FLAC files: median of $runs paired runs, milliseconds"
echo
echo "Target: at most 0.15 of mediainfo's time."
echo
command_table "$runs" "${files[@]}"
