#!/usr/bin/env bash
# Builds what probing needs (the module, the runtimes, the libavformat reader) and the graph
# printer tarvelo-graph beside tarvelo-probe in build/bin, and probes the files given, or the
# bundled sample when none is given.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh" default tarvelo tarvelo-probe tarvelo-graph mediaplatform_avformat >&2
if (($# == 0)); then set -- "$root/tests/data/mjpeg_pcm.avi"; fi
exec "$root/build/bin/tarvelo-probe" "$@"
