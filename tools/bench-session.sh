#!/bin/sh
# The speed of a whole saver session. It runs the real saver, then the naive
# whole-screen saver built on the same engine, each on a private Xvfb of
# 1920 x 1080 at 24 bits with 20 hearts, and measures each for 10 seconds
# after a warm-up of 1 second: frame rate and frame-interval spread (from a
# probe preloaded into the program) and the processor time of the program and
# of its X server (user plus system, from /proc). It ends with the saver's
# figures against the targets and its processor time against the naive one's.
#
# Then it measures the saver as an XScreenSaver display mode in the same way:
# in the window that Debian's xscreensaver daemon gives it at 1920 x 1080
# (when the daemon is installed), and in windows of 565 x 317 and 200 x 150
# of another program, as the settings tool's preview area is, and sets their processor
# time beside the full-screen session's.
#
# Then the saver and the naive saver on a 3840 x 2160 screen, where the
# saver draws at scale 2, with the processor time and the peak resident
# memory of each.
#
# Last, the saver on two monitors of 1920 x 1080 side by side (one X screen
# of 3840 x 1080 split in two with xrandr --setmonitor), a whole scene on
# each, beside the one-monitor session.
#
# The Windows row. When bench/windows/wine_session.sh is executable, each
# round also runs it as row `wine`:
#
#   bench/windows/wine_session.sh WORK_DIR
#
# WORK_DIR is an empty folder of the round's own (logs, copies, probe files;
# the benchmark deletes it at the end). The script gets PELANDRA_BENCH_SECONDS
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
# P the share of one core, in percent, of the pelandra.scr process, S that of
# the private X server, W that of the wineserver (0 when not measured),
# T = P + S + W, F frames a second, M and Q the median and 99th-percentile
# frame intervals in milliseconds, K the program's peak resident memory in
# kilobytes (0 when unknown). Keys may come in any order; extra keys are
# ignored. It exits 0 when it measured; otherwise non-zero without a RESULT
# line, and the round goes on without the row. Its standard error is the
# benchmark's. The row is printed beside the Linux session of the same
# rounds (medians over rounds): frame rate and intervals against 50 frames a
# second (median 20 ms, p99 under 25 ms), and T against twice the Linux
# session's program and server together.
#
#   tools/bench-session.sh [BUILD_DIR]      (default: build, or $PELANDRA_BUILD_DIR)
#
# These are figures, not a test: nothing is asserted, and the exit status is
# 0 whenever both runs could be measured.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-${PELANDRA_BUILD_DIR:-$root/build}}
hearts=${PELANDRA_BENCH_HEARTS:-20}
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
# 1920 x 1080 x 24 unless set), so that the server's processor time is the
# one program's alone.
screen=1920x1080x24
monitors=""
run() {
    name=$1
    shift
    PELANDRA_XVFB_SCREEN="$screen" PELANDRA_XVFB_MONITORS="$monitors" "$root/tools/with-xvfb.sh" sh -c 'exec "$0" --server-pid "$PELANDRA_XVFB_PID" "$@"' \
        "$tools/pelandra-session-measure" --name "$name" --probe "$tools/libpelandra_frame_probe.so" \
        --log "$work/$name.probe" --warm-up "$warm_up" --seconds "$seconds" \
        -- "$@" | tee "$work/$name.out"
    if ! grep -q '^RESULT' "$work/$name.out"; then
        echo "the $name run could not be measured" >&2
        exit 1
    fi
}

echo "Session speed: $hearts hearts at 1920 x 1080 x 24 on Xvfb, $seconds s measured after $warm_up s"
echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
echo
run session "$work/program/pelandra" /s
echo
run naive "$work/program/pelandra-naive-saver"
echo

# hack_run MODE NAME [ARGS...]: the saver as a display mode (bench/session/hack_run.sh).
hack_run() {
    name=$2
    TOOLS="$tools" WORK="$work" PROGRAM="$work/program/pelandra" HEARTS="$hearts" MEASURE_SECONDS="$seconds" \
        WARM_UP="$warm_up" "$root/tools/with-xvfb.sh" "$root/bench/session/hack_run.sh" "$@" | tee "$work/$name.out"
    if ! grep -q '^RESULT' "$work/$name.out"; then
        echo "the $name run could not be measured" >&2
        exit 1
    fi
}

if command -v xscreensaver >/dev/null 2>&1; then
    hack_run daemon daemon
else
    echo "xscreensaver is not installed: no run in the daemon's window" >&2
fi
echo
hack_run window preview 565 317
echo
hack_run window preview-small 200 150
echo

screen=3840x2160x24
run session4k "$work/program/pelandra" /s
echo
run naive4k "$work/program/pelandra-naive-saver"
echo
screen=3840x1080x24
monitors="1920x1080+0+0 1920x1080+1920+0"
run twomonitors "$work/program/pelandra" /s
echo
screen=1920x1080x24
monitors=""

grep -h '^RESULT' "$work/session.out" "$work/naive.out" | awk '
    {
        for (i = 3; i <= NF; ++i) { split($i, kv, "="); v[$2, kv[1]] = kv[2] }
    }
    END {
        s = v["session", "total_cpu"]; n = v["naive", "total_cpu"]
        printf "Against the targets (session):\n"
        f = v["session", "fps"]; m = v["session", "median_ms"]
        printf "  %-34s %s, %.1f %% %s\n", sprintf("frame rate %.2f frames/s", f), "(target 50)", (f < 50 ? 50 - f : f - 50) * 2, (f < 50 ? "slow" : "fast")
        # The tick count that paces the frames moves in whole milliseconds.
        printf "  %-34s %s: %s\n", sprintf("median interval %.2f ms", m), "(target 20 ms, to the 1 ms tick)", (m >= 19.5 && m <= 20.5 ? "met" : "NOT met")
        printf "  %-34s %s: %s\n", sprintf("p99 interval %.2f ms", v["session", "p99_ms"]), "(target under 25 ms)", (v["session", "p99_ms"] < 25 ? "met" : "NOT met")
        printf "  %-34s %s: %s\n", sprintf("CPU %.2f %% of one core", s), "(target at most 6 %)", (s <= 6 ? "met" : "NOT met")
        if (s > 0) {
            printf "  %-34s %s: %s\n", sprintf("naive CPU / session CPU %.2f", n / s), "(target at least 4)", (n / s >= 4 ? "met" : "NOT met")
        } else {
            printf "  the session used no measurable CPU time (naive %.2f %%)\n", n
        }
        printf "  allocations while making frames: %d, %d of them inside the X library (naive: %d, %d)\n", v["session", "work_allocations"], v["session", "library_allocations"], v["naive", "work_allocations"], v["naive", "library_allocations"]
    }'

grep -h '^RESULT' "$work/session.out" "$work/daemon.out" "$work/preview.out" "$work/preview-small.out" 2>/dev/null | awk '
    {
        for (i = 3; i <= NF; ++i) { split($i, kv, "="); v[$2, kv[1]] = kv[2] }
        runs[++n] = $2
    }
    END {
        printf "\nThe display mode beside the full-screen session (CPU as a percentage of one core):\n"
        printf "  %-44s %8s %8s %9s %8s\n", "", "program", "server", "together", "frames/s"
        label["session"] = "/s full screen, 1920 x 1080"
        label["daemon"] = "--root in the daemon window, 1920 x 1080"
        label["preview"] = "--root in a 565 x 317 preview window"
        label["preview-small"] = "--root in a 200 x 150 preview window"
        for (i = 1; i <= n; ++i) {
            r = runs[i]
            printf "  %-44s %7.2f%% %7.2f%% %8.2f%% %8.2f\n", label[r], v[r, "program_cpu"], v[r, "server_cpu"], v[r, "total_cpu"], v[r, "fps"]
        }
    }'

# memory_table TITLE RUN=LABEL... -- OUTPUT...: the runs' processor time,
# frame rate and peak resident memory, one row each, in the order found.
memory_table() {
    title=$1
    shift
    labels=""
    while [ "$1" != "--" ]; do
        labels="$labels$1;"
        shift
    done
    shift
    grep -h '^RESULT' "$@" 2>/dev/null | awk -v title="$title" -v labels="$labels" '
        BEGIN {
            count = split(labels, pairs, ";")
            for (i = 1; i <= count; ++i) {
                if (pairs[i] == "") continue
                at = index(pairs[i], "=")
                label[substr(pairs[i], 1, at - 1)] = substr(pairs[i], at + 1)
            }
        }
        {
            for (i = 3; i <= NF; ++i) { split($i, kv, "="); v[$2, kv[1]] = kv[2] }
            runs[++n] = $2
        }
        END {
            printf "\n%s\n", title
            printf "  %-44s %8s %8s %9s %8s %9s\n", "", "program", "server", "together", "frames/s", "peak MB"
            for (i = 1; i <= n; ++i) {
                r = runs[i]
                printf "  %-44s %7.2f%% %7.2f%% %8.2f%% %8.2f %9.1f\n", label[r], v[r, "program_cpu"], v[r, "server_cpu"], v[r, "total_cpu"], v[r, "fps"], v[r, "peak_rss_kb"] / 1024
            }
        }'
}

memory_table "Full HD beside 4K (CPU as a percentage of one core; peak resident memory of the program):" \
    "session=/s at 1920 x 1080, scale 1" "naive=naive saver at 1920 x 1080" \
    "session4k=/s at 3840 x 2160, scale 2" "naive4k=naive saver at 3840 x 2160" -- \
    "$work/session.out" "$work/naive.out" "$work/session4k.out" "$work/naive4k.out"
grep -h '^RESULT' "$work/session4k.out" "$work/naive4k.out" 2>/dev/null | awk '
    { for (i = 3; i <= NF; ++i) { split($i, kv, "="); v[$2, kv[1]] = kv[2] } }
    END {
        if (v["session4k", "total_cpu"] > 0)
            printf "  naive CPU / session CPU at 3840 x 2160: %.2f\n", v["naive4k", "total_cpu"] / v["session4k", "total_cpu"]
    }'

memory_table "One monitor beside two (CPU as a percentage of one core; peak resident memory of the program):" \
    "session=/s on one monitor of 1920 x 1080" "twomonitors=/s on two monitors of 1920 x 1080" -- \
    "$work/session.out" "$work/twomonitors.out"
