#!/usr/bin/env bash
# Measures in process the probes of files that libavformat reads whose facts a header or a
# regular structure states, at real length and picture size: AMR of 10 s, 1 h and 10 h (one
# mode, and modes that vary), MPEG-1 video and MPEG-1 system streams of 10 s and 1 h, raw DV
# and MPEG-2 video of 10 s, and H.264 with AAC in MPEG-TS, M2TS and FLV at 1920x1080 against
# 160x120. The files are made here, in a temporary folder, never stored: AMR frame by frame by
# python3 (no AMR encoder is needed), the long MPEG files by looping 10 s without re-encoding.
# Prints a Markdown table: each probe against its floor (opening the file and reading its
# first 64 KiB), against its reference (the 10 s file, the 160x120 picture), and the facts
# that the module gives.
#   bash bench/avformat_facts_bench.sh [BUILD_DIR]   (default build/, with bin/probe_bench and
#                                                     bin/tarvelo-probe)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
for program in "$build/bin/probe_bench" "$build/bin/tarvelo-probe"; do
  if [ ! -x "$program" ]; then
    echo "avformat_facts_bench: $program is missing; build it with" \
      "cmake --build <build folder> --target $(basename "$program")" >&2
    exit 1
  fi
done
for program in ffmpeg jq python3; do
  command -v "$program" >/dev/null || { echo "avformat_facts_bench: $program is missing" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
encode() { ffmpeg -nostdin -hide_banner -loglevel error -y "$@"; }

echo "Making the files ..." >&2
# AMR-NB: frames of 12.2 kbit/s (32 bytes), or 12.2 and 4.75 kbit/s (13 bytes) in turn.
amr() {  # SECONDS VARYING NAME
  python3 - "$1" "$2" "$work/$3.amr" <<'PYTHON'
import sys
seconds, varying, path = int(sys.argv[1]), sys.argv[2] == "1", sys.argv[3]
frames = [bytes([0x3C]) + bytes(31)] + ([bytes([0x04]) + bytes(12)] if varying else [])
second = b"".join(frames) * (50 // len(frames))
with open(path, "wb") as out:
    out.write(b"#!AMR\n")
    for _ in range(seconds):
        out.write(second)
PYTHON
}
amr 10 0 amr_10s
amr 3600 0 amr_1h
amr 36000 0 amr_10h
amr 10 1 amr_varying_10s
amr 36000 1 amr_varying_10h

pictures="testsrc=size=352x288:rate=25:duration=10"
tone="sine=frequency=440:sample_rate=44100:duration=10"
encode -f lavfi -i "$pictures" -c:v mpeg1video -b:v 1M -minrate 1M -maxrate 1M -bufsize 400k \
  -f mpeg1video "$work/m1v_10s.m1v"
encode -f lavfi -i "$pictures" -f lavfi -i "$tone" -c:v mpeg1video -b:v 1M -c:a mp2 -b:a 128k \
  -f mpeg "$work/ps_10s.mpg"
encode -stream_loop 359 -i "$work/m1v_10s.m1v" -c copy -f mpeg1video "$work/m1v_1h.m1v"
encode -stream_loop 359 -i "$work/ps_10s.mpg" -c copy -f mpeg "$work/ps_1h.mpg"
encode -f lavfi -i "testsrc=size=720x576:rate=25:duration=10" -c:v mpeg2video -b:v 4M \
  -f mpeg2video "$work/m2v_10s.m2v"
encode -f lavfi -i "testsrc=size=720x576:rate=25:duration=10" \
  -f lavfi -i "sine=frequency=440:sample_rate=48000:duration=10" -c:v dvvideo \
  -pix_fmt yuv420p -c:a pcm_s16le -ac 2 -f dv "$work/dv_10s.dv"
for size in 1920x1080 160x120; do
  for container in "ts -f mpegts" "m2ts -f mpegts -mpegts_m2ts_mode 1" "flv -f flv"; do
    set -- $container
    extension=$1
    shift
    encode -f lavfi -i "testsrc=size=$size:rate=25:duration=3" \
      -f lavfi -i "sine=frequency=440:sample_rate=48000:duration=3" -c:v libx264 \
      -preset veryfast -pix_fmt yuv420p -c:a aac -ac 2 "$@" "$work/h264_$size.$extension"
  done
done

# Each file and the file it is measured against.
pairs=(amr_10s.amr:amr_10s.amr amr_1h.amr:amr_10s.amr amr_10h.amr:amr_10s.amr
       amr_varying_10s.amr:amr_varying_10s.amr amr_varying_10h.amr:amr_varying_10s.amr
       m1v_10s.m1v:m1v_10s.m1v m1v_1h.m1v:m1v_10s.m1v ps_10s.mpg:ps_10s.mpg ps_1h.mpg:ps_10s.mpg
       m2v_10s.m2v:m2v_10s.m2v dv_10s.dv:dv_10s.dv)
for extension in ts m2ts flv; do
  pairs+=("h264_160x120.$extension:h264_160x120.$extension"
          "h264_1920x1080.$extension:h264_160x120.$extension")
done
files=()
for pair in "${pairs[@]}"; do files+=("$work/${pair%%:*}"); done

echo "Measuring in process with probe_bench ..." >&2
"$build/bin/probe_bench" --benchmark_repetitions=9 --benchmark_min_time=0.1 \
  --benchmark_out="$work/probe.json" --benchmark_out_format=json "${files[@]}" >/dev/null

median_us() {
  jq -r --arg name "$1" '.benchmarks[] | select(.run_name == $name and .aggregate_name == "median")
    | .real_time' "$work/probe.json"
}

echo "| File | Size | Floor | Probe | Probe / floor | Against | Probe / its probe | Duration | Picture | Channels |"
echo "|---|---|---|---|---|---|---|---|---|---|"
for pair in "${pairs[@]}"; do
  file="$work/${pair%%:*}"
  reference="$work/${pair##*:}"
  facts=$("$build/bin/tarvelo-probe" --json "$file" 2>/dev/null || true)
  python3 - "${pair%%:*}" "${pair##*:}" "$(stat -c %s "$file")" \
    "$(median_us "Floor/$file/real_time")" "$(median_us "Probe/$file/real_time")" \
    "$(median_us "Probe/$reference/real_time")" "$facts" <<'PYTHON'
import json, sys
name, against, size = sys.argv[1], sys.argv[2], int(sys.argv[3])
floor, probe, reference = (float(value) if value else float("nan") for value in sys.argv[4:7])
row = f"| {name} | {size / 1e6:.1f} MB | {floor:.1f} us | {probe:.1f} us | {probe / floor:.1f} "
row += f"| {against} | {probe / reference:.2f} "
facts = json.loads(sys.argv[7]) if sys.argv[7] else {}
if "Video" not in facts:
    print(row + "| refused | | |")
    sys.exit()
video = facts["Video"]
picture = f"{video['Width']}x{video['Height']}" if video["Width"] != [] else "-"
channels = facts["Audio"]["NumberOfChannels"]
print(row + f"| {facts['Duration']:.2f} s | {picture} | {channels if channels != [] else '-'} |")
PYTHON
done
