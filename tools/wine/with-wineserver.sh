#!/bin/sh
# Runs a command with the prefix's wineserver kept up, so that the many short
# Wine programs of a test run share one server instead of each starting and
# ending its own. Every process of the prefix ends with the command, whether
# it passed, failed or was interrupted (tools/wine/end-prefix.sh), and the
# run fails if one could not be ended.
#
# Debian's Wine 8 server now and then crashes (a segmentation fault), and the
# programs that were talking to it then wait for ever while the tests after
# them meet a half-started desktop. Should that happen, the run stops there:
# the prefix's processes and the command are ended, and the command's status
# is 75, so that the caller may run it again from a fresh prefix.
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
        status=75
    fi
    exit "$status"
}
trap 'code=$?; [ "$status" -ne 0 ] || status=$code; end_prefix' EXIT
trap 'status=130; end_prefix' INT
trap 'status=143; end_prefix' TERM

wineserver -p
# The first program of a session also starts Wine's own services on the
# display; that happens here, once, rather than inside the first test.
wine cmd.exe /c exit 0 >/dev/null 2>&1 || true
server=$("$here/end-prefix.sh" --server "$WINEPREFIX" | head -n 1)

"$@" &
command=$!
(
    [ -n "$server" ] || exit 0
    while kill -0 "$server" 2>/dev/null; do sleep 0.5; done
    echo "with-wineserver: the wineserver of $WINEPREFIX ended during the run; ending the run" >&2
    touch "$crashed"
    kill "$command" 2>/dev/null || true
) &
watcher=$!
status=0
wait "$command" || status=$?
exit "$status"
