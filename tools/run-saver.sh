#!/bin/sh
# Starts a full-screen session of the saver on the current display.
set -eu
bin="$1"
if [ -z "${DISPLAY:-}" ]; then
    echo "make run needs a display: DISPLAY is not set, so there is no screen to show the saver on." >&2
    exit 1
fi
exec "$bin/pelandra" /s
