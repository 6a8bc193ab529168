#!/usr/bin/env bash
# Measures the probes of the Ogg fixtures (tests/data/ogg and the one of tests/data/avformat:
# Vorbis, Opus, FLAC, Speex, Theora with Vorbis, chained and multiplexed): in process against
# the floor with probe_bench, and as a command against mediainfo in paired runs
# (bench/paired_runs.sh). Prints Markdown tables with each target's verdict: in process within 5
# times the floor, the command at most 0.15 of mediainfo's time. RUNS (15) sets the paired
# repetitions. Needs mediainfo.
source "$(dirname "${BASH_SOURCE[0]}")/reader_bench_start.sh"

cd "$repo/tests/data"
files=(ogg/*.ogg ogg/*.oga ogg/*.ogv ogg/*.opus ogg/*.spx avformat/*.ogg)

reader_tables Ogg "${files[@]}"
