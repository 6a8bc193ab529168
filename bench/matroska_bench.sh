#!/usr/bin/env bash
# Measures the probes of the Matroska and WebM fixtures (tests/data/mkv and those of
# tests/data/avformat): in process against the floor with probe_bench, and as a command against
# mediainfo in paired runs (bench/paired_runs.sh). Prints Markdown tables with each target's
# verdict: in process within 5 times the floor, the command at most 0.15 of mediainfo's time.
# RUNS (15) sets the paired repetitions. Needs mediainfo.
source "$(dirname "${BASH_SOURCE[0]}")/reader_bench_start.sh"

cd "$repo/tests/data"
files=(mkv/*.mk[av] mkv/*.webm avformat/*.mkv avformat/*.webm)

reader_tables Matroska "${files[@]}"
