# Sourced by the readers' bench scripts with their arguments ([BUILD_DIR], default build/, which
# holds bin/probe_bench and bin/tarvelo-probe): sets repo, build, runs (RUNS, default 15) and a
# scratch folder $work that is removed on exit, sources paired_runs.sh, and defines the two
# commands that the paired runs compare.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$repo/build}" && pwd)"
runs="${RUNS:-15}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$repo/bench/paired_runs.sh"

run_tarvelo() { "$build/bin/tarvelo-probe" --json "$@"; }
run_mediainfo() { mediainfo --Output=JSON "$@"; }
