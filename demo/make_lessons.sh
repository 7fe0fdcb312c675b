#!/usr/bin/env bash
# Generates the demo lessons folder.
#
#   make_lessons.sh LESSONS_FOLDER DRAW_TOOL WORK_FOLDER
#
# Every script in areas/ fills its part of the course into a fresh staging
# folder, in name order; a new area is a new script there. When all of them
# have succeeded and every file that the program requires is present, the
# staging folder replaces the contents of LESSONS_FOLDER. Its i18n/ folder is
# left alone: the catalogues are compiled there by another build step.
set -euo pipefail

[[ $# -eq 3 ]] || { echo "usage: $0 LESSONS_FOLDER DRAW_TOOL WORK_FOLDER" >&2; exit 2; }
out="$1"
draw="$(realpath "$2")"
work="$3"
[[ -n "$out" && -n "$work" && "$work" != / ]] || { echo "make_lessons: bad folders" >&2; exit 2; }
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# The files that the program checks for before it accepts a lessons folder.
required=(
    1/danish/lecture.dat 1/english/lecture.dat
    2/danish/lecture.dat 2/english/lecture.dat
    3/danish/lecture.dat 3/english/lecture.dat
    4/danish/lecture.dat 4/english/lecture.dat
    5_1/danish/lecture.dat 5_1/english/lecture.dat
    5_2/danish/lecture.dat 5_2/english/lecture.dat
    dialogue/danish.txt dialogue/english.txt dialogue/greenlandic.txt
    listening/1/words.txt
    repeat/vimo.dat repeat/sanuvek.dat
    structure/1/pairs.txt structure/2/pairs.txt structure/3/pairs.txt
    updown/danish_gloss.txt updown/english_gloss.txt updown/updown.txt
    welcome/hyphenated.txt welcome/input.txt
    welcome.dat welcome.txt
)

stage="$work/stage"
rm -rf "$work"
mkdir -p "$stage"
work="$(realpath "$work")"
stage="$work/stage"

# Word characters are matched in UTF-8, whatever the builder's locale.
export LC_ALL=C.UTF-8
# The booklets carry this date instead of the time of the build, in UTC, so
# that every build of the same sources makes the same lessons folder.
export SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-1704067200}"
export TZ=UTC

# The drawing tool needs no display; Qt wants a private runtime folder.
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

export LESSONS="$stage" CONTENT="$here/content" DRAW="$draw"
export KAVELU_DEMO_LIB="$here/lib/common.sh"

start=$SECONDS
for area in "$here"/areas/*.sh; do
    name="$(basename "$area" .sh)"
    export SCRATCH="$work/scratch/$name"
    mkdir -p "$SCRATCH"
    began=$SECONDS
    bash "$area" || { echo "make_lessons: area '$name' failed" >&2; exit 1; }
    echo "make_lessons: $name done in $((SECONDS - began)) s"
done

missing=0
for file in "${required[@]}"; do
    if [[ ! -s "$stage/$file" ]]; then
        echo "make_lessons: no area made $file" >&2
        missing=1
    fi
done
[[ $missing -eq 0 ]] || exit 1

# Replace everything of ours in the lessons folder; keep the catalogues.
mkdir -p "$out"
find "$out" -mindepth 1 -maxdepth 1 ! -name i18n -exec rm -rf {} +
find "$stage" -mindepth 1 -maxdepth 1 -exec mv -t "$out" {} +
rm -rf "$work"
echo "make_lessons: $out ready in $((SECONDS - start)) s"
