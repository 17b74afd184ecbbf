#!/bin/sh
# Runs a Windows program under Wine in the tests' private prefix; CTest's
# emulator for the cross build.
#
#   tools/wine/run.sh PREFIX_DIR PROGRAM [ARGUMENTS...]
set -eu
prefix=$1
shift
export WINEPREFIX="$prefix"
export WINEDEBUG="${WINEDEBUG:--all}"
exec wine "$@"
