#!/bin/sh
# Measures how a probe's cost grows with the number of streams: probe_bench on AVIs of 1, 2,
# 4, 8, 16, 32 and 64 audio streams (written by make_many_stream_avis.sh into a temporary
# folder), printed as a Markdown table of each probe against its floor.
# Usage: bench/many_streams.sh [BUILD_DIR]   (default build/, which holds bin/probe_bench)
# Needs ffmpeg and python3.
set -eu

repo=$(cd "$(dirname "$0")/.." && pwd)
probe_bench=${1:-$repo/build}/bin/probe_bench
if [ ! -x "$probe_bench" ]; then
  echo "many_streams.sh: $probe_bench is missing; build it with" \
    "cmake --build <build folder> --target probe_bench" >&2
  exit 2
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$repo/bench/make_many_stream_avis.sh" "$work"
"$probe_bench" --benchmark_repetitions=5 --benchmark_min_time=0.1 \
  --benchmark_out="$work/runs.json" --benchmark_out_format=json \
  "$work"/audio_streams_*.avi >/dev/null 2>"$work/bench.log" || {
  cat "$work/bench.log" >&2
  exit 1
}

python3 - "$work/runs.json" "$work/audio_streams_" <<'PY'
import json, sys

runs, prefix = sys.argv[1], sys.argv[2]
medians = {}
for run in json.load(open(runs))["benchmarks"]:
    if run.get("aggregate_name") == "median":
        kind, _, label = run["run_name"].partition("/")
        medians[(kind, label)] = run["real_time"]

def median(kind, count):
    return medians[(kind, "%s%d.avi/real_time" % (prefix, count))]

print("| Streams | floor, us | probe, us | probe / floor | added per stream, us | target |")
print("|---:|---:|---:|---:|---:|---|")
for count in (1, 2, 4, 8, 16, 32, 64):
    floor, probe = median("Floor", count), median("Probe", count)
    added = "-" if count == 1 else "%.2f" % ((probe - median("Probe", 1)) / (count - 1))
    verdict = ("met" if probe <= 5 * floor else "missed") if count == 64 else "-"
    print("| %d | %.2f | %.2f | %.2f | %s | %s |" % (count, floor, probe, probe / floor, added,
                                                     verdict))
PY
