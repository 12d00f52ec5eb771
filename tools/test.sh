#!/bin/sh
# Installs what is missing, builds everything and runs the whole test suite.
# With the argument "sanitize" the build goes to build-asan with
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -eu
cd "$(dirname "$0")/.."
tools/setup.sh
build=build
options="-DCMAKE_BUILD_TYPE=RelWithDebInfo -DQOR_WERROR=ON"
if [ "${1:-}" = "sanitize" ]; then
    build=build-asan
    options="-DCMAKE_BUILD_TYPE=Debug -DQOR_WERROR=ON -DQOR_SANITIZE=ON -DQOR_BENCH=OFF"
fi
cmake -S . -B "$build" -G Ninja $options >/dev/null
cmake --build "$build"
cd "$build"
ctest --output-on-failure -j "$(nproc)"
