#!/usr/bin/env bash
# The videos and lecture slides, from content/video/: each lecture is a
# title card with a Greenlandic narration, and its slides; the welcome video
# with its text (welcome.txt), the two listen-and-repeat videos and the codec
# test video are cards with a narration as well.
# shellcheck source=../lib/common.sh
source "$KAVELU_DEMO_LIB"

src="$CONTENT/video"
presenter_voice=f3
slide_width=680
slide_height=400
lecture_seconds=8
clip_seconds=6

declare -A lecture_color=()
lectures=()

# lectures.tsv: folder, colour, motif, short word, lecture, subject, narration.
# Slide 0 of a lecture is also its picture in the menu.
rows="$(table_rows "$src/lectures.tsv")"
while IFS=$'\t' read -r folder color motif word lecture subject narration; do
    [[ -n "$folder" ]] || continue
    [[ -n "${narration:-}" ]] || die "lectures.tsv: short row for $folder"
    key="${folder//\//-}"
    lecture_color[$folder]="$color"
    lectures+=("$folder")
    draw_queue picture "$LESSONS/$folder/0.png" "$slide_width" "$slide_height" \
        "$word" "$subject" "$color" "$motif"
    draw_queue picture "$SCRATCH/$key-card.png" 320 240 "$lecture" "$subject" "$color" "$motif"
    speak "$SCRATCH/$key.wav" "$presenter_voice" "$narration"
done <<<"$rows"

# slides.tsv: folder, start second, heading, lines separated by " | ".
rows="$(table_rows "$src/slides.tsv")"
while IFS=$'\t' read -r folder second heading body; do
    [[ -n "$folder" ]] || continue
    [[ -n "${lecture_color[$folder]:-}" ]] || die "slides.tsv: $folder is not in lectures.tsv"
    [[ "$second" =~ ^[1-9][0-9]*$ ]] || die "slides.tsv: bad start second '$second' for $folder"
    lines=()
    while IFS= read -r line; do
        line="$(trim "$line")"
        [[ -n "$line" ]] && lines+=("$line")
    done <<<"${body// | /$'\n'}"
    draw_queue slide "$LESSONS/$folder/$second.png" "$slide_width" "$slide_height" \
        "${lecture_color[$folder]}" "$heading" "${lines[@]}"
done <<<"$rows"

# clips.tsv: file, voice, colour, motif, title, subtitle, narration; a
# narration "@name" is read from that file in content/video/.
clips=()
rows="$(table_rows "$src/clips.tsv")"
while IFS=$'\t' read -r file voice color motif title subtitle narration; do
    [[ -n "$file" ]] || continue
    [[ -n "${narration:-}" ]] || die "clips.tsv: short row for $file"
    if [[ "$narration" == @* ]]; then
        narration_file="$src/${narration#@}"
        [[ -f "$narration_file" ]] || die "clips.tsv: missing $narration_file"
        narration="$(tr '\n' ' ' <"$narration_file")"
    fi
    key="${file//\//-}"
    clips+=("$file")
    draw_queue picture "$SCRATCH/$key-card.png" 320 240 "$title" "$subtitle" "$color" "$motif"
    speak "$SCRATCH/$key.wav" "$voice" "$narration"
done <<<"$rows"

draw_run

# The encodings are independent; two at a time keep a two-core build busy.
encode() {
    local out="$1" key="$2" seconds="$3"
    make_video "$LESSONS/$out" "$SCRATCH/$key-card.png" "$SCRATCH/$key.wav" "$seconds"
}
jobs_running=0
wait_for_slot() {
    if ((jobs_running >= 2)); then
        wait -n || die "a video encoding failed"
        jobs_running=$((jobs_running - 1))
    fi
}
for folder in "${lectures[@]}"; do
    wait_for_slot
    encode "$folder/lecture.dat" "${folder//\//-}" "$lecture_seconds" &
    jobs_running=$((jobs_running + 1))
done
for file in "${clips[@]}"; do
    wait_for_slot
    encode "$file" "${file//\//-}" "$clip_seconds" &
    jobs_running=$((jobs_running + 1))
done
while ((jobs_running > 0)); do
    wait -n || die "a video encoding failed"
    jobs_running=$((jobs_running - 1))
done

# What the welcome video says is the text of the welcome dictation.
cp "$src/welcome_speech.txt" "$LESSONS/welcome.txt"
