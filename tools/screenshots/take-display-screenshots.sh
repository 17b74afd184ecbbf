#!/bin/sh
# Takes the README's pictures of the saver on other displays than full HD: a
# session on a 3840 x 2160 screen, where the scene is drawn at scale 2, and
# one on two monitors of 1920 x 1080 side by side (an X screen of 3840 x 1080
# split with xrandr --setmonitor), a whole scene on each. The real saver on a
# private Xvfb, 10 hearts, a few seconds after start; saved at a quarter and
# at half the size, which keeps each file well under 1 MB.
#
#   tools/screenshots/take-display-screenshots.sh [build/bin] [docs]
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
bin=${1:-$root/build/bin}
docs=${2:-$root/docs}

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp "$bin/pelandra" "$folder/"
cp -r "$bin/orvanesoftware" "$folder/"
printf '[settings]\nscHeartAmt=10\n\n[applic]\nappdisplay=0\nappcurrent=0\nappalert=5\n' > "$folder/pelandra.ini"

# shot SCREEN MONITORS NAME RESIZE
shot() {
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

shot 3840x2160x24 "" saver-4k.png 25%
shot 3840x1080x24 "1920x1080+0+0 1920x1080+1920+0" saver-two-monitors.png 50%
