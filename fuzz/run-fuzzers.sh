#!/bin/sh
# Runs the fuzz targets built in BUILD_DIR/fuzzers, each for FUZZ_SECONDS
# (30 when unset), one after the other: every target, or only those named.
#
#   fuzz/run-fuzzers.sh BUILD_DIR [TARGET...]
#
# Each target starts from its seeds (fuzz/seeds/<target>), its regression
# inputs (fuzz/regressions/<target>) and what its earlier runs here found
# worth keeping (BUILD_DIR/fuzz-corpus/<target>). A crash, a sanitizer report,
# a leak, a property failure, an out-of-memory or a time-out ends the target's
# run and fails the whole run; libFuzzer then writes the input that did it to
# fuzz/regressions/<target>/<kind>-<sha1 of the input>, where the ordinary
# test run replays it from then on. The log of each target is
# BUILD_DIR/fuzz-logs/<target>.log.
set -eu

if [ $# -lt 1 ]; then
    echo "usage: $0 BUILD_DIR [TARGET...]" >&2
    exit 2
fi
build=$(cd "$1" && pwd)
shift
here=$(cd "$(dirname "$0")" && pwd)
seconds=${FUZZ_SECONDS:-30}
# No sane input of these readers comes near these limits: a few kilobytes of
# input need a few megabytes, and the largest picture the loader takes needs
# 64 MB. One allocation beyond the first limit, or a process beyond the
# second, fails the run (a bitmap that asks for gigabytes, say).
malloc_mb=${FUZZ_MALLOC_LIMIT_MB:-512}
rss_mb=${FUZZ_RSS_LIMIT_MB:-2048}
timeout_s=${FUZZ_TIMEOUT:-10}

targets="$*"
if [ -z "$targets" ]; then
    targets=$(cd "$build/fuzzers" && ls | sed 's/^fuzz_//')
fi

mkdir -p "$build/fuzz-logs"
passed=0
failed=0
failed_names=""
for target in $targets; do
    program="$build/fuzzers/fuzz_$target"
    if [ ! -x "$program" ]; then
        echo "no fuzz target $target in $build/fuzzers" >&2
        exit 2
    fi
    corpus="$build/fuzz-corpus/$target"
    regressions="$here/regressions/$target"
    log="$build/fuzz-logs/$target.log"
    mkdir -p "$corpus" "$regressions"
    # The first folder is where libFuzzer adds what it finds worth keeping;
    # the seeds and the regressions are only read.
    set -- "$corpus" "$here/seeds/$target"
    if [ -n "$(ls -A "$regressions")" ]; then
        set -- "$@" "$regressions"
    fi
    echo "fuzzing $target for $seconds s"
    if "$program" "$@" \
        -max_total_time="$seconds" \
        -rss_limit_mb="$rss_mb" -malloc_limit_mb="$malloc_mb" \
        -timeout="$timeout_s" -report_slow_units=100000 \
        -artifact_prefix="$regressions/" \
        -print_final_stats=1 >"$log" 2>&1; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        echo "  $target: ${runs:-?} runs, no fault"
        passed=$((passed + 1))
    else
        echo "  $target: FAILED; the end of $log:"
        tail -n 40 "$log" | sed 's/^/    /'
        failed=$((failed + 1))
        failed_names="$failed_names $target"
    fi
done

if [ "$failed" -gt 0 ]; then
    echo "the failing inputs are in fuzz/regressions/<target>/ (see git status):$failed_names"
fi
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
