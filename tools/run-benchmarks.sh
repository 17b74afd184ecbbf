#!/bin/sh
# Runs every benchmark of the release build: the drawing services and the
# sprite engine, the image transfer to the X server, and a whole session
# against a naive saver. Each prints its own figures; nothing is asserted.
#
#   tools/run-benchmarks.sh [BUILD_DIR/bin]    (run by `make bench`)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$root/build/bin}
build=$(cd "$bin/.." && pwd)

echo "== Drawing services and sprite engine"
"$build/bench/pelandra_bench"

if [ -x "$build/bench/x11_transfer_bench" ]; then
    echo "== Image transfer to the X server"
    "$build/bench/x11_transfer_bench"
fi

echo "== A whole session against the naive saver"
"$root/tools/bench-session.sh" "$build"
