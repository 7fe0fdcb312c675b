#!/usr/bin/env bash
# Makes the seed inputs in fuzz/corpus/<reader>/ from a demo lessons folder,
# the one a build makes in demo/lessons: ./fuzz/seeds.sh build-dev/demo/lessons
# Inputs that once broke a promise live beside the seeds and are kept.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
lessons="$(cd "${1:?usage: seeds.sh LESSONS_FOLDER}" && pwd)"
corpus="$here/corpus"
rs=$'\x1e'

seed() { # reader name: the seed's bytes from standard input
    mkdir -p "$corpus/$1"
    cat > "$corpus/$1/seed-$2"
}

seed revision demo < "$lessons/revision.txt"
printf '8358\r\n' | seed revision crlf
printf '1\n8400\n' | seed revision two-lines

cat <<'INI' | seed paths settings
[General]
has_xvid=true
language=english
revision=8358

[paths]
1\path=/home/student/Kavelu/demo/lessons
1\revision=8358
2\path=/media/cdrom/lessons
2\revision=1
size=2
INI
printf '[paths]\n1\\path="/mnt/a, b/lessons"\n1\\revision=8400\nsize=1\n' | seed paths comma

seed wordlist demo < "$lessons/listening/1/words.txt"

(cd "$lessons/pronounce" && ls) | seed pronouncedata demo

for language in danish english; do
    { cat "$lessons/updown/${language}_gloss.txt"; printf '\n%s\n' "$rs"; cat "$lessons/updown/updown.txt"; } |
        seed updowndata "$language"
done

for set in 1 2 3; do
    seed structuredata "$set" < "$lessons/structure/$set/pairs.txt"
done

# The lesson text that goes into rich text: every field of the word lists and
# the structure sets, one a piece.
for list in updown/danish_gloss.txt updown/english_gloss.txt updown/updown.txt \
    structure/1/pairs.txt structure/2/pairs.txt structure/3/pairs.txt; do
    grep -v '^#' "$lessons/$list" | tr '\t\n' "$rs$rs"
done | seed inertmarkup demo

for language in danish english; do
    { cat "$lessons/dialogue/greenlandic.txt"; printf '\n%s\n' "$rs"; cat "$lessons/dialogue/$language.txt"; } |
        seed dialogdata "$language"
done

seed welcometext input < "$lessons/welcome/input.txt"
seed welcometext hyphenated < "$lessons/welcome/hyphenated.txt"

# A letter under more combining marks than a lesson text keeps.
marks() { printf 'a'; for _ in $(seq 40); do printf '\xcc\x81'; done; printf 'b\xcc\x88\n'; }
marks | seed welcometext marks
{ printf 'k\t'; marks; } | seed wordlist marks
{ printf 'Nuuk\t'; marks; } | seed structuredata marks

seed welcomewords demo < "$lessons/welcome.txt"

for name in $(cd "$lessons/1/danish" && ls ./*.png | sed 's|^\./||' | head -3) intro.png 01.png; do
    printf '%s' "$name" | seed slidekeys "$name"
done

seed pngchunks nuuk < "$lessons/hyphenate/Nuuk.png"
