#!/bin/sh
# The Windows tests: builds GoogleTest for the cross compiler from Debian's
# source once, builds the programs and their tests, makes the private Wine
# prefix once, then runs every test under Wine on a private Xvfb, with one
# wineserver kept up for the whole run and every process of the prefix ended
# after it.
#
#   tools/wine/test-windows.sh BUILD_DIR [JOBS]    (run by `make test-windows`)
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$1
jobs=${2:-8}
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
gtest="$build/googletest"

if [ ! -e "$gtest/lib/cmake/GTest/GTestConfig.cmake" ]; then
    cmake -S /usr/src/googletest -B "$build/googletest-build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$gtest" >/dev/null
    cmake --build "$build/googletest-build" -j "$jobs" >/dev/null
    cmake --install "$build/googletest-build" >/dev/null
fi

cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_TESTING=ON -DCMAKE_PREFIX_PATH="$(cd "$gtest" && pwd)"
cmake --build "$build" -j "$jobs"

"$root/tools/wine/prefix.sh" "$build/wine-prefix"
# One test at a time: they share one display and one server, and Debian's
# Wine 8 server has been seen to crash as several programs started together.
run_tests() {
    "$root/tools/with-xvfb.sh" "$root/tools/wine/with-wineserver.sh" "$build/wine-prefix" \
        ctest --test-dir "$build" --output-on-failure "$@"
}
status=0
run_tests || status=$?
if [ "$status" -eq 75 ]; then
    # The server crashed and the run stopped (with-wineserver.sh): the whole
    # run once more, on a fresh prefix, since the tests cut short may have
    # left their registry changes in the old one.
    echo "test-windows: the wineserver crashed during the run; running the tests again on a fresh prefix" >&2
    rm -rf "$build/wine-prefix"
    "$root/tools/wine/prefix.sh" "$build/wine-prefix"
    status=0
    run_tests || status=$?
fi
exit "$status"
