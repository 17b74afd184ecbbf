#!/bin/sh
# Runs a command with the prefix's wineserver kept up, so that the many short
# Wine programs of a test run share one server instead of each starting and
# ending its own. The server ends with the command.
#
#   tools/wine/with-wineserver.sh PREFIX_DIR COMMAND [ARGUMENTS...]
set -eu
export WINEPREFIX="$(cd "$1" && pwd)"
shift
export WINEDEBUG="${WINEDEBUG:--all}"
wineserver -p
trap 'wineserver -k 2>/dev/null || true' EXIT INT TERM
# The first program of a session also starts Wine's own services on the
# display; that happens here, once, rather than inside the first test.
wine cmd.exe /c exit 0 >/dev/null 2>&1 || true
"$@"
