#!/bin/sh
# Takes the README's pictures of the settings dialog and the mailer: the real
# programs on a private Xvfb with openbox, so the windows carry a title bar,
# each captured with its frame.
#
#   tools/screenshots/take-dialog-screenshots.sh [program folder] [docs folder]
#
# The program folder defaults to build/bin, the pictures go to docs/.
set -eu

root=$(cd "$(dirname "$0")/../.." && pwd)
bin=${1:-$root/build/bin}
docs=${2:-$root/docs}
mkdir -p "$docs"

work=$(mktemp -d)
n=70
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
wm=
program=
cleanup() {
    [ -n "$program" ] && kill "$program" 2>/dev/null || true
    [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

export DISPLAY=":$n" HOME="$work" BROWSER=/bin/true
i=0
until xdpyinfo >/dev/null 2>&1; do
    i=$((i + 1)); [ $i -gt 100 ] && { echo "Xvfb did not start" >&2; exit 1; }
    sleep 0.1
done
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
i=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    i=$((i + 1)); [ $i -gt 100 ] && { echo "openbox did not start" >&2; exit 1; }
    sleep 0.1
done

# A program folder of its own, so the build's settings file stays as it is.
cp "$bin/pelandra" "$bin/pelandrasend" "$work/"
printf '[settings]\nscHeartAmt=10\n' >"$work/pelandra.ini"

# shoot <output> <program> [argument]: starts the program, captures its window
# with the window manager's frame, and ends it.
shoot() {
    out=$1; shift
    "$@" >"$work/program.log" 2>&1 &
    program=$!
    id=$(timeout 20 xdotool search --sync --onlyvisible --name '^Pelandra Screen Saver$' | head -n 1)
    # Let the window manager finish framing and the window its first paint.
    sleep 1
    info=$(xwininfo -id "$id")
    X=$(echo "$info" | sed -n 's/.*Absolute upper-left X: *//p')
    Y=$(echo "$info" | sed -n 's/.*Absolute upper-left Y: *//p')
    WIDTH=$(echo "$info" | sed -n 's/.*Width: *//p')
    HEIGHT=$(echo "$info" | sed -n 's/.*Height: *//p')
    extents=$(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    set -- $extents
    left=$1 right=$2 top=$3 bottom=$4
    import -window root -crop "$((WIDTH + left + right))x$((HEIGHT + top + bottom))+$((X - left))+$((Y - top))" \
        +repage "$out"
    kill "$program" 2>/dev/null || true
    wait "$program" 2>/dev/null || true
    program=
    echo "wrote $out"
}

shoot "$docs/settings-dialog.png" "$work/pelandra" /c
shoot "$docs/mailer.png" "$work/pelandrasend"
