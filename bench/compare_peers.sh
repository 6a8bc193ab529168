#!/usr/bin/env bash
# Times tarvelo-probe against mediainfo and ffprobe on the media fixtures and prints, as
# Markdown: a summary of every target, then the tables it comes from:
#   - the in-process probe of each fixture against its floor;
#   - the time to load the libavformat reader's library, the static build's and Debian's;
#   - the median time and peak memory of each command per file and tarvelo-probe's ratios;
#   - each command with a cold page cache on the files read through libavformat;
#   - each command's marginal cost per file (200 files in one invocation against 1) beside the
#     in-process probe, all measured in the same paired run;
#   - the in-process probe with the static libavformat against Debian's shared one;
#   - the probe of a 1 MiB against a 1 GiB AVI and MP4, and of generated files of real size;
#   - whether a process that probes an AVI loads libavformat.
#
# Usage: bench/compare_peers.sh [BUILD_DIR]
#   BUILD_DIR holds bin/tarvelo-probe, bin/probe_bench and bin/reader_load; the default is
#   build/, where `cmake --preset default && cmake --build --preset default` puts them. The
#   same programs linked with Debian's shared libavformat are built in build-avformat-system/
#   (SYSTEM_BUILD_DIR) when missing.
# Environment: RUNS repetitions per file and command (default 15), COLD_RUNS with a cold page
#   cache (default 5), MARGINAL_RUNS repetitions of the marginal-cost runs (default 5),
#   MARGINAL_FILES (default 200), ROUNDS of the in-process comparison of the builds (default 3).
# Installs what it needs with apt-get when missing: mediainfo, ffmpeg (ffprobe, and ffmpeg to
# generate the files of real size), jq, python3, time, libavformat-dev.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(realpath "${1:-$repo/build}")
system_build=${SYSTEM_BUILD_DIR:-$repo/build-avformat-system}
fixtures=$repo/tests/data
runs=${RUNS:-15}
cold_runs=${COLD_RUNS:-5}
marginal_runs=${MARGINAL_RUNS:-5}
marginal_files=${MARGINAL_FILES:-200}
rounds=${ROUNDS:-3}
bench_programs=(tarvelo-probe probe_bench reader_load)

source "$repo/scripts/ensure_packages.sh"
EnsurePackages mediainfo ffmpeg jq python3 time libavformat-dev pkg-config >&2
for program in "${bench_programs[@]}"; do
  if [[ ! -x $build/bin/$program ]]; then
    echo "compare_peers.sh: $build/bin/$program is missing; build it with" \
      "cmake --build <build folder> --target ${bench_programs[*]}" >&2
    exit 2
  fi
done
echo "Building the same programs with Debian's shared libavformat in $system_build ..." >&2
cmake -S "$repo" -B "$system_build" -DTARVELO_AVFORMAT=system -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  >/dev/null
cmake --build "$system_build" -j "$(nproc)" --target "${bench_programs[@]}" >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$repo/bench/paired_runs.sh"
tables=$work/tables.md
: >"$work/verdicts"

# The commands, each given one or more files.
run_tarvelo() { "$build/bin/tarvelo-probe" --json "$@"; }
run_tarvelo_system() { "$system_build/bin/tarvelo-probe" --json "$@"; }
run_mediainfo() { mediainfo --Output=JSON "$@"; }
run_ffprobe() { ffprobe -v error -show_format -show_streams -of json "$@"; }

# Prints the in-process median time per call of the benchmark NAME, in microseconds, from the
# JSON file $1 (the one value of a run without repetitions).
in_process_us() {
  jq -r --arg name "$2" '[.benchmarks[] | select(.run_name == $name)]
    | (map(select(.aggregate_name == "median")) + map(select(.run_type == "iteration")))[0]
    | .real_time // empty' "$1"
}

# Runs the probe_bench of BUILD_DIR ($1) on the given files (all fixtures when none) and
# writes its JSON to $2; options before the files go in $3 (one word each).
run_probe_bench() {
  local program=$1/bin/probe_bench out=$2
  shift 2
  "$program" --benchmark_repetitions=5 --benchmark_min_time=0.1 \
    --benchmark_out="$out" --benchmark_out_format=json "$@" >/dev/null
}

# Prints the peak resident memory of one run of the program, in KiB.
peak_kib() {
  /usr/bin/time -f %M -o "$work/peak" "$@" >/dev/null 2>&1 || true
  tail -n 1 "$work/peak"
}

# Prints every file that a program and the libraries it loads are made of: itself, the
# libraries beside it in ../lib, and every library that any of them needs.
program_files() {
  local program=$1 libraries=()
  [[ -d $(dirname "$program")/../lib ]] && libraries=("$(dirname "$program")"/../lib/*.so*)
  printf '%s\n' "$program" "${libraries[@]}"
  ldd "$program" "${libraries[@]}" 2>/dev/null | awk '$2 == "=>" && $3 ~ /^\// { print $3 }'
}

is_riff() { [[ $1 == *.avi || $1 == *.wav ]]; }

# The fixtures that the manifest lists as files, by their paths from the fixture folder.
mapfile -t labels < <(jq -r '.fixtures[] | select(.absent != true) | .file' "$fixtures/fixtures.json" |
  LC_ALL=C sort)
# The dynamic loader names every library it loads: prints yes when the command loads the
# libavformat reader's library, else no.
loads_avformat() {
  # grep reads to the end: leaving early would fail the pipeline on the loader's broken pipe.
  if LD_DEBUG=libs "$@" 2>&1 >/dev/null | grep 'calling init: .*libmediaplatform_avformat' >/dev/null; then
    echo yes
  else
    echo no
  fi
}
# The fixtures that the platform reads through libavformat: those whose probe loads it.
avformat_labels=()
for label in "${labels[@]}"; do
  if [[ $(loads_avformat run_tarvelo "$fixtures/$label") == yes ]]; then avformat_labels+=("$label"); fi
done

echo "Measuring in process with probe_bench ..." >&2
run_probe_bench "$build" "$work/in_process.json"
{
echo
echo "### One probe in process, through the module loader, against the floor: median time per call, microseconds"
echo
echo "The floor opens the file, reads its first 64 KiB and closes it."
echo "Target: an AVI or WAV probe within 5 times its floor."
echo
echo "| File | floor | probe | probe / floor | target |"
echo "|---|---:|---:|---:|---|"
target_name="In process, an AVI or WAV probe within 5 times its floor"
for label in "${labels[@]}"; do
  floor=$(in_process_us "$work/in_process.json" "Floor/$label/real_time")
  inside=$(in_process_us "$work/in_process.json" "Probe/$label/real_time")
  to_floor=$(ratio "$inside" "$floor")
  echo "| $label | $(us "$floor") | $(us "$inside") | $to_floor |" \
    "$(is_riff "$label" && verdict "$to_floor" 5 || echo -) |"
done

echo "  loading the reader's library" >&2
echo
echo "### Loading the libavformat reader's library: median of $runs paired runs, milliseconds"
echo
echo "One fresh process loads libmediaplatform_avformat.so and finds its entry point"
echo "(bench/reader_load.cpp), as the platform does on its first file for libavformat."
echo "Target: at most 5 ms."
echo
echo "| libavformat | load, ms | libraries initialised in the process | target |"
echo "|---|---:|---:|---|"
# Each run prints its own span of dlopen and dlsym (the shell's span would add the process);
# the first line of each is the warm-up run's.
load_static() { "$build/bin/reader_load" >>"$work/load.static.runs"; }
load_system() { "$system_build/bin/reader_load" >>"$work/load.system.runs"; }
: >"$work/load.static.runs"
: >"$work/load.system.runs"
paired_runs "$runs" load_static load_system --
for side in static system; do tail -n +2 "$work/load.$side.runs" | median >"$work/load.$side"; done
libraries_loaded() {
  LD_DEBUG=libs "$@" 2>&1 >/dev/null | grep -c 'calling init:' || true
}
target_name="The reader's library loads within 5 ms"
echo "| the static build (default) | $(ms "$(cat "$work/load.static")") |" \
  "$(libraries_loaded load_static) | $(verdict "$(ms "$(cat "$work/load.static")")" 5) |"
target_name=
echo "| Debian's shared libraries (TARVELO_AVFORMAT=system) | $(ms "$(cat "$work/load.system")") |" \
  "$(libraries_loaded load_system) | - |"

echo
echo "### One probe as a command: median of $runs paired runs, milliseconds; peak memory, MiB"
echo
echo "Targets: at most 0.25 of mediainfo's time and at most 0.1 of ffprobe's; at most 12 MiB."
echo
echo "| File | tarvelo-probe | mediainfo | ffprobe | / mediainfo | / ffprobe | tarvelo-probe, MiB | targets |"
echo "|---|---:|---:|---:|---:|---:|---:|---|"
: >"$work/ratios"
for label in "${labels[@]}"; do
  echo "  $label" >&2
  paired_runs "$runs" run_tarvelo run_mediainfo run_ffprobe -- "$fixtures/$label"
  own=$(median_of run_tarvelo) mi=$(median_of run_mediainfo) ff=$(median_of run_ffprobe)
  to_mi=$(ratio "$own" "$mi") to_ff=$(ratio "$own" "$ff")
  peak=$(mib "$(peak_kib "$build/bin/tarvelo-probe" --json "$fixtures/$label")")
  echo "$to_mi $to_ff" >>"$work/ratios"
  echo "| $label | $(ms "$own") | $(ms "$mi") | $(ms "$ff") | $to_mi | $to_ff | $peak |" \
    "mediainfo $(target_name="The command within 0.25 of mediainfo's time" verdict "$to_mi" 0.25)," \
    "ffprobe $(target_name="The command within 0.1 of ffprobe's time" verdict "$to_ff" 0.1)," \
    "memory $(target_name="The command's peak memory at most 12 MiB" verdict "$peak" 12) |"
done
echo
echo "Median ratio over all files: $(cut -d' ' -f1 "$work/ratios" | median) of mediainfo's time," \
  "$(cut -d' ' -f2 "$work/ratios" | median) of ffprobe's."

echo
echo "### One probe as a command with a cold page cache, the files read through libavformat: median of $cold_runs paired runs, milliseconds"
echo
echo "Before each run the command's own files leave the page cache (posix_fadvise DONTNEED,"
echo "bench/drop_from_page_cache.py): the program, the libraries it loads and the media file."
echo "Pages that another process maps stay cached, as they would on any machine in use."
echo "Target: tarvelo-probe at most half of mediainfo's time."
echo
echo "| File | tarvelo-probe | mediainfo | / mediainfo | with Debian's libavformat | target |"
echo "|---|---:|---:|---:|---:|---|"
program_files "$build/bin/tarvelo-probe" | sort -u >"$work/files.tarvelo"
program_files "$system_build/bin/tarvelo-probe" | sort -u >"$work/files.tarvelo_system"
program_files "$(command -v mediainfo)" | sort -u >"$work/files.mediainfo"
for name in tarvelo tarvelo_system mediainfo; do
  eval "prepare_cold_$name() { xargs -d '\n' python3 '$repo/bench/drop_from_page_cache.py' \"\$1\" <'$work/files.$name'; }"
  eval "cold_$name() { run_$name \"\$@\"; }"
done
target_name="With a cold page cache, the command within half of mediainfo's time"
for label in "${avformat_labels[@]}"; do
  echo "  $label, cold" >&2
  paired_runs "$cold_runs" cold_tarvelo cold_mediainfo cold_tarvelo_system -- "$fixtures/$label"
  own=$(median_of cold_tarvelo) mi=$(median_of cold_mediainfo) sys=$(median_of cold_tarvelo_system)
  to_mi=$(ratio "$own" "$mi")
  echo "| $label | $(ms "$own") | $(ms "$mi") | $to_mi | $(ms "$sys") | $(verdict "$to_mi" 0.5) |"
done

echo
echo "### Marginal cost per file: ($marginal_files files in one invocation - 1 file) / $((marginal_files - 1))"
echo
echo "ffprobe takes one input per invocation, so its cost per file is a whole run (the table above)."
echo "All four invocations and the in-process probe (one probe_bench run on the file, at least"
echo "0.1 s) take turns in the same paired run, so both sides of the ratio meet the same load."
echo "Target: the in-process probe at least 10 times cheaper than mediainfo's marginal cost."
echo
echo "| File | tarvelo-probe, ms | mediainfo, ms | probe in process, us | mediainfo / in process | target |"
echo "|---|---:|---:|---:|---:|---|"
mkdir "$work/many"
target_name="In process at least 10 times cheaper than mediainfo's marginal cost"
for label in "${labels[@]}"; do
  echo "  $label, $marginal_files copies" >&2
  rm -f "$work/many/"*
  copies=()
  for ((i = 0; i < marginal_files; i++)); do
    copies+=("$work/many/$i-${label##*/}")
    cp "$fixtures/$label" "${copies[-1]}"
  done
  mediainfo_one() { run_mediainfo "${copies[0]}"; }
  mediainfo_many() { run_mediainfo "${copies[@]}"; }
  tarvelo_one() { run_tarvelo "${copies[0]}"; }
  tarvelo_many() { run_tarvelo "${copies[@]}"; }
  : >"$work/inside.runs"
  in_process() {
    "$build/bin/probe_bench" --benchmark_filter="^Probe/$label/" --benchmark_min_time=0.1 \
      --benchmark_out="$work/inside.json" --benchmark_out_format=json >/dev/null 2>&1 &&
      in_process_us "$work/inside.json" "Probe/$label/real_time" >>"$work/inside.runs"
  }
  paired_runs "$marginal_runs" mediainfo_one mediainfo_many tarvelo_one tarvelo_many in_process --
  own=$(marginal "$(median_of tarvelo_one)" "$(median_of tarvelo_many)" "$marginal_files")
  mi=$(marginal "$(median_of mediainfo_one)" "$(median_of mediainfo_many)" "$marginal_files")
  inside=$(tail -n +2 "$work/inside.runs" | median)  # the first line is the warm-up run's
  cheaper=$(ratio "$mi" "$inside")
  echo "| $label | $(ms "$own") | $(ms "$mi") | $(us "$inside") | $cheaper |" \
    "$(verdict "$cheaper" 10 at-least) |"
done

echo "  in process, the static build against Debian's" >&2
echo
echo "### In process: the static libavformat against Debian's, median time per call, microseconds"
echo
echo "probe_bench of each build on the files that it reads through libavformat, the two builds taking"
echo "turns $rounds times (5 repetitions of at least 0.1 s each); the median of the rounds."
echo "Target: the static build no slower than Debian's (ratio at most 1.00)."
echo
echo "| File | static build | Debian's | static / Debian's | target |"
echo "|---|---:|---:|---:|---|"
for ((round = 0; round < rounds; round++)); do
  for side in $( ((round % 2)) && echo "system static" || echo "static system"); do
    side_build=$build
    [[ $side == system ]] && side_build=$system_build
    run_probe_bench "$side_build" "$work/builds.$side.$round.json" --benchmark_filter='^Probe/avformat/'
  done
done
target_name="In process, the static build no slower than Debian's"
for label in "${avformat_labels[@]}"; do
  for side in static system; do
    for ((round = 0; round < rounds; round++)); do
      in_process_us "$work/builds.$side.$round.json" "Probe/$label/real_time"
    done | median >"$work/builds.$side"
  done
  static=$(cat "$work/builds.static") system=$(cat "$work/builds.system")
  to_system=$(ratio "$static" "$system")
  echo "| $label | $(us "$static") | $(us "$system") | $to_system | $(verdict "$to_system" 1) |"
done

echo
echo "### A 1 MiB against a 1 GiB file"
echo
echo "Each is a fixture whose media data (AVI movi, MP4 mdat) grows with a sparse run of zero"
echo "bytes; its headers say so and its index follows (bench/grow_media_data.py)."
echo "Target: the 1 GiB probe within 1.2 times the 1 MiB probe."
echo
echo "| File | command, 1 MiB, ms | command, 1 GiB, ms | ratio | in process, 1 MiB, us | in process, 1 GiB, us | ratio | target |"
echo "|---|---:|---:|---:|---:|---:|---:|---|"
grown=()
for source in mjpeg_pcm.avi avformat/h264_aac.mp4; do
  for size in 1048576 1073741824; do
    grown+=("$work/$size-${source##*/}")
    python3 "$repo/bench/grow_media_data.py" "$fixtures/$source" "${grown[-1]}" "$size"
  done
done
run_probe_bench "$build" "$work/grown.json" "${grown[@]}"
target_name="A 1 GiB file within 1.2 times a 1 MiB one"
for source in mjpeg_pcm.avi avformat/h264_aac.mp4; do
  small=$work/1048576-${source##*/} large=$work/1073741824-${source##*/}
  echo "  $source, 1 MiB and 1 GiB" >&2
  run_small() { run_tarvelo "$small"; }
  run_large() { run_tarvelo "$large"; }
  paired_runs "$runs" run_small run_large --
  command_small=$(median_of run_small) command_large=$(median_of run_large)
  inside_small=$(in_process_us "$work/grown.json" "Probe/$small/real_time")
  inside_large=$(in_process_us "$work/grown.json" "Probe/$large/real_time")
  command_ratio=$(ratio "$command_large" "$command_small")
  inside_ratio=$(ratio "$inside_large" "$inside_small")
  echo "| ${source##*/} | $(ms "$command_small") | $(ms "$command_large") | $command_ratio |" \
    "$(us "$inside_small") | $(us "$inside_large") | $inside_ratio |" \
    "command $(verdict "$command_ratio" 1.2), in process $(verdict "$inside_ratio" 1.2) |"
done

echo "  generating the files of real size" >&2
echo
echo "### Generated files of real size, a two-hour MP4 and a 64-stream AVI"
echo
echo "Written at bench time by bench/make_scaling_files.sh (ffmpeg), not stored. The command:"
echo "median of $runs paired runs with mediainfo; in process: probe_bench, as above."
echo
echo "| File | What it is | MiB | tarvelo-probe, ms | mediainfo, ms | / mediainfo | in process, us | tarvelo-probe, MiB |"
echo "|---|---|---:|---:|---:|---:|---:|---:|"
target_name=
mapfile -t generated < <(bash "$repo/bench/make_scaling_files.sh" "$work/scaling")
files=()
for line in "${generated[@]}"; do files+=("${line%% *}"); done
run_probe_bench "$build" "$work/scaling.json" "${files[@]}"
for line in "${generated[@]}"; do
  file=${line%% *} what=${line#* }
  echo "  ${file##*/}" >&2
  paired_runs "$runs" run_tarvelo run_mediainfo -- "$file"
  own=$(median_of run_tarvelo) mi=$(median_of run_mediainfo)
  echo "| ${file##*/} | $what | $(mib $(($(stat -c %s "$file") / 1024))) | $(ms "$own") | $(ms "$mi") |" \
    "$(ratio "$own" "$mi") | $(us "$(in_process_us "$work/scaling.json" "Probe/$file/real_time")") |" \
    "$(mib "$(peak_kib "$build/bin/tarvelo-probe" --json "$file")") |"
done

echo
echo "### Libraries loaded"
echo
# The Matroska file shows that the check sees the reader's library when it is loaded.
# probe_bench probes the file in a loop in one process.
for label in mjpeg_pcm.avi avformat/h264_aac.mp4 avformat/h264_mp3.mkv; do
  echo "- tarvelo-probe on $label loads libavformat: $(loads_avformat run_tarvelo "$fixtures/$label")"
  echo "- probe_bench probing $label in a loop loads libavformat:" \
    "$(loads_avformat "$build/bin/probe_bench" --benchmark_filter="^Probe/$label/" --benchmark_min_time=0.2)"
done
} >"$tables"

echo "## Targets"
echo
echo "| Target | Met | Missed |"
echo "|---|---:|---:|"
awk -F'|' '{ if (!($1 in order)) order[$1] = ++n; count[$1, $2]++ }
  END { for (t in order) name[order[t]] = t
        for (i = 1; i <= n; i++) printf "| %s | %d | %d |\n", name[i], count[name[i], "met"], count[name[i], "missed"] }' \
  "$work/verdicts"
echo
echo "## Measured figures"
cat "$tables"
