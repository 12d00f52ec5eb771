#!/bin/sh
# Builds the consumer program against an installed qor through pkg-config:
#   examples/consumer/build_with_pkg_config.sh PREFIX OUTPUT
set -eu
prefix=$1
output=$2
export PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
cc "$(dirname "$0")/chart.c" $(pkg-config --cflags --libs qor32) \
    -Wl,-rpath,"$(pkg-config --variable=libdir qor32)" -o "$output"
