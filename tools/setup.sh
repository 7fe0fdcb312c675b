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

wanted=()
while read -r pkg; do
    case "$pkg" in ''|'#'*) continue ;; esac
    wanted+=("$pkg")
done < "$here/packages.txt"
# One query for all of them: a query for each costs seconds on a busy machine.
declare -A installed=()
while read -r pkg status; do
    if [ "$status" = "install ok installed" ]; then installed[$pkg]=1; fi
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${wanted[@]}" 2>/dev/null || true)
missing=()
for pkg in "${wanted[@]}"; do
    if [ -z "${installed[$pkg]:-}" ]; then missing+=("$pkg"); fi
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi

build="${KAVELU_BUILD_DIR:-$here/build}"
# Ninja, for a new build folder: with nothing to do it is done in a fraction
# of a second, where make takes several on a busy machine. A folder made
# with another generator keeps it.
export CMAKE_GENERATOR="${CMAKE_GENERATOR:-Ninja}"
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
