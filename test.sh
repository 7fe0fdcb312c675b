#!/usr/bin/env bash
# Installs what is missing, builds into build/ and runs the whole test
# suite headless, with sound going to GStreamer's fake sink.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/tools/setup.sh"

export QT_QPA_PLATFORM=offscreen
export PHONON_BACKEND=phonon_gstreamer
export PHONON_GST_AUDIOSINK=fake
runtime="$(mktemp -d)"
chmod 700 "$runtime"
export XDG_RUNTIME_DIR="$runtime"
trap 'rm -rf "$runtime"' EXIT

cd "$here/build"
ctest --output-on-failure -j"$(nproc)" "$@"
