#!/usr/bin/env bash
# The PDF booklets behind the menu's PDF entries: one text source in
# content/booklets/ for each booklet and language.
# shellcheck source=../lib/common.sh
source "$KAVELU_DEMO_LIB"

src="$CONTENT/booklets"
rows="$(table_rows "$src/booklets.tsv")"
while IFS=$'\t' read -r source pdf; do
    [[ -n "$source" ]] || continue
    [[ -n "${pdf:-}" ]] || die "booklets.tsv: no PDF path for $source"
    [[ -f "$src/$source" ]] || die "booklets.tsv: missing source $source"
    draw_queue pdf "$LESSONS/$pdf" "$src/$source"
done <<<"$rows"
draw_run
