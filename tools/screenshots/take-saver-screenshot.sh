#!/bin/sh
# Takes the README's picture of a full-screen session on a full-HD screen,
# docs/saver.png: one of the pictures of take-display-screenshots.sh.
#
#   tools/screenshots/take-saver-screenshot.sh [build/bin] [docs]
exec "$(dirname "$0")/take-display-screenshots.sh" "${1:-}" "${2:-}" saver.png
