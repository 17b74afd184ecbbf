#!/bin/sh
# One measured run of the saver as an XScreenSaver display mode, on the X
# server that tools/with-xvfb.sh started for it (PELANDRA_XVFB_PID):
#
#   hack_run.sh window NAME WIDTH HEIGHT   in a window of another program of
#                                          that size, as the settings tool's
#                                          preview area is one
#   hack_run.sh daemon NAME                in the window that Debian's
#                                          xscreensaver daemon gives it when
#                                          it blanks the screen
#
# tools/bench-session.sh runs it and sets TOOLS (the benchmark's programs),
# WORK (the run's folder), PROGRAM (the saver), HEARTS, MEASURE_SECONDS and WARM_UP.
# The figures are those of pelandra-session-measure.
set -eu

mode=$1
name=$2
shift 2

measure() {
    log=$1
    shift
    "$TOOLS/pelandra-session-measure" --name "$name" --probe "$TOOLS/libpelandra_frame_probe.so" --log "$log" \
        --server-pid "$PELANDRA_XVFB_PID" --warm-up "$WARM_UP" --seconds "$MEASURE_SECONDS" "$@"
}

wait_for() {
    i=0
    until eval "$1"; do
        i=$((i + 1))
        if [ $i -gt 400 ]; then
            echo "$2" >&2
            exit 1
        fi
        sleep 0.05
    done
}

case $mode in
window)
    "$TOOLS/pelandra-bench-window" "$1" "$2" >"$WORK/$name.window" &
    helper=$!
    trap 'kill $helper 2>/dev/null || true' EXIT
    wait_for '[ -s "$WORK/$name.window" ]' "the window for the $name run did not come"
    measure "$WORK/$name.probe" -- /usr/bin/env XSCREENSAVER_WINDOW="$(cat "$WORK/$name.window")" \
        "$PROGRAM" --root --hearts "$HEARTS"
    ;;
daemon)
    # The daemon refuses to start display modes for the administrator: run
    # as root, it runs as nobody, and what it uses must be theirs to read.
    home="$WORK/$name-home"
    probes="$WORK/$name-probes"
    mkdir -p "$home" "$probes"
    as_user=""
    if [ "$(id -u)" -eq 0 ]; then
        as_user="setpriv --reuid=nobody --regid=nogroup --clear-groups"
        chown nobody:nogroup "$home" "$probes"
    fi
    cat >"$home/.xscreensaver" <<EOF
mode:		one
selected:	0
lock:		False
fade:		False
unfade:		False
splash:		False
timeout:	1:00:00
cycle:		0:00:00
dpmsEnabled:	False
grabDesktopImages:	False
programs:	env LD_PRELOAD=$TOOLS/libpelandra_frame_probe.so PELANDRA_PROBE_LOG=$probes/probe PELANDRA_PROBE_CPU=1 $PROGRAM --root --hearts $HEARTS \\n
EOF
    if [ -n "$as_user" ]; then chown nobody:nogroup "$home/.xscreensaver"; fi
    daemon_command() {
        env -i PATH=/usr/bin:/bin DISPLAY="$DISPLAY" HOME="$home" $as_user xscreensaver-command "$@" >/dev/null 2>&1
    }
    env -i PATH=/usr/bin:/bin DISPLAY="$DISPLAY" HOME="$home" $as_user xscreensaver --no-splash --verbose \
        >"$WORK/$name.daemon.log" 2>&1 &
    daemon=$!
    trap 'daemon_command -exit || kill $daemon 2>/dev/null || true' EXIT
    wait_for 'daemon_command -time' "the daemon did not start; see $WORK/$name.daemon.log"
    daemon_command -activate
    wait_for 'grep -q "forked \"env .*in pid" "$WORK/$name.daemon.log"' "the daemon started no display mode"
    pid=$(sed -n 's/.*forked "env .*" in pid \([0-9]*\) on window.*/\1/p' "$WORK/$name.daemon.log" | head -n 1)
    measure "$probes/probe" --attach "$pid"
    ;;
*)
    echo "usage: hack_run.sh window NAME WIDTH HEIGHT | daemon NAME" >&2
    exit 2
    ;;
esac
