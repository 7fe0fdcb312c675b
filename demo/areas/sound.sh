#!/usr/bin/env bash
# The pronunciation, listening, syllable-division and dialogue drills: word
# lists and texts from content/sound/, recordings spoken by espeak-ng, tone
# pictures drawn by our tool.
# shellcheck source=../lib/common.sh
source "$KAVELU_DEMO_LIB"

src="$CONTENT/sound"

# Joralie asks, Sanu answers; the other recordings use the plain voice.
joralie_voice=f2
sanu_voice=f4

# record_words LIST FOLDER MARKER: one recording for each word of LIST, named
# after the word, in FOLDER. The drills find FOLDER by its MARKER file.
record_words() {
    local list="$1" folder="$2" marker="$3" words word
    words="$(table_rows "$src/$list")"
    while IFS= read -r word; do
        word="$(trim "$word")"
        [[ -n "$word" ]] || continue
        speak "$LESSONS/$folder/$word.wav" "" "$word"
    done <<<"$words"
    [[ -f "$LESSONS/$folder/$marker" ]] || die "$list must hold the word of $marker"
}

# Repeat and dictation drills of lecture 1, and listening drills 1.2 to 1.4:
# the words are the file names.
record_words pronounce.txt pronounce alla.wav
record_words listening2.txt listening/2 alla.wav
record_words listening3.txt listening/3 ateq.wav
record_words listening4.txt listening/4 ima.wav

# Consonant drill 1.1: words.txt goes in as it stands (it has no comment
# syntax); each word of a line's second field needs its recording.
mkdir -p "$LESSONS/listening/1"
cp "$src/listening1_words.txt" "$LESSONS/listening/1/words.txt"
while IFS= read -r line || [[ -n "$line" ]]; do
    line="${line%$'\r'}"
    [[ -n "$line" ]] || continue
    [[ "$line" == *$'\t'* ]] || die "listening1_words.txt: line without a TAB: $line"
    field="${line#*$'\t'}"
    field="${field%%$'\t'*}"
    [[ "$field" != *"  "* && "$field" != " "* && "$field" != *" " ]] ||
        die "listening1_words.txt: stray blank in '$field' (it would ask for '.wav')"
    read -r -a words <<<"$field"
    for word in "${words[@]}"; do
        speak "$LESSONS/listening/1/$word.wav" "" "$word"
    done
done <"$src/listening1_words.txt"
[[ -f "$LESSONS/listening/1/ima.wav" ]] || die "listening1_words.txt must hold the word ima"

# Welcome-text drills: the on-screen text with its syllables marked is the
# source; the unmarked text is derived from it, so the two always agree.
# WelcomeTwo shows one tone picture per blank-separated word, the pictures
# in name order, so their numbers are zero-padded to one width.
text_file="$src/welcome_hyphenated.txt"
[[ -f "$text_file" ]] || die "missing source $text_file"
[[ "$(wc -l <"$text_file")" -eq 1 ]] ||
    die "welcome_hyphenated.txt: keep the text on one line; the drill splits words only at blanks"
text="$(<"$text_file")"
[[ "$text" != *"  "* && "$text" != " "* && "$text" != *" " && "$text" != *$'\t'* ]] ||
    die "welcome_hyphenated.txt: one blank between words and none at the ends, or the pictures drift from the words"
[[ "$text" == *-* ]] || die "welcome_hyphenated.txt: the syllables are not marked"
mkdir -p "$LESSONS/welcome"
cp "$text_file" "$LESSONS/welcome/hyphenated.txt"
tr -d -- '-' <"$text_file" >"$LESSONS/welcome/input.txt"
IFS=' ' read -r -a words <<<"$text"
width=${#words[@]}
width=${#width}
((width >= 2)) || width=2
n=0
for word in "${words[@]}"; do
    n=$((n + 1))
    syllables="${word//[^[:alpha:]-]/}"
    [[ "$syllables" == *[[:alpha:]]* ]] || die "welcome_hyphenated.txt: '$word' has no letters to draw"
    draw_queue tones "$(printf '%s/welcome/%0*d.png' "$LESSONS" "$width" "$n")" 240 \
        "$syllables" labels
done

# Syllable division of town names: each picture's name is the answer, so
# it holds only letters and the hyphens at the syllable breaks.
towns="$(table_rows "$src/towns.txt")"
count=0
while IFS= read -r town; do
    town="$(trim "$town")"
    [[ -n "$town" ]] || continue
    [[ "$town" =~ ^[[:alpha:]]+(-[[:alpha:]]+)*$ ]] || die "towns.txt: '$town' is not a hyphenated name"
    draw_queue tones "$LESSONS/hyphenate/$town.png" 240 "$town" plain
    count=$((count + 1))
done <<<"$towns"
draw_run
[[ -f "$LESSONS/hyphenate/Nuuk.png" ]] || die "towns.txt must hold Nuuk"
((count >= 7)) || die "towns.txt: Nuuk and at least six more towns"

# Mini-dialogues: the three scripts go in as they stand; every numbered line
# of the Greenlandic one gets "N Q.wav" and "N A.wav".
mkdir -p "$LESSONS/dialogue"
for script in greenlandic danish english; do
    cp "$src/dialogue/$script.txt" "$LESSONS/dialogue/$script.txt"
done
dialogue_numbers() {
    awk -F '\t' '{ sub(/^[ \t\r]+/, ""); sub(/[ \t\r]+$/, "") }
        $0 != "" && substr($0, 1, 1) != "#" && index($0, "\t") { print $1 }' "$1" | sort
}
numbers="$(dialogue_numbers "$src/dialogue/greenlandic.txt")"
[[ "$(wc -l <<<"$numbers")" -ge 5 && "$(sort -u <<<"$numbers")" == "$numbers" ]] ||
    die "dialogue/greenlandic.txt: at least five dialogues, each number once"
for script in danish english; do
    [[ "$(dialogue_numbers "$src/dialogue/greenlandic.txt")" == \
        "$(dialogue_numbers "$src/dialogue/$script.txt")" ]] ||
        die "dialogue/$script.txt does not translate the same numbers as greenlandic.txt"
done
while IFS= read -r line || [[ -n "$line" ]]; do
    line="$(trim "$line")"
    [[ -n "$line" && "$line" != '#'* && "$line" == *$'\t'* ]] || continue
    IFS=$'\t' read -r number question answer _ <<<"$line"
    [[ "$number" =~ ^0*[1-9][0-9]*$ ]] || die "dialogue '$number': the number must be 1 or more"
    [[ -n "${question:-}" && -n "${answer:-}" ]] || die "dialogue $number needs a question and an answer"
    speak "$LESSONS/dialogue/$number Q.wav" "$joralie_voice" "$question"
    speak "$LESSONS/dialogue/$number A.wav" "$sanu_voice" "$answer"
done <"$src/dialogue/greenlandic.txt"
