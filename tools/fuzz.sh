#!/bin/sh
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) in build-fuzz and runs each named target for the
# given number of seconds, starting from its seed corpus.
#   tools/fuzz.sh SECONDS NAME...      e.g. tools/fuzz.sh 60 chart_file data_file
# A target NAME comes from fuzz/<subsystem>/ with its seeds in
# fuzz/<subsystem>/corpus/NAME; findings are written to build-fuzz/findings.
set -eu
cd "$(dirname "$0")/.."
seconds=$1
shift
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQOR_FUZZ=ON -DQOR_SANITIZE=ON -DQOR_TESTS=OFF -DQOR_BENCH=OFF >/dev/null
mkdir -p build-fuzz/findings
# The caches fontconfig and Cairo keep for the process are not leaks of ours.
LSAN_OPTIONS="suppressions=$(pwd)/fuzz/lsan_suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export LSAN_OPTIONS
for name in "$@"; do
    cmake --build build-fuzz --target "fuzz_$name"
    seeds=$(find fuzz -type d -path "*/corpus/$name" | head -n 1)
    work="build-fuzz/corpus-$name"
    mkdir -p "$work"
    echo "== fuzzing $name for $seconds seconds"
    "build-fuzz/bin/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
        -artifact_prefix=build-fuzz/findings/ "$work" $seeds
done
