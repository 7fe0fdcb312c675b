#!/usr/bin/env bash
# Installs what is missing, builds the program, its catalogues and the demo
# lessons folder into build/ (not the tests: test.sh builds those) and starts
# Kavelu on the demo lessons (build/demo/lessons). Arguments go to Kavelu.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/tools/setup.sh" kavelu catalogues demo_lessons
if [ -z "${DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "run.sh: Kavelu is built, but there is no display to show it on (DISPLAY is not set)." >&2
    echo "run.sh: start it from a desktop session, or see \"Without a desktop\" in README.md." >&2
    exit 1
fi
export PHONON_BACKEND="${PHONON_BACKEND:-phonon_gstreamer}"
exec "$here/build/kavelu" "$@"
