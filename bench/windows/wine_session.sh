#!/bin/sh
# The speed of a full-screen session of the Windows build under Wine:
# pelandra.scr /s in a private Wine prefix on a private Xvfb of 1920 x 1080 at
# 24 bits, with PELANDRA_BENCH_HEARTS hearts (20), measured for
# PELANDRA_BENCH_SECONDS (10) after a warm-up of PELANDRA_BENCH_WARM_UP (1)
# seconds. It prints one line:
#
#   RESULT wine program_cpu=<%> server_cpu=<%> total_cpu=<%> fps=<f> median_ms=<ms> p99_ms=<ms> peak_rss_kb=<kB>
#
# program_cpu is the processor time of every process of the prefix (the
# program, the wineserver and Wine's own services), server_cpu that of the X
# server, both as a share of one core (user plus system time, from /proc).
# The frames are seen from outside the program: the session benchmark's
# probe (bench/session/frame_probe.cpp) is preloaded into the program's
# process, where it records each image that Wine's X11 driver sends to the
# server; the images of one frame leave together when the program waits, so
# a pause between two images marks the start of a frame. peak_rss_kb is the
# program process's peak resident memory.
#
#   bench/windows/wine_session.sh WORK_DIR [BUILD_WINDOWS_DIR]   (default: build-windows)
#
# WORK_DIR keeps the prefix, which is made on the first run and used again
# after, and the last run's program folder and probe log.
set -eu

root=$(cd "$(dirname "$0")/../.." && pwd)

if [ "${1:-}" = "--on-display" ]; then
    shift
    work=$1
    program=$2
    probe=$3
    seconds=$4
    warm_up=$5
    export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    trap '"$root/tools/wine/end-prefix.sh" "$WINEPREFIX" >/dev/null 2>&1 || true' EXIT
    # The server and Wine's services on this display start before the
    # session, so that their start-up is not measured and the probe goes into
    # the program's process alone.
    wineserver -p
    wine cmd.exe /c exit 0 >/dev/null 2>&1 || true
    cd "$program"
    # /usr/bin/wine and Wine's loader exec one another: the process id stays
    # the program's.
    LD_PRELOAD="$probe" PELANDRA_PROBE_LOG="$work/wine.probe" wine "$program/pelandra.scr" /s >"$work/wine.out" 2>&1 &
    session=$!
    python3 - "$WINEPREFIX" "$PELANDRA_XVFB_PID" "$session" "$work/wine.probe" "$seconds" "$warm_up" <<'EOF'
import os
import struct
import sys
import time

prefix, server, session, log, seconds, warm_up = sys.argv[1:]
server, session = int(server), int(session)
seconds, warm_up = float(seconds), float(warm_up)
tick = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    try:
        with open(f"/proc/{pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / tick
    except OSError:
        return None


def prefix_processes():
    mark = f"WINEPREFIX={prefix}".encode()
    found = []
    for name in os.listdir("/proc"):
        if not name.isdigit() or int(name) == os.getpid():
            continue
        try:
            with open(f"/proc/{name}/environ", "rb") as environ:
                if mark in environ.read().split(b"\0"):
                    found.append(int(name))
        except OSError:
            pass
    return found


def prefix_cpu():
    # The processes of the prefix that run at the moment; the shell that
    # started them carries the variable too but sleeps.
    return {pid: cpu for pid in prefix_processes() if (cpu := cpu_seconds(pid)) is not None}


def fail(text):
    print(f"wine_session: {text}", file=sys.stderr)
    sys.exit(1)


time.sleep(warm_up)
if cpu_seconds(session) is None:
    fail("the session ended before it could be measured")
program_before, server_before = prefix_cpu(), cpu_seconds(server)
start = time.monotonic_ns()
time.sleep(seconds)
program_after, server_after = prefix_cpu(), cpu_seconds(server)
end = time.monotonic_ns()
if session not in program_after:
    fail("the session ended during the measure")
with open(f"/proc/{session}/status") as status:
    peak_kb = next(int(line.split()[1]) for line in status if line.startswith("VmHWM:"))
wall = (end - start) / 1e9
# A process of the prefix that started during the measure counts from 0.
program_cpu = sum(cpu - program_before.get(pid, 0.0) for pid, cpu in program_after.items()) / wall * 100
server_cpu = (server_after - server_before) / wall * 100

# The probe's log (bench/session/probe_log.h): a header of six 64-bit words,
# then records of time, two counts, event, detail, processor time and end.
header = struct.Struct("<QQQQQQ")
record = struct.Struct("<QQQIIQQ")
with open(log, "rb") as probe_log:
    magic, count = header.unpack(probe_log.read(header.size))[:2]
    if magic != 0x32424F5250444C50:
        fail("the probe left no log in the program")
    data = probe_log.read(min(count, 1 << 20) * record.size)
puts = [fields[0] for fields in record.iter_unpack(data) if fields[3] in (1, 2) and start <= fields[0] < end]
# Wine sends a frame's images when the program waits: one frame's images
# follow one another within a few milliseconds, and the next frame's come a
# frame period later.
frame_gap = 5_000_000
frames = [t for i, t in enumerate(puts) if i == 0 or t - puts[i - 1] > frame_gap]
if len(frames) < 2:
    fail(f"{len(frames)} frames seen in {wall:.1f} s")
intervals = sorted((b - a) / 1e6 for a, b in zip(frames, frames[1:]))


def rank(share):
    return intervals[max(0, min(len(intervals) - 1, -(-len(intervals) * share // 100) - 1))]


fps = (len(frames) - 1) / ((frames[-1] - frames[0]) / 1e9)
print(f"RESULT wine program_cpu={program_cpu:.3f} server_cpu={server_cpu:.3f} total_cpu={program_cpu + server_cpu:.3f} "
      f"fps={fps:.3f} median_ms={rank(50):.3f} p99_ms={rank(99):.3f} peak_rss_kb={peak_kb}")
EOF
    exit 0
fi

[ $# -ge 1 ] || { echo "usage: $0 WORK_DIR [BUILD_WINDOWS_DIR]" >&2; exit 2; }
mkdir -p "$1"
work=$(cd "$1" && pwd)
build=$(cd "${2:-$root/build-windows}" && pwd)
hearts=${PELANDRA_BENCH_HEARTS:-20}
seconds=${PELANDRA_BENCH_SECONDS:-10}
warm_up=${PELANDRA_BENCH_WARM_UP:-1}
[ -f "$build/bin/pelandra.scr" ] || { echo "wine_session: no $build/bin/pelandra.scr (make windows)" >&2; exit 1; }

# The probe, built for this machine from the session benchmark's source.
probe="$work/libpelandra_frame_probe.so"
if [ ! -f "$probe" ] || [ "$root/bench/session/frame_probe.cpp" -nt "$probe" ]; then
    g++ -std=c++20 -O2 -shared -fPIC -I"$root" "$root/bench/session/frame_probe.cpp" -o "$probe" -ldl
fi

"$root/tools/wine/prefix.sh" "$work/prefix"

# The program folder: the program, its pictures and a settings file of the
# benchmark's.
program="$work/program"
rm -rf "$program"
mkdir -p "$program"
cp "$build/bin/pelandra.scr" "$program/"
cp -R "$build/bin/orvanesoftware" "$program/"
printf '[settings]\r\nscHeartAmt=%s\r\n\r\n[applic]\r\nappdisplay=1\r\nappcurrent=0\r\nappalert=5\r\n' "$hearts" \
    >"$program/pelandra.ini"
rm -f "$work/wine.probe"

PELANDRA_XVFB_SCREEN=1920x1080x24 PELANDRA_XVFB_MONITORS="" "$root/tools/with-xvfb.sh" \
    "$root/bench/windows/wine_session.sh" --on-display "$work" "$program" "$probe" "$seconds" "$warm_up"
