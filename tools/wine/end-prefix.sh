#!/bin/sh
# Ends the processes of one Wine prefix. A process belongs to the prefix when
# WINEPREFIX in its environment names it.
#
#   tools/wine/end-prefix.sh PREFIX_DIR             its wineserver, and then
#       whatever the server did not take down with it (a server that crashed
#       leaves Wine's services, winedevice.exe and the like, waiting on it for
#       ever); fails when a process of the prefix is still there after that
#   tools/wine/end-prefix.sh --server PREFIX_DIR    prints the process id of
#       its wineserver, if one runs
set -u
# Looked for in every process's environment, so it must not be in this
# script's own (nor in what it runs).
if [ -n "${WINEPREFIX+set}" ]; then
    exec env -u WINEPREFIX "$0" "$@"
fi
mode=all
case "$1" in --server) mode=server; shift ;; esac
prefix=$(cd "$1" && pwd) || exit 1

# The processes of the prefix (pid and program), other than this script and
# its callers: a script that exported WINEPREFIX carries it too.
prefix_processes() {
    ancestors=" $$ "
    pid=$$
    while [ "$pid" -gt 1 ] 2>/dev/null; do
        pid=$(sed -n 's/.*) [A-Za-z] \([0-9]*\) .*/\1/p' "/proc/$pid/stat" 2>/dev/null)
        [ -n "$pid" ] || break
        ancestors="$ancestors$pid "
    done
    for environ in /proc/[0-9]*/environ; do
        pid=${environ#/proc/}
        pid=${pid%/environ}
        case "$ancestors" in *" $pid "*) continue ;; esac
        if tr '\0' '\n' 2>/dev/null <"$environ" | grep -qFx "WINEPREFIX=$prefix"; then
            echo "$pid $(readlink "/proc/$pid/exe" 2>/dev/null)"
        fi
    done
}

server() { prefix_processes | awk '$2 ~ /\/wineserver(64)?$/ { print $1 }'; }
everything() { prefix_processes | awk '{ print $1 }'; }

# Kills what `list` names and waits for it to go; fails if some stays.
end_all() {
    list=$1
    for pid in $($list); do
        printf "  ending %s %s\n" "$pid" "$(tr '\0' ' ' 2>/dev/null <"/proc/$pid/cmdline")" >&2
        kill -KILL "$pid" 2>/dev/null
    done
    i=0
    while [ -n "$($list)" ]; do
        i=$((i + 1))
        [ $i -gt 50 ] && return 1
        sleep 0.1
    done
}

case "$mode" in
server)
    server
    ;;
all)
    WINEPREFIX="$prefix" wineserver -k 2>/dev/null
    # The server takes its programs down as it ends; a few moments for that.
    i=0
    while [ -n "$(everything)" ] && [ $i -lt 50 ]; do
        i=$((i + 1))
        sleep 0.1
    done
    [ -z "$(everything)" ] && exit 0
    echo "end-prefix: ending what the wineserver left of $prefix:" >&2
    end_all everything || { echo "end-prefix: processes of $prefix remain: $(everything)" >&2; exit 1; }
    ;;
esac
