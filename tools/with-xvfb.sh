#!/bin/sh
# Runs a command with a private Xvfb display, so tests that need windows run on
# a machine without a desktop. The display number is picked from a free slot;
# the command finds the server's process id in PELANDRA_XVFB_PID. The screen
# is 1920 x 1080 x 24 unless PELANDRA_XVFB_SCREEN gives another (3840x2160x24).
# PELANDRA_XVFB_MONITORS splits it into monitors, as `xrandr --setmonitor`
# does ("1920x1080+0+0 1920x1080+1920+0"; the first takes the screen's
# output); the server then keeps them when its last client leaves.
set -eu

n=90
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done

monitors=${PELANDRA_XVFB_MONITORS:-}
keep=""
[ -n "$monitors" ] && keep="-noreset"
Xvfb ":$n" -screen 0 "${PELANDRA_XVFB_SCREEN:-1920x1080x24}" -nolisten tcp +extension MIT-SHM $keep \
    >/tmp/pelandra-xvfb-$n.log 2>&1 &
xvfb_pid=$!
trap 'kill $xvfb_pid 2>/dev/null || true' EXIT INT TERM

i=0
while [ ! -e "/tmp/.X11-unix/X$n" ]; do
    i=$((i + 1))
    if [ $i -gt 100 ]; then echo "Xvfb did not start" >&2; exit 1; fi
    sleep 0.1
done

# Each monitor as large in millimetres as it would be at 96 dots per inch.
output=screen
index=0
for monitor in $monitors; do
    index=$((index + 1))
    w=${monitor%%x*}
    rest=${monitor#*x}
    h=${rest%%+*}
    place=${rest#*+}
    DISPLAY=":$n" xrandr --setmonitor "pelandra-$index" "$w/$((w * 254 / 960))x$h/$((h * 254 / 960))+$place" $output >/dev/null
    output=none
done

DISPLAY=":$n" PELANDRA_XVFB_PID=$xvfb_pid "$@"
