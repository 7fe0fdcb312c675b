#!/usr/bin/env bash
# The videos and lecture slides, from content/video/. A lecture video shows
# its slides one after the other, ten seconds each, while the presenter reads
# the slide's Greenlandic words; the slide files are named by the second at
# which they begin (0.png, 10.png, ...), so the lecture window shows the same
# slide beside the video. The welcome video with its text (welcome.txt), the
# two listen-and-repeat videos and the codec test video are title cards with
# a narration.
# shellcheck source=../lib/common.sh
source "$KAVELU_DEMO_LIB"

src="$CONTENT/video"
presenter_voice=f3
slide_width=680
slide_height=400
# The lecture videos show the slides at their own size: the lecture window
# shows the video about 545 pixels wide, the slide beside it as sharp.
lecture_width=$slide_width
lecture_height=$slide_height
# A key frame every five seconds, so that every slide starts on one; the
# frames between cost next to nothing on a still slide.
lecture_key_frames=50
# The marker that runs along the bottom of a lecture.
lecture_marker="$((lecture_width / 20))x$((lecture_height / 33))"
segment_seconds=10
clip_seconds=6

declare -A lecture_color=() lecture_segments=()
lectures=()

# lectures.tsv: folder, colour, motif, short word, lecture, subject, narration.
# Slide 0 of a lecture is also its picture in the menu; the narration is
# heard while it shows.
rows="$(table_rows "$src/lectures.tsv")"
while IFS=$'\t' read -r folder color motif word lecture subject narration; do
    [[ -n "$folder" ]] || continue
    [[ -n "${narration:-}" ]] || die "lectures.tsv: short row for $folder"
    key="${folder//\//-}"
    lecture_color[$folder]="$color"
    lecture_segments[$folder]=1
    lectures+=("$folder")
    draw_queue picture "$LESSONS/$folder/0.png" "$slide_width" "$slide_height" \
        "$word" "$subject" "$color" "$motif"
    speak "$SCRATCH/$key-0.wav" "$presenter_voice" "$narration"
done <<<"$rows"

# slides.tsv: folder, start second, heading, lines separated by " | ",
# narration. The slides of a folder come in order, every ten seconds.
rows="$(table_rows "$src/slides.tsv")"
while IFS=$'\t' read -r folder second heading body narration; do
    [[ -n "$folder" ]] || continue
    [[ -n "${narration:-}" ]] || die "slides.tsv: short row for $folder $second"
    [[ -n "${lecture_color[$folder]:-}" ]] || die "slides.tsv: $folder is not in lectures.tsv"
    segment=${lecture_segments[$folder]}
    [[ "$second" == $((segment * segment_seconds)) ]] ||
        die "slides.tsv: $folder expects its slide at second $((segment * segment_seconds)), not '$second'"
    lecture_segments[$folder]=$((segment + 1))
    lines=()
    while IFS= read -r line; do
        line="$(trim "$line")"
        [[ -n "$line" ]] && lines+=("$line")
    done <<<"${body// | /$'\n'}"
    draw_queue slide "$LESSONS/$folder/$second.png" "$slide_width" "$slide_height" \
        "${lecture_color[$folder]}" "$heading" "${lines[@]}"
    speak "$SCRATCH/${folder//\//-}-$segment.wav" "$presenter_voice" "$narration"
done <<<"$rows"

# clips.tsv: file, voice, colour, motif, title, subtitle, narration; a
# narration "@name" is read from that file in content/video/.
clips=()
declare -A clip_color=()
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
    clip_color[$file]="$color"
    draw_queue picture "$SCRATCH/$key-card.png" 320 240 "$title" "$subtitle" "$color" "$motif"
    speak "$SCRATCH/$key.wav" "$voice" "$narration"
done <<<"$rows"

draw_run

# wav_seconds FILE: the length of an espeak-ng recording (16-bit mono at
# 22050 Hz after a 44-byte header), without starting ffprobe for each one.
wav_seconds() {
    awk -v n="$(stat -c %s "$1")" 'BEGIN { printf "%.3f", (n - 44) / 44100 }'
}

# make_lecture OUT COLOR SLIDE-FOLDER KEY SEGMENTS: the slides 0.png,
# 10.png, ... of SLIDE-FOLDER, ten seconds each, with the narrations
# KEY-0.wav, KEY-1.wav, ... from the scratch folder, each begun 0.4 s into its
# slide. A small marker in the lecture's colour runs along the bottom for the
# whole video, so that the picture moves.
make_lecture() {
    local out="$1" color="$2" slides="$3" key="$4" segments="$5"
    local total=$((segments * segment_seconds)) inputs=() filter="" i spoken
    for ((i = 0; i < segments; i++)); do
        # One picture a second, repeated to ten by the fps filter: each slide
        # is decoded ten times instead of a hundred.
        inputs+=(-loop 1 -framerate 1 -t "$segment_seconds" -i "$slides/$((i * segment_seconds)).png")
    done
    for ((i = 0; i < segments; i++)); do
        spoken="$(wav_seconds "$SCRATCH/$key-$i.wav")"
        awk -v s="$spoken" -v m="$segment_seconds" 'BEGIN { exit !(s + 0.4 <= m) }' ||
            die "the narration of $key slide $i is longer than its slide ($spoken s)"
        inputs+=(-i "$SCRATCH/$key-$i.wav")
    done
    inputs+=(-f lavfi -i "color=c=$color:s=$lecture_marker:r=10:d=$total")
    for ((i = 0; i < segments; i++)); do
        filter+="[$i:v]scale=$lecture_width:$lecture_height,setsar=1,format=yuv420p,fps=10[v$i];"
    done
    for ((i = 0; i < segments; i++)); do filter+="[v$i]"; done
    filter+="concat=n=$segments:v=1:a=0[slides];"
    filter+="[slides][$((2 * segments)):v]overlay=x='(W-w)*t/$total':y=H-h-h/2:eval=frame[v];"
    for ((i = 0; i < segments; i++)); do
        filter+="[$((segments + i)):a]aresample=22050,adelay=400,apad,atrim=duration=$segment_seconds[a$i];"
    done
    for ((i = 0; i < segments; i++)); do filter+="[a$i]"; done
    filter+="concat=n=$segments:v=0:a=1[a]"
    mkdir -p "$(dirname "$out")"
    # Single-threaded: two encodings run side by side, and threads cost more
    # than they bring on such small pictures.
    ffmpeg -loglevel error -y "${inputs[@]}" -filter_complex_threads 1 -filter_complex "$filter" \
        -map '[v]' -map '[a]' -t "$total" "${ffmpeg_reproducible[@]}" \
        -c:v mpeg4 -vtag XVID -q:v 5 -g "$lecture_key_frames" \
        -c:a libmp3lame -b:a 48k -ar 22050 -ac 1 \
        -f avi "$out"
}

# make_moving_clip OUT CARD.png VOICE.wav MIN_SECONDS COLOR: like make_video,
# with a marker running along the bottom while the clip plays.
make_moving_clip() {
    local out="$1" card="$2" voice="$3" min="$4" color="$5"
    local spoken total
    spoken="$(wav_seconds "$voice")"
    total="$(awk -v s="$spoken" -v m="$min" 'BEGIN { t = int(s + 2); if (t < m) t = m; print t }')"
    mkdir -p "$(dirname "$out")"
    ffmpeg -loglevel error -y \
        -loop 1 -framerate 1 -t "$total" -i "$card" -i "$voice" \
        -f lavfi -i "color=c=white:s=16x6:r=10:d=$total" -filter_complex_threads 1 \
        -filter_complex "[0:v]scale=320:240,setsar=1,format=yuv420p,fps=10[card];[card][2:v]overlay=x='(W-w)*t/$total':y=H-h-3:eval=frame[v];[1:a]aresample=22050,adelay=500,apad,atrim=duration=$total[a]" \
        -map '[v]' -map '[a]' -t "$total" "${ffmpeg_reproducible[@]}" \
        -c:v mpeg4 -vtag XVID -q:v 4 -g 10 -c:a libmp3lame -b:a 48k -ar 22050 -ac 1 \
        -f avi "$out"
}

# The encodings are independent; two at a time keep a two-core build busy.
jobs_running=0
wait_for_slot() {
    if ((jobs_running >= 2)); then
        wait -n || die "a video encoding failed"
        jobs_running=$((jobs_running - 1))
    fi
}
for folder in "${lectures[@]}"; do
    wait_for_slot
    make_lecture "$LESSONS/$folder/lecture.dat" "${lecture_color[$folder]}" "$LESSONS/$folder" \
        "${folder//\//-}" "${lecture_segments[$folder]}" &
    jobs_running=$((jobs_running + 1))
done
for file in "${clips[@]}"; do
    wait_for_slot
    key="${file//\//-}"
    if [[ "$file" == repeat/* ]]; then
        make_moving_clip "$LESSONS/$file" "$SCRATCH/$key-card.png" "$SCRATCH/$key.wav" \
            "$clip_seconds" "${clip_color[$file]}" &
    else
        make_video "$LESSONS/$file" "$SCRATCH/$key-card.png" "$SCRATCH/$key.wav" "$clip_seconds" &
    fi
    jobs_running=$((jobs_running + 1))
done
while ((jobs_running > 0)); do
    wait -n || die "a video encoding failed"
    jobs_running=$((jobs_running - 1))
done

# The welcome video: Sanuvek speaks the text of the welcome dictation, which
# goes in as it stands as welcome.txt (words separated by blanks and line
# ends, punctuation kept with its word); then the video ends on the
# on-screen text of the welcome-text drills, welcome/input.txt from sound.sh.
welcome_text="$src/welcome_speech.txt"
on_screen="$LESSONS/welcome/input.txt"
[[ -s "$welcome_text" ]] || die "missing source $welcome_text"
[[ -s "$on_screen" ]] || die "welcome/input.txt must be made before the welcome video"
cp "$welcome_text" "$LESSONS/welcome.txt"
welcome_voice=f3
welcome_color="#2a7ab0"
welcome_width=640
welcome_height=480
on_screen_seconds=6
speak "$SCRATCH/welcome.wav" "$welcome_voice" "$(tr '\n' ' ' <"$welcome_text")"
# The on-screen text, a sentence or a clause a line.
mapfile -t sentences < <(sed -E 's/([.!?,]) +/\1\n/g' "$on_screen" | grep -v '^[[:space:]]*$')
draw_queue picture "$SCRATCH/welcome-card.png" "$welcome_width" "$welcome_height" \
    "Tikilluarit!" "Sanuvek Orvelund" "$welcome_color" hello
draw_queue slide "$SCRATCH/welcome-screen.png" "$welcome_width" "$welcome_height" \
    "$welcome_color" "Kavelu" "${sentences[@]}"
draw_run
spoken="$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$SCRATCH/welcome.wav")"
talk="$(awk -v s="$spoken" 'BEGIN { print int(s + 2) }')"
total=$((talk + on_screen_seconds))
# A small marker runs along the bottom, so that the picture moves.
ffmpeg -loglevel error -y \
    -loop 1 -framerate 1 -t "$talk" -i "$SCRATCH/welcome-card.png" \
    -loop 1 -framerate 1 -t "$on_screen_seconds" -i "$SCRATCH/welcome-screen.png" \
    -i "$SCRATCH/welcome.wav" \
    -f lavfi -i "color=c=0xf0b030:s=24x8:r=10:d=$total" -filter_complex_threads 1 \
    -filter_complex "[0:v]scale=$welcome_width:$welcome_height,setsar=1,format=yuv420p,fps=10,fade=t=in:st=0:d=0.5[card];[1:v]scale=$welcome_width:$welcome_height,setsar=1,format=yuv420p,fps=10,fade=t=in:st=0:d=0.5[screen];[card][screen]concat=n=2:v=1:a=0[pictures];[pictures][3:v]overlay=x='(W-w)*t/$total':y=H-h-4:eval=frame[v];[2:a]aresample=22050,adelay=500,apad,atrim=duration=$total[a]" \
    -map '[v]' -map '[a]' -t "$total" "${ffmpeg_reproducible[@]}" \
    -c:v mpeg4 -vtag XVID -q:v 4 -g 10 -c:a libmp3lame -b:a 48k -ar 22050 -ac 1 \
    -f avi "$LESSONS/welcome.dat"
