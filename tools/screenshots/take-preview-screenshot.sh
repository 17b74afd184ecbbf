#!/bin/sh
# Takes a picture of the saver in the preview area of Debian's
# xscreensaver-settings for the README: the daemon and the settings tool on a
# private Xvfb of 1920 x 1080, the saver's config file shown to the tool in a
# mount namespace of its own, a few seconds after the preview started. The
# daemon and the tool refuse to work for the administrator, so, run as root,
# they run as nobody (which is also what the mount namespace needs root for).
# Besides the settings window, it saves the smallest preview, 100 x 75, in a
# window of another program, at four times its size.
#
#   tools/screenshots/take-preview-screenshot.sh [build] [docs]
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
docs=${2:-$root/docs}

if [ "$(id -u)" -ne 0 ]; then
    echo "run as root: the settings tool reads its config files from one fixed folder" >&2
    exit 1
fi
cmake --build "$build" --target pelandra pelandra-bench-window >/dev/null

work=$(mktemp -d /tmp/pelandra-preview-shot.XXXXXX)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
mkdir -p "$work/program" "$work/home" "$work/config"
cp "$build/bin/pelandra" "$build/bin/pelandra.ini" "$work/program/"
cp -R "$build/bin/orvanesoftware" "$work/program/"
chmod -R a+rX "$work/program"
cp /usr/share/xscreensaver/config/*.xml "$root/assets/xscreensaver/pelandra.xml" "$work/config/"
chmod -R a+rX "$work/config"
cat >"$work/home/.xscreensaver" <<EOF
mode:		one
selected:	0
lock:		False
splash:		False
timeout:	1:00:00
programs:	$work/program/pelandra --root \\n
EOF
chown -R nobody:nogroup "$work/home"

export WORK="$work" TOOLS="$build/bench/session" AFTER="${PELANDRA_SCREENSHOT_AFTER:-8}"
"$root/tools/with-xvfb.sh" sh -c '
    as_nobody() { env -i PATH=/usr/bin:/bin DISPLAY="$DISPLAY" HOME="$WORK/home" setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"; }
    as_nobody xscreensaver --no-splash >/dev/null 2>&1 &
    sleep 2
    unshare --mount --propagation private sh -c "mount --bind \"\$0\" /usr/share/xscreensaver/config && exec \"\$@\"" \
        "$WORK/config" env -i PATH=/usr/bin:/bin DISPLAY="$DISPLAY" HOME="$WORK/home" \
        setpriv --reuid=nobody --regid=nogroup --clear-groups xscreensaver-settings --debug >"$WORK/settings.log" 2>&1 &
    sleep "$AFTER"
    import -window root "$WORK/screen.png"
    settings=$(xdotool search --onlyvisible --name "^XScreenSaver" | head -n 1)
    xwininfo -id "$settings" | sed -n "s/.*Width: //p;s/.*Height: //p" | paste -sd " " >"$WORK/settings.size"
    preview=$(sed -n "s/.*XSCREENSAVER_WINDOW=\(0x[0-9A-Fa-f]*\).*/\1/p" "$WORK/settings.log" | tail -n 1)
    xwininfo -id "$preview" | sed -n "s/.*Width: //p;s/.*Height: //p" | paste -sd " " >"$WORK/preview.size"
    # The smallest preview, in a window of another program.
    "$TOOLS/pelandra-bench-window" 100 75 >"$WORK/small.window" &
    window_helper=$!
    sleep 0.5
    XSCREENSAVER_WINDOW=$(cat "$WORK/small.window") "$WORK/program/pelandra" --root &
    small=$!
    sleep 4
    import -window "$(cat "$WORK/small.window")" "$WORK/small.png"
    kill $small $window_helper
    as_nobody xscreensaver-command -exit >/dev/null 2>&1 || true'
# The settings window, at the screen's top-left corner without a window manager.
read -r width height <"$work/settings.size"
convert "$work/screen.png" -crop "${width}x${height}+0+0" +repage "$docs/xscreensaver-settings.png"
convert "$work/small.png" -filter point -resize 400% "$docs/xscreensaver-preview-small.png"
echo "preview area: $(cat "$work/preview.size")"
echo "wrote $docs/xscreensaver-settings.png and $docs/xscreensaver-preview-small.png"
