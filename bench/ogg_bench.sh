#!/usr/bin/env bash
# Measures the probes of the Ogg fixtures (tests/data/ogg and the one of tests/data/avformat:
# Vorbis, Opus, FLAC, Speex, Theora with Vorbis, chained and multiplexed): in process against
# the floor with probe_bench, and as a command against mediainfo in paired runs
# (bench/paired_runs.sh). Prints Markdown tables with each target's verdict: in process within 5
# times the floor, the command at most 0.15 of mediainfo's time. RUNS (15) sets the paired
# repetitions. Needs mediainfo.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$repo/build}"
runs="${RUNS:-15}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$repo/bench/paired_runs.sh"

run_tarvelo() { "$build/bin/tarvelo-probe" --json "$@"; }
run_mediainfo() { mediainfo --Output=JSON "$@"; }

cd "$repo/tests/data"
files=(ogg/*.ogg ogg/*.oga ogg/*.ogv ogg/*.opus ogg/*.spx avformat/*.ogg)

reader_tables Ogg "${files[@]}"
