# The two tables that a platform reader's bench script prints for the fixtures it takes, with
# each target's verdict: the reader in process against the floor with probe_bench (within 5
# times the floor), and the command against mediainfo in paired runs (at most 0.15 of its
# time). Sourced by the scripts with their arguments ([BUILD_DIR], holding bin/probe_bench and
# bin/tarvelo-probe; default: build); RUNS (15) sets the paired repetitions. Needs mediainfo.
# Usage: reader_bench KIND FILE... (KIND names the reader: "Matroska", "Ogg"; the files are
# named from tests/data).
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$repo/build}"
runs="${RUNS:-15}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$repo/bench/paired_runs.sh"
cd "$repo/tests/data"

run_tarvelo() { "$build/bin/tarvelo-probe" --json "$@"; }
run_mediainfo() { mediainfo --Output=JSON "$@"; }

reader_bench() {
  local kind="$1"
  shift
  echo "### The $kind reader in process, against the floor: median time per call, microseconds"
  echo
  echo "Target: within 5 times the floor (open, read the first 64 KiB, close)."
  echo
  echo "| File | floor | probe | probe / floor | target |"
  echo "|---|---:|---:|---:|---|"
  "$build/bin/probe_bench" --benchmark_repetitions=5 --benchmark_min_time=0.1 "$@" \
    2>/dev/null | awk '/^file +floor us/ {table = 1; next}
      table && NF >= 4 {
        verdict = ($4 <= 5) ? "met" : "missed"
        printf "| %s | %s | %s | %s | %s |\n", $1, $2, $3, $4, verdict
      }'
  echo
  echo "### The command on $kind files: median of $runs paired runs, milliseconds"
  echo
  echo "Target: at most 0.15 of mediainfo's time."
  echo
  echo "| File | tarvelo-probe | mediainfo | / mediainfo | target |"
  echo "|---|---:|---:|---:|---|"
  local file own mi share verdict
  for file in "$@"; do
    paired_runs "$runs" run_tarvelo run_mediainfo -- "$file"
    own=$(median_of run_tarvelo) mi=$(median_of run_mediainfo)
    share=$(ratio "$own" "$mi")
    verdict=$(awk -v s="$share" 'BEGIN { print (s <= 0.15) ? "met" : "missed" }')
    echo "| $file | $(ms "$own") | $(ms "$mi") | $share | $verdict |"
  done
}
