#!/bin/sh
# The main job: installs what is missing, builds the library and runs the
# example program.
set -eu
cd "$(dirname "$0")/.."
tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target qor_example
mkdir -p out
build/bin/qor_example
