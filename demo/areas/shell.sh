#!/usr/bin/env bash
# The top of the lessons folder and the menu: the data revision, and the
# menu pictures that are not the first slide of a lecture (those come with
# the lectures, see video.sh).
# shellcheck source=../lib/common.sh
source "$KAVELU_DEMO_LIB"

# The revision of the course data; the program trusts a stored lessons folder
# without searching when its revision is at least its own, 8358.
data_revision=8358
printf '%s\n' "$data_revision" >"$LESSONS/revision.txt"

# content/shell/pictures.tsv: each row is a drawing command whose first field
# is the picture's path in the lessons folder.
rows="$(table_rows "$CONTENT/shell/pictures.tsv")"
while IFS= read -r row; do
    [[ -n "$row" ]] || continue
    IFS=$'\t' read -r -a fields <<<"$row"
    [[ ${#fields[@]} -ge 3 ]] || die "pictures.tsv: short row: $row"
    draw_queue "${fields[1]}" "$LESSONS/${fields[0]}" "${fields[@]:2}"
done <<<"$rows"
draw_run
