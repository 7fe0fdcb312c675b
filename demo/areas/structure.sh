#!/usr/bin/env bash
# The structure drills (three sets of town names and the words formed from
# them, with recordings) and the word-building drills (words, their
# morphemes and the glosses in both languages), from content/structure/.
# shellcheck source=../lib/common.sh
source "$KAVELU_DEMO_LIB"

src="$CONTENT/structure"

# Records of a tab-separated lesson list, as the program reads them: trimmed
# lines, without empty lines, "#" comments and lines without a TAB.
records() {
    awk '{ sub(/^[ \t\r]+/, ""); sub(/[ \t\r]+$/, "") }
        $0 != "" && substr($0, 1, 1) != "#" && index($0, "\t")' "$1"
}

# Structure sets: pairs.txt goes in as it stands; fields 0 and 1 of every
# row name their recordings (the field followed by ".wav").
for set in 1 2 3; do
    source_file="$src/pairs$set.txt"
    [[ -f "$source_file" ]] || die "missing source $source_file"
    folder="$LESSONS/structure/$set"
    mkdir -p "$folder"
    cp "$source_file" "$folder/pairs.txt"
    rows="$(records "$source_file")"
    [[ -n "$rows" ]] || die "pairs$set.txt has no rows"
    while IFS= read -r row; do
        base="${row%%$'\t'*}"
        rest="${row#*$'\t'}"
        formed="${rest%%$'\t'*}"
        for field in "$base" "$formed"; do
            [[ -n "$field" && "$field" == "$(trim "$field")" ]] ||
                die "pairs$set.txt: field '$field' is empty or has blanks at its ends"
            [[ -f "$folder/$field.wav" ]] || speak "$folder/$field.wav" "" "$field"
        done
    done <<<"$rows"
done

# Word building: the word list and both gloss files go in as they stand.
# Every morpheme of every segmented form must have a gloss in both languages;
# a morpheme is cut before each "-" or "+" and keeps its sign.
mkdir -p "$LESSONS/updown"
for file in updown.txt danish_gloss.txt english_gloss.txt; do
    cp "$src/$file" "$LESSONS/updown/$file"
done
for gloss in danish_gloss.txt english_gloss.txt; do
    unglossed="$(awk -F '\t' '
        FNR == 1 { file++ }
        { sub(/^[ \t\r]+/, ""); sub(/[ \t\r]+$/, "") }
        $0 == "" || substr($0, 1, 1) == "#" || NF != 2 { next }
        file == 1 { glossed[$1] = 1; next }
        {
            form = $2
            while (form != "") {
                cut = match(substr(form, 2), /[-+]/)
                piece = cut ? substr(form, 1, cut) : form
                form = cut ? substr(form, cut + 1) : ""
                if (!(piece in glossed)) print piece " (in " $2 ")"
            }
        }' "$src/$gloss" "$src/updown.txt")"
    [[ -z "$unglossed" ]] || die "updown: no gloss in $gloss for: $unglossed"
done
