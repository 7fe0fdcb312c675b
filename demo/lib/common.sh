# Helpers shared by the area scripts; sourced, never run.
#
# make_lessons.sh exports:
#   LESSONS  the folder being filled (a fresh staging copy of the lessons folder)
#   CONTENT  demo/content, the text sources
#   SCRATCH  a scratch folder of this area, empty at the start
#   DRAW     our drawing tool, kavelu-demo-draw

set -euo pipefail

: "${LESSONS:?}" "${CONTENT:?}" "${SCRATCH:?}" "${DRAW:?}"

die() {
    echo "make_lessons: $*" >&2
    exit 1
}

need_tool() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 || die "the tool '$tool' is missing (see packages.txt)"
    done
}

# Lines of a source table, without comments and empty lines. Lesson files
# copied as they are do not pass through here.
table_rows() {
    local file="$1"
    [[ -f "$file" ]] || die "missing source $file"
    grep -v -e '^[[:space:]]*#' -e '^[[:space:]]*$' "$file" || true
}

trim() {
    local s="$1"
    s="${s#"${s%%[![:space:]]*}"}"
    s="${s%"${s##*[![:space:]]}"}"
    printf '%s' "$s"
}

# speak OUT.wav VOICE TEXT: Greenlandic speech; VOICE is an espeak-ng
# variant such as f3 or m3, or empty for the plain voice.
speak() {
    local out="$1" variant="$2" text="$3"
    local voice="kl"
    [[ -n "$variant" ]] && voice="kl+$variant"
    mkdir -p "$(dirname "$out")"
    printf '%s' "$text" | espeak-ng -v "$voice" -s 150 -w "$out" --stdin
    [[ -s "$out" ]] || die "espeak-ng wrote no sound for '$text'"
}

# Drawing commands are queued and run by one call of the tool, which keeps
# the build fast. draw_queue takes the tool's arguments as it would on the
# command line; draw_run runs the queue and fails if any command fails.
DRAW_QUEUE="$SCRATCH/draw-queue.tsv"
: >"$DRAW_QUEUE"

draw_queue() {
    local arg line=""
    for arg in "$@"; do
        [[ "$arg" != *$'\t'* && "$arg" != *$'\n'* ]] || die "draw argument holds a TAB or line break: $arg"
        line+="${line:+$'\t'}$arg"
    done
    printf '%s\n' "$line" >>"$DRAW_QUEUE"
}

draw_run() {
    if [[ -s "$DRAW_QUEUE" ]]; then
        "$DRAW" batch "$DRAW_QUEUE"
        : >"$DRAW_QUEUE"
    fi
}

# Output options of every ffmpeg run: no version strings, no metadata, one
# thread (the encoder's slices follow its thread count), so that the same
# sources give the same files on every build.
ffmpeg_reproducible=(-fflags +bitexact -flags:v +bitexact -flags:a +bitexact -map_metadata -1
    -threads 1)

# make_video OUT CARD.png VOICE.wav MIN_SECONDS: an Xvid AVI with MP3 sound
# that shows the card while the voice speaks, half a second in, with a short
# fade at both ends. It lasts MIN_SECONDS, or longer when the voice needs it.
make_video() {
    local out="$1" card="$2" voice="$3" min="$4"
    local spoken total
    spoken="$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$voice")"
    total="$(awk -v s="$spoken" -v m="$min" 'BEGIN { t = int(s + 2); if (t < m) t = m; print t }')"
    mkdir -p "$(dirname "$out")"
    ffmpeg -loglevel error -y \
        -loop 1 -framerate 15 -i "$card" -i "$voice" -filter_complex_threads 1 \
        -filter_complex "[0:v]scale=320:240,format=yuv420p,fade=t=in:st=0:d=0.5,fade=t=out:st=$((total - 1)).5:d=0.5[v];[1:a]adelay=500,apad,afade=t=out:st=$((total - 1)).5:d=0.5[a]" \
        -map '[v]' -map '[a]' -t "$total" "${ffmpeg_reproducible[@]}" \
        -c:v mpeg4 -vtag XVID -q:v 4 -c:a libmp3lame -b:a 64k -ar 22050 -ac 1 \
        -f avi "$out"
}

need_tool espeak-ng ffmpeg ffprobe awk grep
[[ -x "$DRAW" ]] || die "the drawing tool $DRAW is missing"
espeak-ng --voices=kl | grep -qw kl || die "espeak-ng has no Greenlandic voice (kl)"
