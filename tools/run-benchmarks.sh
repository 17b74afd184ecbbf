#!/bin/sh
# Runs every benchmark of the release build: the drawing services and the
# sprite engine, the same frame on the system's drawing services under Wine
# (when the Windows build is there), the image transfer to the X server, and a
# whole session against a naive saver. Each prints its own figures; nothing is
# asserted.
#
#   tools/run-benchmarks.sh [BUILD_DIR/bin] [WINDOWS_BUILD_DIR]    (run by `make bench`)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$root/build/bin}
build=$(cd "$bin/.." && pwd)

echo "== Drawing services and sprite engine"
"$build/bench/pelandra_bench"

windows=${2:-$root/build-windows}
if [ -e "$windows/bench/frame_bench_wine.exe" ]; then
    echo "== The same frame on the system's drawing services, under Wine"
    "$root/tools/wine/prefix.sh" "$windows/wine-prefix"
    "$root/tools/wine/with-wineserver.sh" "$windows/wine-prefix" wine "$windows/bench/frame_bench_wine.exe"
fi

if [ -x "$build/bench/x11_transfer_bench" ]; then
    echo "== Image transfer to the X server"
    "$build/bench/x11_transfer_bench"
fi

echo "== A whole session against the naive saver"
"$root/tools/bench-session.sh" "$build"
