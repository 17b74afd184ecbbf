#!/bin/sh
# Takes the README's pictures of full-screen sessions: one on a full-HD
# screen (saver.png), one on a 3840 x 2160 screen, where the scene is drawn at
# scale 2 (saver-4k.png), and one on two monitors of 1920 x 1080 side by side
# (an X screen of 3840 x 1080 split with xrandr --setmonitor), a whole scene on
# each (saver-two-monitors.png). The real saver on a private Xvfb, 10 hearts,
# a few seconds after start, so the first hearts have risen into view; saved
# at half or a quarter of the size, which keeps each file well under 1 MB.
#
#   tools/screenshots/take-display-screenshots.sh [build/bin] [docs] [PICTURE...]
#
# With picture names, only those are taken.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
bin=${1:-$root/build/bin}
docs=${2:-$root/docs}
[ $# -gt 2 ] && shift 2 || set --
wanted=" $* "

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp "$bin/pelandra" "$folder/"
cp -r "$bin/orvanesoftware" "$folder/"
printf '[settings]\nscHeartAmt=10\n\n[applic]\nappdisplay=0\nappcurrent=0\nappalert=5\n' > "$folder/pelandra.ini"

# shot SCREEN MONITORS NAME RESIZE
shot() {
    [ "$wanted" = "  " ] || case "$wanted" in *" $3 "*) ;; *) return 0 ;; esac
    FOLDER="$folder" AFTER="${PELANDRA_SCREENSHOT_AFTER:-8}" PELANDRA_XVFB_SCREEN="$1" PELANDRA_XVFB_MONITORS="$2" \
        "$root/tools/with-xvfb.sh" sh -c '
        "$FOLDER/pelandra" /s >/dev/null 2>&1 &
        saver=$!
        sleep "$AFTER"
        import -window root "$FOLDER/full.png"
        kill $saver'
    convert "$folder/full.png" -resize "$4" "$docs/$3"
    echo "wrote $docs/$3 ($(wc -c <"$docs/$3") bytes)"
}

shot 1920x1080x24 "" saver.png 50%
shot 3840x2160x24 "" saver-4k.png 25%
shot 3840x1080x24 "1920x1080+0+0 1920x1080+1920+0" saver-two-monitors.png 50%
