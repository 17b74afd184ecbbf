#!/bin/sh
# The speed of a whole saver session, in interleaved rounds. Each round runs
# every row once, in the same order, each on a private Xvfb of its own (24
# bits, 20 hearts), measured for 10 seconds after a warm-up of 1 second:
#
#   session        the saver, /s, at 1920 x 1080
#   naive          the naive whole-screen saver on the same engine, 1920 x 1080
#   daemon         the saver as an XScreenSaver display mode in the window that
#                  Debian's xscreensaver daemon gives it (when installed)
#   preview        the display mode in a 565 x 317 window of another program,
#   preview-small  and in a 200 x 150 one, as a settings tool's preview area
#   session4k      the saver on a 3840 x 2160 screen, where it draws at scale 2,
#   naive4k        and the naive saver there
#   twomonitors    the saver on two monitors of 1920 x 1080 side by side (one X
#                  screen of 3840 x 1080 split with xrandr --setmonitor)
#   wine           pelandra.scr /s under Wine, when its script is there (below)
#
# Interleaving spreads what the shared machine does meanwhile over all rows
# alike. Each row's figures are the median over the rounds (the mean of the
# two middle ones for an even count), with the spread of the rounds
# [min-max] for program and server together. Then the figures against the
# goals: each line says met or NOT met.
#
# What one run measures (bench/session/session_measure.cpp, with the probe
# bench/session/frame_probe.cpp preloaded into the program):
# - processor time of the program and of its X server, as shares of one core:
#   the run time of all their threads, from /proc/PID/task/*/schedstat;
# - frames: the images sent between two event waits; their rate, the median
#   and 99th percentile of their intervals, allocations while making them;
# - peak resident memory (VmHWM) and the System V shared memory the program
#   holds: the segments mapped into it, read from /proc/PID/maps every 100 ms
#   from its start, each segment once; the peak, in MB and in frames of its
#   window (width x height x 4 bytes: the screen, the daemon's window, the
#   preview's window);
# - the frame wait's processor time. The probe reads the program thread's
#   processor clock (CLOCK_THREAD_CPUTIME_ID) at the calls it sees around
#   the wait: an X flush after a frame's last image, every entry into and
#   return from an event wait (select, pselect, poll, ppoll, epoll_wait,
#   nanosleep, clock_nanosleep, the X libraries' own polls for the server
#   excepted), every clock read (clock_gettime, gettimeofday) after a wait
#   returned and before the next image, and each frame's first image. The
#   wait counted runs from the first flush or event wait after a frame's last
#   image to the last clock read after the last event wait before the next
#   frame's first image: a frame loop reads the clock to see that the next
#   frame is due and then draws. So the count holds the toolkit's flushes,
#   its event and timer handling, the waits themselves (the kernel's time in
#   them too) and the loop's clock reads, and nothing of the drawing, which
#   reads no clock (a drawing that did would be counted up to its last read
#   before its first image: more, never less). What it leaves out: the few instructions of the loop
#   between the last image and the flush or wait (bounded by their wall time,
#   which is added for the "at most" figure), and those from the last clock
#   read to the first pixel drawn. Should a loop read no clock after its
#   wait, the count ends at the wait's return and the printout says how many
#   waits a clock read ended. Reading that clock is a system call (about
#   0.35 us here, not one of the clock calls the vDSO answers): the probe reads
#   it only at those few calls a frame (about eight), measures what one
#   reading costs when it starts, and the readings inside the counted spans
#   are taken out; the rest stay in the program's processor time (0.01 to
#   0.02 % of a core). Clock reads in a row make one record (a loop that
#   spins on the clock until its frame is due does not fill the log); each
#   read still takes a reading, and the record counts them.
#
# The Windows row. When bench/windows/wine_session.sh is executable, each
# round also runs it as row `wine`:
#
#   bench/windows/wine_session.sh WORK_DIR
#
# WORK_DIR is one folder for every round of a benchmark run, empty at the
# first: the script keeps there what it needs (its Wine prefix, made once and
# used again by the later rounds; logs, copies, the probe's log), and the
# benchmark deletes it at the end. The script gets PELANDRA_BENCH_SECONDS
# (measured seconds), PELANDRA_BENCH_WARM_UP (seconds before measuring),
# PELANDRA_BENCH_HEARTS, PELANDRA_BUILD_DIR (the Linux build, absolute) and
# PELANDRA_BENCH_ROUND (1-based, for information); it finds or builds the
# Windows build itself. It runs `pelandra.scr /s` under Wine on a private Xvfb
# of 1920 x 1080 x 24 with that many hearts, measures, ends what it started,
# and prints on standard output, beside any lines for people, exactly one line
#
#   RESULT wine program_cpu=P server_cpu=S wineserver_cpu=W total_cpu=T fps=F median_ms=M p99_ms=Q peak_rss_kb=K
#
# in pelandra-session-measure's key=value form, numbers in plain decimals:
# P the share of one core, in percent, of the pelandra.scr process (or of
# every process of the Wine prefix, the wineserver's included, when W is left
# out), S that of the private X server, W that of the wineserver (optional),
# T = P + S (+ W when given), F frames a second, M and Q the median and
# 99th-percentile frame intervals in milliseconds, K the program's peak resident memory in
# kilobytes (0 when unknown). Keys may come in any order; extra keys are
# ignored. It exits 0 when it measured; otherwise non-zero without a RESULT
# line, and the round goes on without the row. Its standard error is the
# benchmark's. The row is printed beside the Linux session of the same
# rounds (medians over rounds): frame rate and intervals against 50 frames a
# second (median 20 ms, p99 under 25 ms), and T against twice the Linux
# session's program and server together.
# A script that preloads the frame probe reads its log by the layout of
# bench/session/probe_log.h, which kProbeMagic names; the thread-clock
# readings are taken only with PELANDRA_PROBE_CPU=1.
#
#   tools/bench-session.sh [BUILD_DIR]      (default: build, or $PELANDRA_BUILD_DIR)
#
#   PELANDRA_BENCH_ROUNDS   rounds (default 5)
#   PELANDRA_BENCH_SECONDS  seconds measured in each run (default 10)
#   PELANDRA_BENCH_WARM_UP  seconds before measuring (default 1)
#   PELANDRA_BENCH_HEARTS   hearts (default 20)
#
# These are figures, not a test: nothing is asserted, and the exit status is
# 0 whenever every row could be measured in at least one round.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-${PELANDRA_BUILD_DIR:-$root/build}}
hearts=${PELANDRA_BENCH_HEARTS:-20}
rounds=${PELANDRA_BENCH_ROUNDS:-5}
seconds=${PELANDRA_BENCH_SECONDS:-10}
warm_up=${PELANDRA_BENCH_WARM_UP:-1}
tools="$build/bench/session"

# The session benchmark's programs are built with the project; a build whose
# bench/ folder does not add them gets them through the hook.
if [ ! -x "$tools/pelandra-session-measure" ] || [ ! -x "$build/bin/pelandra" ]; then
    if [ ! -f "$build/CMakeCache.txt" ]; then
        cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release
    fi
    if ! cmake --build "$build" --target help | grep -q pelandra-session-measure; then
        cmake -S "$root" -B "$build" -DCMAKE_PROJECT_INCLUDE="$root/bench/session/hook.cmake"
    fi
fi
cmake --build "$build" -j"$(nproc)" --target pelandra pelandra_frame_probe pelandra-naive-saver pelandra-session-measure \
    pelandra-bench-window >/dev/null
build=$(cd "$build" && pwd)
tools="$build/bench/session"
if ! grep -q '^CMAKE_BUILD_TYPE:STRING=Release$' "$build/CMakeCache.txt"; then
    echo "note: $build is not a release build; its figures say nothing about the release build" >&2
fi

# A program folder of its own, with both programs beside the settings file
# and the pictures, so that both read the same number of hearts.
work=$(mktemp -d /tmp/pelandra-bench-session.XXXXXX)
cleanup() {
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

mkdir -p "$work/program"
cp -R "$build/bin/orvanesoftware" "$work/program/"
cp "$build/bin/pelandra" "$tools/pelandra-naive-saver" "$work/program/"
# The daemon's run may be another user's: the programs must be theirs to read.
chmod 755 "$work"
chmod -R a+rX "$work/program"
cat >"$work/program/pelandra.ini" <<EOF
[settings]
scHeartAmt=$hearts

[applic]
appdisplay=1
appcurrent=0
appalert=5
EOF

# run NAME PROGRAM [ARGS...]: one program on a fresh X server (of $screen,
# with $monitors), so that the server's processor time is the one program's
# alone; its figures go to $out/NAME.out.
run() {
    name=$1
    shift
    PELANDRA_XVFB_SCREEN="$screen" PELANDRA_XVFB_MONITORS="$monitors" "$root/tools/with-xvfb.sh" sh -c 'exec "$0" --server-pid "$PELANDRA_XVFB_PID" "$@"' \
        "$tools/pelandra-session-measure" --name "$name" --probe "$tools/libpelandra_frame_probe.so" \
        --log "$out/$name.probe" --warm-up "$warm_up" --seconds "$seconds" \
        -- "$@" >"$out/$name.out"
}

# hack_run MODE NAME [ARGS...]: the saver as a display mode (bench/session/hack_run.sh).
hack_run() {
    TOOLS="$tools" WORK="$out" PROGRAM="$work/program/pelandra" HEARTS="$hearts" MEASURE_SECONDS="$seconds" \
        WARM_UP="$warm_up" "$root/tools/with-xvfb.sh" "$root/bench/session/hack_run.sh" "$@" >"$out/$2.out"
}

wine_script="$root/bench/windows/wine_session.sh"
# One folder for every round, so that a Wine prefix is made once.
wine_run() {
    mkdir -p "$work/wine"
    PELANDRA_BENCH_SECONDS="$seconds" PELANDRA_BENCH_WARM_UP="$warm_up" PELANDRA_BENCH_HEARTS="$hearts" \
        PELANDRA_BUILD_DIR="$build" PELANDRA_BENCH_ROUND="$round" "$wine_script" "$work/wine" >"$out/wine.out"
}

# row NAME: one run of the row, by its name.
row() {
    screen=1920x1080x24
    monitors=""
    case $1 in
    session) run session "$work/program/pelandra" /s ;;
    naive) run naive "$work/program/pelandra-naive-saver" ;;
    daemon) hack_run daemon daemon ;;
    preview) hack_run window preview 565 317 ;;
    preview-small) hack_run window preview-small 200 150 ;;
    session4k) screen=3840x2160x24 && run session4k "$work/program/pelandra" /s ;;
    naive4k) screen=3840x2160x24 && run naive4k "$work/program/pelandra-naive-saver" ;;
    twomonitors)
        screen=3840x1080x24
        monitors="1920x1080+0+0 1920x1080+1920+0"
        run twomonitors "$work/program/pelandra" /s
        ;;
    wine) wine_run ;;
    esac
}

rows="session naive"
if command -v xscreensaver >/dev/null 2>&1; then
    rows="$rows daemon"
else
    echo "xscreensaver is not installed: no run in the daemon's window" >&2
fi
rows="$rows preview preview-small session4k naive4k twomonitors"
if [ -x "$wine_script" ]; then
    rows="$rows wine"
else
    echo "bench/windows/wine_session.sh is absent: no Windows row" >&2
fi

echo "Session speed: $hearts hearts on Xvfb at 24 bits, $rounds interleaved rounds of $seconds s measured after $warm_up s"
echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
echo "rows: $rows"
started=$(date +%s)
: >"$work/results"
round=1
while [ "$round" -le "$rounds" ]; do
    out="$work/round$round"
    mkdir -p "$out"
    # The daemon's run may be another user's: its folders are made in here.
    chmod 755 "$out"
    for name in $rows; do
        if row "$name" && grep -q "^RESULT $name " "$out/$name.out"; then
            grep "^RESULT $name " "$out/$name.out" | head -n 1 | tee -a "$work/results" | awk -v round="$round" '{
                for (i = 3; i <= NF; ++i) { split($i, kv, "="); v[kv[1]] = kv[2] }
                printf "  round %d %-14s %6.2f frames/s, median %5.2f ms, p99 %5.2f ms, CPU %5.2f + %5.2f = %5.2f %%\n",
                    round, $2, v["fps"], v["median_ms"], v["p99_ms"], v["program_cpu"], v["server_cpu"], v["total_cpu"]
            }'
        else
            echo "  round $round $name: could not be measured; see below" >&2
            cat "$out/$name.out" >&2 2>/dev/null || true
        fi
        rm -f "$out/$name.probe"
    done
    round=$((round + 1))
done
echo "($(($(date +%s) - started)) s for $rounds rounds)"

awk -f "$root/bench/session/rounds.awk" "$work/results" >"$work/medians"
missing=""
for name in $rows; do
    grep -q "^MEDIAN $name " "$work/medians" || missing="$missing $name"
done

# One full printout of the first round's session, for the figures that the
# tables leave out (images per frame, the time making a frame, the frame
# wait's parts).
if [ -f "$work/round1/session.out" ]; then
    echo
    echo "The first round's session in full:"
    sed 's/^/  /' "$work/round1/session.out"
fi

awk -v total="$rounds" '
    { for (i = 3; i <= NF; ++i) { split($i, kv, "="); v[$2, kv[1]] = kv[2] }; got[$2] = 1; rounds[$2] = v[$2, "rounds"] }
    END {
        label["session"] = "/s full screen, 1920 x 1080"
        label["naive"] = "naive saver, 1920 x 1080"
        label["daemon"] = "--root in the daemon window, 1920 x 1080"
        label["preview"] = "--root in a 565 x 317 preview window"
        label["preview-small"] = "--root in a 200 x 150 preview window"
        label["session4k"] = "/s at 3840 x 2160, scale 2"
        label["naive4k"] = "naive saver at 3840 x 2160"
        label["twomonitors"] = "/s on two monitors of 1920 x 1080"
        label["wine"] = "pelandra.scr /s under Wine, 1920 x 1080"
        # The window of each row, whose frames (width x height x 4 bytes) the
        # shared memory is weighed in.
        size["session"] = "1920 1080"; size["naive"] = "1920 1080"; size["daemon"] = "1920 1080"
        size["preview"] = "565 317"; size["preview-small"] = "200 150"; size["session4k"] = "3840 2160"
        size["naive4k"] = "3840 2160"; size["twomonitors"] = "3840 1080"
        split("session naive daemon preview preview-small session4k naive4k twomonitors wine", order, " ")
        printf "\nMedians over the rounds (CPU as a percentage of one core; [min-max] of the rounds; wait: the frame wait):\n"
        printf "  %-42s %7s %7s %22s %8s %7s %7s %7s %8s %s\n", "", "program", "server", "together [min-max]", "frames/s", "median", "p99", "wait", "peak MB", "  shm MB (frames)"
        for (i = 1; i <= 9; ++i) {
            r = order[i]
            if (!(r in got)) continue
            shm = ""
            if ((r, "shm_peak_kb") in v) {
                shm = sprintf("%8.1f", v[r, "shm_peak_kb"] / 1024)
                if (r in size) { split(size[r], wh, " "); shm = shm sprintf(" (%.2f)", v[r, "shm_peak_kb"] * 1024 / (wh[1] * wh[2] * 4)) }
            }
            if (rounds[r] < total) shm = shm sprintf("  (%d of %d rounds)", rounds[r], total)
            wait = ((r, "wait_cpu") in v) ? sprintf("%6.3f%%", v[r, "wait_cpu"]) : "      -"
            printf "  %-42s %6.2f%% %6.2f%% %7.2f%% [%5.2f-%5.2f] %8.2f %5.2fms %5.2fms %7s %8.1f %s\n", label[r], v[r, "program_cpu"], v[r, "server_cpu"], v[r, "total_cpu"], v[r, "total_cpu_min"], v[r, "total_cpu_max"], v[r, "fps"], v[r, "median_ms"], v[r, "p99_ms"], wait, v[r, "peak_rss_kb"] / 1024, shm
        }
        if (("wine", "wineserver_cpu") in v)
            printf "  (the Wine row: together also holds the wineserver, %.2f %%)\n", v["wine", "wineserver_cpu"]
        else if ("wine" in got)
            printf "  (the Wine row: program is every process of the Wine prefix, the wineserver among them)\n"
        if (("naive", "total_cpu") in v && v["session", "total_cpu"] > 0)
            printf "  naive CPU / session CPU at 1920 x 1080: %.2f (information)\n", v["naive", "total_cpu"] / v["session", "total_cpu"]
        if (("naive4k", "total_cpu") in v && v["session4k", "total_cpu"] > 0)
            printf "  naive CPU / session CPU at 3840 x 2160: %.2f (information)\n", v["naive4k", "total_cpu"] / v["session4k", "total_cpu"]
        if (("twomonitors", "total_cpu") in v && v["session", "total_cpu"] > 0)
            printf "  two monitors / one monitor CPU: %.2f (information)\n", v["twomonitors", "total_cpu"] / v["session", "total_cpu"]
    }' "$work/medians"

awk '
    function verdict(ok) { return ok ? "met" : "NOT met" }
    function line(figure, target, ok) { printf "  %-58s %-46s %s\n", figure, target, verdict(ok) }
    { for (i = 3; i <= NF; ++i) { split($i, kv, "="); v[$2, kv[1]] = kv[2] }; got[$2] = 1 }
    END {
        printf "\nAgainst the goals (medians over the rounds):\n"
        if ("session" in got) {
            s = "session"
            line(sprintf("/s 1920 x 1080: CPU %.2f %% [%.2f-%.2f]", v[s, "total_cpu"], v[s, "total_cpu_min"], v[s, "total_cpu_max"]), "(at most 2.2 %, program and server)", v[s, "total_cpu"] <= 2.2)
            line(sprintf("/s 1920 x 1080: CPU %.2f %%", v[s, "total_cpu"]), "(the first target: at most 6 %)", v[s, "total_cpu"] <= 6)
            line(sprintf("allocations per frame %.2f (per whole cycle %.2f)", v[s, "alloc_per_frame"], v[s, "cycle_alloc_per_frame"]), "(0 while making frames)", v[s, "alloc_per_frame"] == 0)
            line(sprintf("frame rate %.2f frames/s", v[s, "fps"]), "(50, within 1 %)", v[s, "fps"] >= 49.5 && v[s, "fps"] <= 50.5)
            line(sprintf("median interval %.2f ms", v[s, "median_ms"]), "(20 ms, within 0.5 ms)", v[s, "median_ms"] >= 19.5 && v[s, "median_ms"] <= 20.5)
            line(sprintf("p99 interval %.2f ms", v[s, "p99_ms"]), "(under 25 ms)", v[s, "p99_ms"] < 25)
            line(sprintf("frame wait %.3f %% (at most %.3f %%)", v[s, "wait_cpu"], v[s, "wait_cpu_bound"]), "(at most 0.1 % of a core, the bound counted)", v[s, "wait_cpu_bound"] <= 0.1)
            if (v[s, "wait_marked"] < 1)
                printf "    only %.0f %% of the waits were ended by a clock read: the rest count to the return of the event wait\n", v[s, "wait_marked"] * 100
        }
        # The window of each mode, whose frames the shared memory is weighed in.
        size["session"] = "1920 1080"; size["daemon"] = "1920 1080"; size["preview"] = "565 317"
        size["preview-small"] = "200 150"; size["session4k"] = "3840 2160"; size["twomonitors"] = "3840 1080"
        name["session"] = "/s full screen"; name["daemon"] = "daemon window"; name["preview"] = "565 x 317 preview"
        name["preview-small"] = "200 x 150 preview"; name["session4k"] = "/s at 3840 x 2160"; name["twomonitors"] = "two monitors"
        split("session daemon preview preview-small session4k twomonitors", modes, " ")
        for (i = 1; i <= 6; ++i) {
            r = modes[i]
            if (!(r in got) || !((r, "shm_peak_kb") in v)) continue
            split(size[r], wh, " ")
            frame = wh[1] * wh[2] * 4
            held = v[r, "shm_peak_kb"] * 1024
            line(sprintf("shared memory, %s: %.1f MB, %.2f frames", name[r], held / 1048576, held / frame), sprintf("(at most 2 frames, %.1f MB)", 2 * frame / 1048576), held <= 2 * frame)
        }
        if ("session4k" in got)
            printf "  %-58s %s\n", sprintf("peak resident at 3840 x 2160, scale 2: %.1f MB", v["session4k", "peak_rss_kb"] / 1024), "(reported)"
        if ("preview" in got)
            line(sprintf("565 x 317 preview: CPU %.2f %% [%.2f-%.2f]", v["preview", "total_cpu"], v["preview", "total_cpu_min"], v["preview", "total_cpu_max"]), "(at most 1.2 %)", v["preview", "total_cpu"] <= 1.2)
        if ("preview-small" in got)
            line(sprintf("200 x 150 preview: CPU %.2f %% [%.2f-%.2f]", v["preview-small", "total_cpu"], v["preview-small", "total_cpu_min"], v["preview-small", "total_cpu_max"]), "(at most 1 %)", v["preview-small", "total_cpu"] <= 1)
        if ("wine" in got) {
            w = "wine"
            printf "  pelandra.scr /s under Wine: %.2f frames/s, median %.2f ms, p99 %.2f ms; CPU %.2f %% [%.2f-%.2f]\n", v[w, "fps"], v[w, "median_ms"], v[w, "p99_ms"], v[w, "total_cpu"], v[w, "total_cpu_min"], v[w, "total_cpu_max"]
            line(sprintf("  Wine frame rate %.2f frames/s", v[w, "fps"]), "(50, within 1 %)", v[w, "fps"] >= 49.5 && v[w, "fps"] <= 50.5)
            line(sprintf("  Wine median interval %.2f ms", v[w, "median_ms"]), "(20 ms, within 0.5 ms)", v[w, "median_ms"] >= 19.5 && v[w, "median_ms"] <= 20.5)
            line(sprintf("  Wine p99 interval %.2f ms", v[w, "p99_ms"]), "(under 25 ms)", v[w, "p99_ms"] < 25)
            if ("session" in got)
                line(sprintf("  Wine CPU %.2f %% against 2 x %.2f %%", v[w, "total_cpu"], v["session", "total_cpu"]), "(at most twice the Linux session, same run)", v[w, "total_cpu"] <= 2 * v["session", "total_cpu"])
        } else {
            printf "  pelandra.scr /s under Wine: not measured in this run\n"
        }
    }' "$work/medians"

if [ -n "$missing" ]; then
    echo "not measured in any round:$missing" >&2
    exit 1
fi
