#!/usr/bin/env bash
# Runs every benchmark of Kavelu on this machine, one after the other, and
# prints one line per figure, "<metric> <value>", then a short table.
#
#   bench/run.sh            (after ./test.sh, which installs what is needed)
#
# Builds the program and the benchmark programs in Release into
# build-bench/, starts an X server of its own (Xvfb) and works in a
# temporary folder that it removes afterwards. Every figure is the median of
# KAVELU_BENCH_RUNS runs (10 unless set; at least 10 for figures to quote).
# Sound goes to GStreamer's fake sink. Takes about fifteen minutes.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
build="$root/build-bench"
runs="${KAVELU_BENCH_RUNS:-10}"
jobs="$(nproc)"

work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

log="$work/log"
fail() {
    echo "bench: $*" >&2
    if [ -s "$log" ]; then tail -n 30 "$log" >&2; fi
    exit 1
}

# The median of the numbers on standard input, with DIGITS decimals (1).
median() {
    sort -g | awk -v d="${1:-1}" '{ v[NR] = $1 } END {
        if (NR == 0) { print "nan"; exit }
        m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "%.*f\n", d, m }'
}

# The value of "<name> <value>" lines of a file, one a line.
values() { awk -v n="$1" '$1 == n { print $2 }' "$2"; }

# --- build ---------------------------------------------------------------
echo "# building in Release into $build" >&2
nice cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DKAVELU_BENCH=ON >"$log" 2>&1 || fail "configure failed"
nice cmake --build "$build" -j"$jobs" --target kavelu catalogues demo_lessons \
    kavelu-bench-bare kavelu-bench-mapwait kavelu-bench-driver kavelu-bench-hostile \
    >>"$log" 2>&1 || fail "build failed"
kavelu="$build/kavelu"
bare="$build/bench/kavelu-bench-bare"
mapwait="$build/bench/kavelu-bench-mapwait"
driver="$build/bench/kavelu-bench-driver"
hostile="$build/bench/kavelu-bench-hostile"
lessons="$build/demo/lessons"

# --- an X server and a quiet environment of our own ------------------------
display=""
for n in $(shuf -i 100-199); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
        display=":$n"
        break
    fi
done
[ -n "$display" ] || fail "no free display number"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    if xdpyinfo -display "$display" >/dev/null 2>&1; then break; fi
    sleep 0.1
done
xdpyinfo -display "$display" >/dev/null 2>&1 || fail "Xvfb did not start"

mkdir -p "$work/runtime" "$work/cache" "$work/tmp"
chmod 700 "$work/runtime"
export DISPLAY="$display" QT_QPA_PLATFORM=xcb
export PHONON_BACKEND=phonon_gstreamer PHONON_GST_AUDIOSINK=fake
export XDG_RUNTIME_DIR="$work/runtime" XDG_CACHE_HOME="$work/cache" TMPDIR="$work/tmp"
unset PHONON_GST_VIDEOMODE

# Settings of a student who has been here before: the demo lessons stored
# and trusted, Danish chosen, the codec check passed.
trusted="$work/trusted"
mkdir -p "$trusted/Kavelu"
cat >"$trusted/Kavelu/Kavelu.ini" <<EOF
[General]
has_xvid=true
language=danish
revision=8358

[paths]
1\\path=$lessons
1\\revision=8358
size=1
EOF

machine="$(nproc) cores, $(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo),"
machine="$machine $(free -g | awk '/Mem:/ { print $2 }') GiB"
echo "# machine: $machine; load average at start $(cut -d' ' -f1-3 /proc/loadavg)"

# --- start-up and memory against the bare Qt window ------------------------
# Each run: exec, then the X server's map of the window titled "Kavelu"
# that is a normal window (the menu; the verification dialog before it is a
# dialog), then the resident memory 3 s later.
start_run() { # name program
    XDG_CONFIG_HOME="$trusted" "$mapwait" --log --title Kavelu --normal --rss-after 3 \
        -- "$2" >"$work/start.out" 2>>"$log" || fail "$1 did not show its window"
    {
        echo "$1_map_ms $(values map_ms "$work/start.out")"
        echo "$1_rss_kib $(values rss_kib "$work/start.out")"
        # The verification dialog: when it was mapped and how long it stood.
        awk -v n="$1" '$1 == "event" && $4 == "other" && $3 == "map" && !m { m = $2 }
            $1 == "event" && $4 == "other" && $3 == "unmap" && m && !u { u = $2 }
            END { if (m) print n "_verify_map_ms", m; if (u) print n "_verify_ms", u - m
                  if (u) print n "_after_verify_ms", last - u }
            $1 == "map_ms" { last = $2 }' "$work/start.out"
    } >>"$work/start.txt"
}
echo "# start-up and memory ($runs pairs)" >&2
: >"$work/start.txt"
start_run warm "$bare"
start_run warm "$kavelu"
: >"$work/start.txt"
for _ in $(seq "$runs"); do
    start_run bare "$bare"
    start_run kavelu "$kavelu"
done
paste <(values kavelu_map_ms "$work/start.txt") <(values bare_map_ms "$work/start.txt") |
    awk '{ print $1 / $2 }' >"$work/startup_ratio"
paste <(values kavelu_rss_kib "$work/start.txt") <(values bare_rss_kib "$work/start.txt") |
    awk '{ print $1 / $2 }' >"$work/rss_ratio"
startup_ratio="$(median 3 <"$work/startup_ratio")"
rss_ratio="$(median 3 <"$work/rss_ratio")"
startup_kavelu_ms="$(values kavelu_map_ms "$work/start.txt" | median)"
startup_bare_ms="$(values bare_map_ms "$work/start.txt" | median)"
startup_verify_map_ms="$(values kavelu_verify_map_ms "$work/start.txt" | median)"
startup_verify_ms="$(values kavelu_verify_ms "$work/start.txt" | median)"
startup_menu_ms="$(values kavelu_after_verify_ms "$work/start.txt" | median)"
rss_kavelu_mib="$(values kavelu_rss_kib "$work/start.txt" | awk '{ print $1 / 1024 }' | median)"
rss_bare_mib="$(values bare_rss_kib "$work/start.txt" | awk '{ print $1 / 1024 }' | median)"

# --- first start: the walk, the drive scan, the language question ----------
# Windows in turn: the drive-scan dialog, the verification dialog, the
# question "English / Dansk...".
echo "# first start ($runs runs)" >&2
: >"$work/first.txt"
for i in $(seq 0 "$runs"); do
    rm -rf "$work/first"
    mkdir -p "$work/first"
    XDG_CONFIG_HOME="$work/first" "$mapwait" --log --title "English / Dansk..." \
        -- "$kavelu" >"$work/first.out" 2>>"$log" || fail "the first start asked no language"
    # The first run fills the caches of a fresh machine; it is not counted.
    [ "$i" -eq 0 ] && continue
    # Each dialog: its map and the first unmap after it.
    awk '$1 == "event" && $3 == "map" { map[++n] = $2; open = 1 }
        $1 == "event" && $3 == "unmap" && open { unmap[n] = $2; open = 0 }
        $1 == "map_ms" { q = $2 }
        END { print "first_ms", q
              print "to_scan_ms", map[1]; print "scan_ms", unmap[1] - map[1]
              print "verify_ms", unmap[2] - map[2]; print "to_question_ms", q - unmap[2] }' \
        "$work/first.out" >>"$work/first.txt"
done
first_start_s="$(values first_ms "$work/first.txt" | awk '{ print $1 / 1000 }' | median 3)"
first_to_scan_ms="$(values to_scan_ms "$work/first.txt" | median)"
first_scan_ms="$(values scan_ms "$work/first.txt" | median)"
first_verify_ms="$(values verify_ms "$work/first.txt" | median)"
first_to_question_ms="$(values to_question_ms "$work/first.txt" | median)"

# --- PronounceOne on large drill folders ------------------------------------
# Lessons folders whose pronounce/ holds n recordings (links to one WAV).
echo "# drill folders of 10 to 10,000 recordings" >&2
declare -A open_ms data_ms data_work
for n in 10 100 1000 10000; do
    "$driver" drill "$lessons/pronounce/alla.wav" "$work/drill-$n/pronounce" "$n" 2>>"$log" ||
        fail "could not make a drill folder"
    XDG_CONFIG_HOME="$trusted" "$driver" open "$lessons" "$work/drill-$n" "$runs" \
        >"$work/open-$n.out" 2>>"$log" || fail "PronounceOne on $n recordings failed"
    [ "$(values words "$work/open-$n.out")" = "$n" ] || fail "PronounceOne did not read $n words"
    open_ms[$n]="$(values median_open_ms "$work/open-$n.out")"
    data_ms[$n]="$(values median_data_ms "$work/open-$n.out")"
    # The work itself, counted in instructions (the same on a busy machine):
    # every reading of the drill's data in one run.
    if [ "$n" -ge 1000 ]; then
        XDG_CONFIG_HOME="$trusted" valgrind --tool=callgrind --callgrind-out-file="$work/cg-$n" \
            --toggle-collect='PronounceData::PronounceData*' \
            "$driver" open "$lessons" "$work/drill-$n" 1 >/dev/null 2>>"$log" ||
            fail "the instruction count on $n recordings failed"
        data_work[$n]="$(awk '$1 == "totals:" { print $2 }' "$work/cg-$n")"
    fi
    rm -rf "$work/drill-$n"
done
# Work that grows as n log n grows 13.3 times from 1000 to 10,000 items.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f\n", b / a }'; }
open_growth="$(ratio "${open_ms[1000]}" "${open_ms[10000]}")"
data_growth="$(ratio "${data_ms[1000]}" "${data_ms[10000]}")"
work_growth="$(ratio "${data_work[1000]}" "${data_work[10000]}")"

# --- the temporary video copy against dd and cp -----------------------------
echo "# the copy of a 512 MiB video ($runs rounds)" >&2
dd if=/dev/urandom of="$work/video.dat" bs=1M count=512 status=none
# On one processor, so that the copies are compared on the same one and
# neither is moved about by the other work of a shared machine.
taskset -c "$(($(nproc) - 1))" "$driver" copy "$work/video.dat" "$runs" >"$work/copy.out" \
    2>>"$log" || fail "the copy failed"
rm -f "$work/video.dat"
copy_vs_dd_ratio="$(values copy_vs_dd_ratio "$work/copy.out")"
copy_vs_cp_ratio="$(values copy_vs_cp_ratio "$work/copy.out")"
copy_mib_s="$(values median_stage_mib_s "$work/copy.out")"
dd_mib_s="$(values median_dd_mib_s "$work/copy.out")"
cp_mib_s="$(values median_cp_mib_s "$work/copy.out")"

# --- a lecture beside 100,000 folders of another account --------------------
# Another account may fill the shared temporary folder with entries named
# like this user's fresh copy folders. A lecture window opened with such a
# temporary folder, against one opened with an empty one, in turn.
echo "# a lecture, the temporary folder empty and with 100,000 foreign entries ($runs pairs)" >&2
crowd="$work/crowd"
mkdir -p "$crowd/empty" "$crowd/crowded"
"$driver" crowd "$crowd/crowded" 100000 2>>"$log" || fail "could not fill a temporary folder"
XDG_CONFIG_HOME="$trusted" "$driver" lecture "$lessons" "$runs" "$crowd/empty" "$crowd/crowded" \
    >"$work/lecture.out" 2>>"$log" || fail "the lecture windows failed"
rm -rf "$crowd"
lecture_open_ms="$(values median_empty_ms "$work/lecture.out")"
lecture_open_crowded_ms="$(values median_crowded_ms "$work/lecture.out")"
lecture_crowd_extra_ms="$(values median_extra_ms "$work/lecture.out")"

# --- 200 windows opened and closed ------------------------------------------
echo "# 200 windows of every kind ($runs runs)" >&2
: >"$work/windows.txt"
for _ in $(seq "$runs"); do
    XDG_CONFIG_HOME="$trusted" "$driver" windows "$lessons" 200 >"$work/windows.out" \
        2>>"$log" || fail "the window round failed"
    cat "$work/windows.out" >>"$work/windows.txt"
    rm -f "$work"/tmp/*.avi
done
rss_growth="$(values rss_growth_mib "$work/windows.txt" | median 2)"
heap_growth="$(values heap_growth_mib "$work/windows.txt" | median 2)"
windows_kept="$(values windows_kept "$work/windows.txt" | median 0)"
window_kinds="$(values kinds "$work/windows.txt" | head -n 1)"

# --- a hostile lessons folder at the limits -----------------------------------
# Each case is a copy of the demo lessons with one hostile file (or one set of
# pictures) put in by kavelu-bench-hostile, which makes it at the program's
# own limits (LessonFile::maxTextBytes, LessonFile::maxPicturePixels). A menu
# case starts the program itself: exec to the map of the menu (mapwait). A
# window case opens the window in the driver, from a menu on the copy: the
# call of the menu's slot (or of the window's give-up slot, for a box) to the
# map, then the longest stall of the event loop in the second after it.
# Every case gives the peak resident memory (VmHWM) and whether the window
# lies within the screen. A case still without its window after 30 s, or
# grown past 3 GiB, is stopped ("timeout", "flood") and not run again.
# The median of KAVELU_BENCH_HOSTILE_RUNS runs (3 unless set).
hostile_runs="${KAVELU_BENCH_HOSTILE_RUNS:-3}"
echo "# a hostile lessons folder at the limits ($hostile_runs runs a case)" >&2
hostile_figures="$work/hostile.figures"
hostile_rows="$work/hostile.rows"
: >"$hostile_figures"
: >"$hostile_rows"
rm -rf "$work/pristine"
cp -a "$lessons" "$work/pristine"
while read -r name where step; do
    folder="$work/case/lessons"
    rm -rf "$work/case"
    mkdir -p "$work/case/config/Kavelu"
    # Hard links: the maker writes each of its files anew.
    cp -al "$work/pristine" "$folder"
    "$hostile" make "$name" "$folder" 2>>"$log" || fail "could not make the case $name"
    language=danish
    [[ $name == catalogue-* ]] && language=english
    cat >"$work/case/config/Kavelu/Kavelu.ini" <<EOF
[General]
has_xvid=true
language=$language
revision=8358

[paths]
1\\path=$folder
1\\revision=8358
size=1
EOF
    : >"$work/case/runs"
    for _ in $(seq "$hostile_runs"); do
        if [ "$where" = menu ]; then
            XDG_CONFIG_HOME="$work/case/config" "$mapwait" --title Kavelu --normal --timeout 30 \
                --settle 1 --peak --geometry --max-rss 3072 -- "$kavelu" \
                >"$work/case/out" 2>>"$log" || true
        else
            # shellcheck disable=SC2086 # no step, no argument
            XDG_CONFIG_HOME="$work/case/config" "$hostile" open "$folder" "$where" $step \
                --observe 1000 --timeout 30 >"$work/case/out" 2>>"$log" || true
        fi
        # One line a run: how it ended, ms to the map, the stall after it,
        # the peak in MiB, whether it fits, its size.
        awk '$1 == "map_ms" { ms = $2 } $1 == "stall_ms" { stall = $2 }
            $1 == "peak_kib" { peak = $2 / 1024 } $1 == "screen" { sw = $2; sh = $3 }
            $1 == "size" { w = $2; h = $3; x = $4; y = $5; sized = 1 }
            $1 == "timeout" || $1 == "flood" || $1 == "ended" { stop = $1 }
            END { fits = !sized ? "-" : x >= 0 && y >= 0 && x + w <= sw && y + h <= sh ? "yes" : "no"
                  printf "%s %s %s %s %s %s\n", stop ? stop : "ok", ms == "" ? "-" : ms,
                      stall == "" ? 0 : stall, peak == "" ? "-" : peak, fits,
                      sized ? w "x" h : "-" }' "$work/case/out" >>"$work/case/runs"
        [ "$(tail -n 1 "$work/case/runs" | cut -d' ' -f1)" = ok ] || break
    done
    stop="$(awk '$1 != "ok" { print $1; exit }' "$work/case/runs")"
    # The time a student waits: to the map, and then the stall after it.
    ms="$(awk '$1 == "ok" { print $2 + $3 }' "$work/case/runs" | median 0)"
    peak="$(awk '$4 != "-" { print $4 }' "$work/case/runs" | median 0)"
    fits="$(awk '$5 != "yes" { f = $5 } END { print f ? f : "yes" }' "$work/case/runs")"
    size="$(tail -n 1 "$work/case/runs" | cut -d' ' -f6)"
    bound=2000
    [ "$where" = menu ] && bound=3000
    if [ -n "$stop" ]; then
        shown="$stop"
        verdict=missed
    else
        shown="$ms"
        verdict="$(awk -v m="$ms" -v p="$peak" -v b="$bound" -v f="$fits" \
            'BEGIN { print m < b && p < 400 && f == "yes" ? "met" : "missed" }')"
    fi
    {
        echo "hostile_${name}_ms $shown"
        echo "hostile_${name}_peak_mib $peak"
        echo "hostile_${name}_fits $fits"
    } >>"$hostile_figures"
    printf '%-38s %9s  %-18s %s\n' "  $name" "$shown" "< $bound ms" \
        "$verdict (peak $peak MiB, $size, fits: $fits)" >>"$hostile_rows"
done < <("$hostile" cases)
rm -rf "$work/case" "$work/pristine"

# --- the figures ------------------------------------------------------------
echo "# load average at end $(cut -d' ' -f1-3 /proc/loadavg)"
cat <<EOF
startup_ratio $startup_ratio
startup_kavelu_ms $startup_kavelu_ms
startup_bare_ms $startup_bare_ms
startup_verify_map_ms $startup_verify_map_ms
startup_verify_ms $startup_verify_ms
startup_menu_ms $startup_menu_ms
rss_ratio $rss_ratio
rss_kavelu_mib $rss_kavelu_mib
rss_bare_mib $rss_bare_mib
rss_growth_200_windows_mib $rss_growth
heap_growth_200_windows_mib $heap_growth
windows_kept_200 $windows_kept
open_10_folder_ms ${open_ms[10]}
open_100_folder_ms ${open_ms[100]}
open_1000_folder_ms ${open_ms[1000]}
open_10k_folder_ms ${open_ms[10000]}
open_growth_1000_to_10k $open_growth
data_10k_folder_ms ${data_ms[10000]}
data_growth_1000_to_10k $data_growth
data_work_growth_1000_to_10k $work_growth
copy_vs_dd_ratio $copy_vs_dd_ratio
copy_vs_cp_ratio $copy_vs_cp_ratio
copy_mib_s $copy_mib_s
dd_mib_s $dd_mib_s
cp_mib_s $cp_mib_s
lecture_open_ms $lecture_open_ms
lecture_open_100k_foreign_ms $lecture_open_crowded_ms
lecture_100k_foreign_extra_ms $lecture_crowd_extra_ms
first_start_s $first_start_s
first_start_to_scan_ms $first_to_scan_ms
first_start_scan_ms $first_scan_ms
first_start_verify_ms $first_verify_ms
first_start_to_question_ms $first_to_question_ms
EOF
cat "$hostile_figures"

verdict() { # value op goal
    awk -v v="$1" -v g="$3" -v op="$2" 'BEGIN {
        ok = (op == "<=") ? v <= g : (op == "<") ? v < g : v >= g
        print ok ? "met" : "missed" }'
}
echo
printf '%-38s %9s  %-18s %s\n' "benchmark (median of $runs)" value goal verdict
row() { printf '%-38s %9s  %-18s %s\n' "$@"; }
row "start-up, menu vs bare window" "$startup_ratio" "<= 1.25" \
    "$(verdict "$startup_ratio" "<=" 1.25) ($startup_kavelu_ms vs $startup_bare_ms ms)"
row "memory 3 s after the menu" "$rss_ratio" "<= 1.5" \
    "$(verdict "$rss_ratio" "<=" 1.5) ($rss_kavelu_mib vs $rss_bare_mib MiB)"
row "growth, 200 of $window_kinds kinds (MiB)" "$rss_growth" "< 5" \
    "$(verdict "$rss_growth" "<" 5) (windows kept: $windows_kept)"
row "PronounceOne, 10 recordings (ms)" "${open_ms[10]}" "< 100" "$(verdict "${open_ms[10]}" "<" 100)"
row "PronounceOne, 1000 recordings (ms)" "${open_ms[1000]}" "< 100" \
    "$(verdict "${open_ms[1000]}" "<" 100)"
row "PronounceOne, 10,000 recordings (ms)" "${open_ms[10000]}" "< 100" \
    "$(verdict "${open_ms[10000]}" "<" 100)"
row "  time, 1000 -> 10,000 recordings" "$open_growth" "<= 13.3 (n log n)" \
    "$(verdict "$open_growth" "<=" 13.3)"
row "  work reading them, 1000 -> 10,000" "$work_growth" "<= 13.3 (n log n)" \
    "$(verdict "$work_growth" "<=" 13.3) (instructions; time $data_growth)"
row "video copy vs dd bs=32768" "$copy_vs_dd_ratio" ">= 0.9" \
    "$(verdict "$copy_vs_dd_ratio" ">=" 0.9) ($copy_mib_s vs $dd_mib_s MiB/s)"
row "video copy vs cp" "$copy_vs_cp_ratio" "-" "($cp_mib_s MiB/s)"
row "lecture, 100,000 foreign entries (+ms)" "$lecture_crowd_extra_ms" "< 50" \
    "$(verdict "$lecture_crowd_extra_ms" "<" 50) ($lecture_open_crowded_ms vs $lecture_open_ms ms)"
row "first start to the question (s)" "$first_start_s" "-" \
    "start $first_to_scan_ms, scan $first_scan_ms, verify $first_verify_ms, question $first_to_question_ms ms"
echo "a hostile lessons folder at the limits (ms to the menu, window or box; median of $hostile_runs)"
cat "$hostile_rows"
