#!/usr/bin/env bash
# Measures the probes of ADTS AAC files, which the platform's own ADTS reader describes by
# counting the frames of their first 64 KiB: in process against the floor with probe_bench (the
# fixtures under tests/data/adts and tests/data/avformat that the reader takes); the reader
# against reading the bytes once with adts_count, on the largest fixture and on larger files
# made here by joining its frames again and again (1, 8 and 30 MiB: past the span the reader's
# cost stays that of the span); and the command against mediainfo in paired runs
# (bench/paired_runs.sh). Prints Markdown tables with each target's verdict: in process within 5
# times the floor, counting at most 2 times reading the bytes once, the command at most 0.15 of
# mediainfo's time. Usage: bench/adts_bench.sh [BUILD_DIR] (default: build). RUNS (15) sets the
# paired repetitions. Needs mediainfo.
source "$(dirname "${BASH_SOURCE[0]}")/reader_bench_start.sh"

cd "$repo/tests/data"
# The fixtures that the reader takes, as its difference test lists them.
files=()
for file in adts/*.aac avformat/*.aac; do
  if jq -e --arg f "$file" \
    '.fixtures[] | select(.file == $f) | .reader == "the platform'"'"'s ADTS reader"' \
    fixtures.json >/dev/null; then
    files+=("$file")
  fi
done
# Files of real length: the largest fixture's frames joined until the file holds the size.
largest=adts/vbr_stereo_48000.aac
for mib in 1 8 30; do
  out="$work/joined_${mib}mib.aac"
  while (($(stat -c %s "$out" 2>/dev/null || echo 0) < mib * 1024 * 1024)); do
    cat "$largest" "$largest" "$largest" "$largest" >>"$out"
  done
done
joined=("$work"/joined_1mib.aac "$work"/joined_8mib.aac "$work"/joined_30mib.aac)

echo "### The ADTS reader in process, against the floor: median time per call, microseconds"
echo
echo "Target: within 5 times the floor (open, read the first 64 KiB, close)."
echo
floor_table "$build" "${files[@]}"
echo
echo "### Counting the frames against reading the bytes once: median time per call, microseconds"
echo
echo "Target: the reader (open, describe, close) at most 2 times reading every byte once (open,"
echo "read it in runs of 64 KiB, close)."
echo
echo "| File | size, KiB | read once | reader | reader / read once | target |"
echo "|---|---:|---:|---:|---:|---|"
"$build/bin/adts_count" --benchmark_repetitions=5 --benchmark_min_time=0.2 \
  --benchmark_out="$work/count.json" --benchmark_out_format=json "$largest" "${joined[@]}" \
  >/dev/null 2>&1
median_time() {  # the median real time of the benchmark named $1 in the JSON report
  jq --arg n "$1/real_time" '.benchmarks[]
    | select(.run_name == $n and .aggregate_name == "median") | .real_time' "$work/count.json"
}
for file in "$largest" "${joined[@]}"; do
  once=$(median_time "ReadOnce/$file") own=$(median_time "Describe/$file")
  awk -v name="$(basename "$file")" -v size="$(stat -c %s "$file")" -v once="$once" \
    -v own="$own" 'BEGIN { r = own / once; printf "| %s | %d | %.1f | %.1f | %.2f | %s |\n",
      name, size / 1024, once, own, r, (r <= 2) ? "met" : "missed" }'
done
echo
echo "### The command on ADTS files: median of $runs paired runs, milliseconds"
echo
echo "Target: at most 0.15 of mediainfo's time."
echo
label() { echo "${1#"$work/"}"; }
command_table "$runs" "${files[@]}" "${joined[@]}"
