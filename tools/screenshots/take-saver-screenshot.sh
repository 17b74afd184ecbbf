#!/bin/sh
# Takes a picture of a running full-screen session for the README: the real
# saver on a private Xvfb of 1920 x 1080, 10 hearts, a few seconds after start
# so the first hearts have risen into view; saved at half size.
#
#   tools/screenshots/take-saver-screenshot.sh [build/bin] [docs]
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
bin=${1:-$root/build/bin}
docs=${2:-$root/docs}

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp "$bin/pelandra" "$folder/"
cp -r "$bin/orvanesoftware" "$folder/"
printf '[settings]\nscHeartAmt=10\n\n[applic]\nappdisplay=0\nappcurrent=0\nappalert=5\n' > "$folder/pelandra.ini"

export FOLDER="$folder" AFTER="${PELANDRA_SCREENSHOT_AFTER:-6}"
"$root/tools/with-xvfb.sh" sh -c '
    "$FOLDER/pelandra" /s >/dev/null 2>&1 &
    saver=$!
    sleep "$AFTER"
    import -window root "$FOLDER/full.png"
    kill $saver'
convert "$folder/full.png" -resize 50% "$docs/saver.png"
echo "wrote $docs/saver.png"
