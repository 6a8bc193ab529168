#!/bin/bash
# Times the probes of AIFF, AIFF-C and CAF files, which the platform's own AIFF and CAF readers
# describe: in process through the module loader against the floor (probe_bench: opening the
# file, reading its first 64 KiB, closing it), and as a command against mediainfo in paired,
# interleaved runs (paired_runs.sh). Prints Markdown tables (see "AIFF, AIFF-C and CAF files
# (the platform's AIFF and CAF readers)" in README.md).
# Usage: bench/iff_bench.sh [BUILD_DIR]; BUILD_DIR holds bin/tarvelo-probe and bin/probe_bench
# (default: build). Needs mediainfo and jq. RUNS (15) sets the paired repetitions.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
runs="${RUNS:-15}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
source "$root/bench/paired_runs.sh"

files=("$root"/tests/data/avformat/*.aif* "$root"/tests/data/avformat/*.caf "$root"/tests/data/iff/*)
# For comparison: a WAV, which the platform's RIFF reader takes, and a process that does nothing.
control="$root/tests/data/pcm_stereo.wav"

"$build/bin/probe_bench" --benchmark_repetitions=5 --benchmark_min_time=0.1 \
  --benchmark_out="$work/in_process.json" --benchmark_out_format=json "${files[@]}" \
  >"$work/in_process.txt"
echo "### In process, through the module loader, against the floor: median time per call, us"
echo
echo "Target: within 5 times the floor."
echo
echo '| File | floor | probe | probe / floor |'
echo '|---|---:|---:|---:|'
# probe_bench ends with its own table of each probe against its floor.
awk '/^file +floor us/ { table = 1; next } table && NF >= 4 { print }' \
  "$work/in_process.txt" |
  while read -r file floor probe ratio _; do
    echo "| ${file#"$root/tests/data/"} | $floor | $probe | $ratio |"
  done
echo

run_tarvelo() { "$build/bin/tarvelo-probe" --json "$@"; }
run_mediainfo() { mediainfo --Output=JSON "$@"; }
run_nothing() { /bin/true; }
echo "### As a command: median of $runs paired runs, milliseconds"
echo
echo "Target: at most 0.15 of mediainfo's time. \`/bin/true\` takes its turn in each run."
echo
echo '| File | tarvelo-probe | mediainfo | /bin/true | / mediainfo |'
echo '|---|---:|---:|---:|---:|'
for file in "${files[@]}" "$control"; do
  paired_runs "$runs" run_tarvelo run_mediainfo run_nothing -- "$file"
  own=$(median <"$work/times.run_tarvelo")
  peer=$(median <"$work/times.run_mediainfo")
  nothing=$(median <"$work/times.run_nothing")
  awk -v name="${file#"$root/tests/data/"}" -v own="$own" -v peer="$peer" -v nothing="$nothing" \
    'BEGIN { printf "| %s | %.2f | %.2f | %.2f | %.3f |\n", name, own / 1000, peer / 1000,
             nothing / 1000, own / peer }'
done
