#!/usr/bin/env bash
# Installs what is missing, builds into build/ and starts Kavelu on the
# demo lessons folder that the build generates (build/demo/lessons).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/tools/setup.sh"
export PHONON_BACKEND="${PHONON_BACKEND:-phonon_gstreamer}"
exec "$here/build/kavelu" "$@"
