#!/bin/sh
# Runs a command with the prefix's wineserver kept up, so that the many short
# Wine programs of a test run share one server instead of each starting and
# ending its own. Every process of the prefix ends with the command, whether
# it passed, failed or was interrupted (tools/wine/end-prefix.sh), and the
# run fails if one could not be ended.
#
# Debian's Wine 8 server now and then crashes (a segmentation fault), and the
# programs that were talking to it then wait for ever. Should that happen,
# those programs are ended at once, so that their tests fail rather than hang,
# a new server is started for the rest of the run, and a failed command ends
# with status 75 so that the caller may run its failed part again.
#
#   tools/wine/with-wineserver.sh PREFIX_DIR COMMAND [ARGUMENTS...]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
export WINEPREFIX="$(cd "$1" && pwd)"
shift
export WINEDEBUG="${WINEDEBUG:--all}"
crashed=$(mktemp)
rm -f "$crashed"

status=0
watcher=
end_prefix() {
    trap - EXIT INT TERM
    if [ -n "$watcher" ]; then
        kill "$watcher" 2>/dev/null || true
        wait "$watcher" 2>/dev/null || true
    fi
    "$here/end-prefix.sh" "$WINEPREFIX" || status=1
    if [ -e "$crashed" ]; then
        rm -f "$crashed"
        [ "$status" -ne 0 ] && status=75
    fi
    exit "$status"
}
trap 'status=$?; end_prefix' EXIT
trap 'status=130; end_prefix' INT
trap 'status=143; end_prefix' TERM

start_server() {
    wineserver -p
    # The first program of a session also starts Wine's own services on the
    # display; that happens here, once, rather than inside the first test.
    wine cmd.exe /c exit 0 >/dev/null 2>&1 || true
    "$here/end-prefix.sh" --server "$WINEPREFIX" | head -n 1
}

server=$(start_server)
(
    while sleep 0.5; do
        [ -n "$server" ] && kill -0 "$server" 2>/dev/null && continue
        echo "with-wineserver: the wineserver of $WINEPREFIX ended during the run;" \
             "ending the programs that waited on it and starting another" >&2
        touch "$crashed"
        "$here/end-prefix.sh" --programs "$WINEPREFIX" || true
        server=$(start_server)
    done
) &
watcher=$!
"$@"
