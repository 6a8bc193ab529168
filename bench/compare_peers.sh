#!/usr/bin/env bash
# Times tarvelo-probe against mediainfo and ffprobe on the media fixtures and prints, as
# Markdown tables:
#   - the median time of each command per file and tarvelo-probe's ratio to each peer;
#   - each command's marginal cost per file (200 files in one invocation against 1), beside
#     the in-process probe that probe_bench measures;
#   - the probe of a 1 MiB against a 1 GiB AVI and MP4, as a command and in process;
#   - whether a process that probes an AVI loads libavformat.
#
# Usage: bench/compare_peers.sh [BUILD_DIR]
#   BUILD_DIR holds bin/tarvelo-probe and bin/probe_bench; the default is build/, where
#   `cmake --preset default && cmake --build --preset default` puts them.
# Environment: RUNS repetitions per file and command (default 15), MARGINAL_RUNS repetitions
#   of the marginal-cost runs (default 5), MARGINAL_FILES (default 200).
# Needs ffprobe (Debian ffmpeg), jq and python3; installs mediainfo with apt-get if missing.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(realpath "${1:-$repo/build}")
probe=$build/bin/tarvelo-probe
probe_bench=$build/bin/probe_bench
fixtures=$repo/tests/data
runs=${RUNS:-15}
marginal_runs=${MARGINAL_RUNS:-5}
marginal_files=${MARGINAL_FILES:-200}

for program in "$probe" "$probe_bench"; do
  if [[ ! -x $program ]]; then
    echo "compare_peers.sh: $program is missing; build it with" \
      "cmake --build <build folder> --target tarvelo-probe probe_bench" >&2
    exit 2
  fi
done
for tool in ffprobe jq python3; do
  if ! command -v "$tool" >/dev/null; then
    echo "compare_peers.sh: $tool is missing; install the Debian package" \
      "$([[ $tool == ffprobe ]] && echo ffmpeg || echo "$tool")" >&2
    exit 2
  fi
done
if ! command -v mediainfo >/dev/null; then
  echo "compare_peers.sh: installing mediainfo" >&2
  sudo=$([[ $(id -u) -eq 0 ]] || echo sudo)
  $sudo apt-get install -y mediainfo >&2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The three commands, each given one or more files.
run_tarvelo() { "$probe" --json "$@"; }
run_mediainfo() { mediainfo --Output=JSON "$@"; }
run_ffprobe() { ffprobe -v error -show_format -show_streams -of json "$@"; }

# Prints the wall time of one run of the command in microseconds. Output is discarded, and a
# failing status is expected: some fixtures are damaged on purpose. EPOCHREALTIME is read by
# the shell itself, so no timing process starts inside the measured span.
elapsed_us() {
  local start=$EPOCHREALTIME end
  "$@" >/dev/null 2>&1 || true
  end=$EPOCHREALTIME
  echo $((${end/[.,]/} - ${start/[.,]/}))
}

# Prints the median of the numbers on standard input.
median() {
  sort -n | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# Runs every command given as a name in turn, repetition after repetition, starting each
# repetition with the next command so that none always runs first; one warm-up run each.
# Writes the times to $work/times.NAME, one a line. Usage: paired_runs REPETITIONS NAME... --
# FILE... (hyperfine would run each command's repetitions back to back; taking turns keeps a
# change in the machine's load from falling on one command only.)
paired_runs() {
  local repetitions=$1 names=() name rep i
  shift
  while [[ $1 != -- ]]; do names+=("$1"); shift; done
  shift
  for name in "${names[@]}"; do
    : >"$work/times.$name"
    "$name" "$@" >/dev/null 2>&1 || true
  done
  for ((rep = 0; rep < repetitions; rep++)); do
    for ((i = 0; i < ${#names[@]}; i++)); do
      name=${names[(rep + i) % ${#names[@]}]}
      elapsed_us "$name" "$@" >>"$work/times.$name"
    done
  done
}

# Prints the median of the times that paired_runs recorded for NAME, in microseconds.
median_of() { median <"$work/times.$1"; }

# Prints "met" when the value is at most the target (at least it, with "at-least"), else
# "missed"; "not measured" for n/a.
verdict() {
  awk -v value="$1" -v target="$2" -v least="${3:-}" 'BEGIN {
    if (value == "n/a") printf "not measured"
    else printf "%s", ((least ? value >= target : value <= target) ? "met" : "missed") }'
}
# Prints $1 / $2 with two decimals; n/a when either is missing, as for a benchmark that failed.
ratio() {
  awk -v a="$1" -v b="$2" 'BEGIN { if (a == "" || b + 0 == 0) printf "n/a"; else printf "%.2f", a / b }'
}
# Prints microseconds with two decimals, as milliseconds or as they are; n/a when missing.
ms() { awk -v us="$1" 'BEGIN { if (us == "") printf "n/a"; else printf "%.2f", us / 1000 }'; }
us() { awk -v us="$1" 'BEGIN { if (us == "") printf "n/a"; else printf "%.2f", us }'; }
# Prints the cost of each file beyond the first: (MANY_US - ONE_US) / (COUNT - 1).
marginal() { awk -v one="$1" -v many="$2" -v n="$3" 'BEGIN { print (many - one) / (n - 1) }'; }

# Prints the in-process median time per call of the benchmark NAME, in microseconds.
in_process_us() {
  jq -r --arg name "$2" '.benchmarks[] | select(.run_name == $name and .aggregate_name == "median")
    | .real_time' "$1"
}

# Runs probe_bench on the given files (all fixtures when none) and writes its JSON to $1.
run_probe_bench() {
  local out=$1
  shift
  "$probe_bench" --benchmark_repetitions=5 --benchmark_min_time=0.1 \
    --benchmark_out="$out" --benchmark_out_format=json "$@" >/dev/null
}

is_riff() { [[ $1 == *.avi || $1 == *.wav ]]; }

mapfile -t labels < <(cd "$fixtures" && find . -maxdepth 2 -type f ! -name README.md ! -name '*.sh' \
  | sed 's|^\./||' | LC_ALL=C sort)

echo "Measuring in process with probe_bench ..." >&2
run_probe_bench "$work/in_process.json"

echo
echo "## One probe in process, through the module loader, against the floor: median time per call, microseconds"
echo
echo "The floor opens the file, reads its first 64 KiB and closes it."
echo "Target: an AVI or WAV probe within 5 times its floor."
echo
echo "| File | floor | probe | probe / floor | target |"
echo "|---|---:|---:|---:|---|"
for label in "${labels[@]}"; do
  floor=$(in_process_us "$work/in_process.json" "Floor/$label/real_time")
  inside=$(in_process_us "$work/in_process.json" "Probe/$label/real_time")
  to_floor=$(ratio "$inside" "$floor")
  echo "| $label | $(us "$floor") | $(us "$inside") | $to_floor |" \
    "$(is_riff "$label" && verdict "$to_floor" 5 || echo -) |"
done

echo
echo "## One probe as a command: median of $runs paired runs, milliseconds"
echo
echo "Targets: on an AVI or WAV at most 0.25 of mediainfo's time; on every file at most 0.5 of ffprobe's."
echo
echo "| File | tarvelo-probe | mediainfo | ffprobe | / mediainfo | / ffprobe | targets |"
echo "|---|---:|---:|---:|---:|---:|---|"
: >"$work/ratios"
for label in "${labels[@]}"; do
  echo "  $label" >&2
  paired_runs "$runs" run_tarvelo run_mediainfo run_ffprobe -- "$fixtures/$label"
  own=$(median_of run_tarvelo) mi=$(median_of run_mediainfo) ff=$(median_of run_ffprobe)
  to_mi=$(ratio "$own" "$mi") to_ff=$(ratio "$own" "$ff")
  targets="ffprobe $(verdict "$to_ff" 0.5)"
  if is_riff "$label"; then targets="mediainfo $(verdict "$to_mi" 0.25), $targets"; fi
  echo "$to_mi $to_ff" >>"$work/ratios"
  echo "| $label | $(ms "$own") | $(ms "$mi") | $(ms "$ff") | $to_mi | $to_ff | $targets |"
done
echo
echo "Median ratio over all files: $(cut -d' ' -f1 "$work/ratios" | median) of mediainfo's time," \
  "$(cut -d' ' -f2 "$work/ratios" | median) of ffprobe's."

echo
echo "## Marginal cost per file: ($marginal_files files in one invocation - 1 file) / $((marginal_files - 1))"
echo
echo "ffprobe takes one input per invocation, so its cost per file is a whole run (the table above)."
echo "Target: the in-process probe at least 10 times cheaper than mediainfo's marginal cost."
echo
echo "| File | tarvelo-probe, ms | mediainfo, ms | probe in process, us | mediainfo / in process | target |"
echo "|---|---:|---:|---:|---:|---|"
mkdir "$work/many"
for label in "${labels[@]}"; do
  echo "  $label, $marginal_files copies" >&2
  rm -f "$work/many/"*
  copies=()
  for ((i = 0; i < marginal_files; i++)); do
    copies+=("$work/many/$i-${label##*/}")
    cp "$fixtures/$label" "${copies[-1]}"
  done
  # The one-file and many-file invocations of both commands take turns, as in the paired runs.
  mediainfo_one() { run_mediainfo "${copies[0]}"; }
  mediainfo_many() { run_mediainfo "${copies[@]}"; }
  tarvelo_one() { run_tarvelo "${copies[0]}"; }
  tarvelo_many() { run_tarvelo "${copies[@]}"; }
  paired_runs "$marginal_runs" mediainfo_one mediainfo_many tarvelo_one tarvelo_many --
  own=$(marginal "$(median_of tarvelo_one)" "$(median_of tarvelo_many)" "$marginal_files")
  mi=$(marginal "$(median_of mediainfo_one)" "$(median_of mediainfo_many)" "$marginal_files")
  inside=$(in_process_us "$work/in_process.json" "Probe/$label/real_time")
  cheaper=$(ratio "$mi" "$inside")
  echo "| $label | $(ms "$own") | $(ms "$mi") | $(us "$inside") | $cheaper |" \
    "$(verdict "$cheaper" 10 at-least) |"
done

echo
echo "## A 1 MiB against a 1 GiB file"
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
run_probe_bench "$work/grown.json" "${grown[@]}"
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

echo
echo "## Libraries loaded"
echo
# The dynamic loader names every library it loads; the MP4 shows that the check sees
# libavformat when it is loaded. probe_bench probes the file in a loop in one process.
loads_avformat() {
  # grep reads to the end: leaving early would fail the pipeline on the loader's broken pipe.
  if LD_DEBUG=libs "$@" 2>&1 >/dev/null | grep 'calling init: .*libavformat' >/dev/null; then
    echo yes
  else
    echo no
  fi
}
for label in mjpeg_pcm.avi avformat/h264_aac.mp4; do
  echo "- tarvelo-probe on $label loads libavformat: $(loads_avformat run_tarvelo "$fixtures/$label")"
  echo "- probe_bench probing $label in a loop loads libavformat:" \
    "$(loads_avformat "$probe_bench" --benchmark_filter="^Probe/$label/" --benchmark_min_time=0.2)"
done
