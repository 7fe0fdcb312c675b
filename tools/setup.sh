#!/usr/bin/env bash
# Shared by run.sh and test.sh: install the Debian packages that are
# missing, then configure Kavelu and build it into build/.
#
#   tools/setup.sh [TARGET...]
#
# Without a target everything is built (the program, the demo lessons, the
# tests and the fuzz replays); with targets, only those and what they need.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

missing=()
while read -r pkg; do
    case "$pkg" in ''|'#'*) continue ;; esac
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$pkg")
    fi
done < "$here/packages.txt"

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi

build="${KAVELU_BUILD_DIR:-$here/build}"
type="${KAVELU_BUILD_TYPE:-RelWithDebInfo}"
# A build folder that is configured already needs no new configure step: the
# build itself runs cmake again when a CMakeLists.txt has changed.
configured=""
if [ -f "$build/CMakeFiles/TargetDirectories.txt" ] && [ -f "$build/CMakeCache.txt" ]; then
    configured="$(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$build/CMakeCache.txt")"
fi
if [ "$configured" != "$type" ]; then
    cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE="$type" >/dev/null
fi
targets=()
if [ $# -gt 0 ]; then targets=(--target "$@"); fi
cmake --build "$build" -j"$(nproc)" "${targets[@]}"
