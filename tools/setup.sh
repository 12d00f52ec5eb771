#!/bin/sh
# Makes sure the Debian packages the build and the tests need are present.
# As root it installs what is missing; otherwise it prints the apt-get line
# to run and stops.
set -eu

# Build: compiler, CMake, Ninja, GoogleTest, Google Benchmark, the GIF library
# and Cairo. Tests: the real tools that judge our output.
QOR_PACKAGES="g++ cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev \
libgif-dev giflib-tools ghostscript hp2xx librsvg2-bin plotutils imagemagick python3-pil \
libcairo2-dev libx11-dev xvfb x11-apps libwmf-bin clang libclang-rt-14-dev \
python3-fonttools hershey-fonts-data fonts-roboto-unhinted fonts-roboto-slab fonts-open-sans \
fonts-ebgaramond fonts-texgyre fonts-ocr-a"

missing=""
for package in $QOR_PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $package"
    fi
done

if [ -n "$missing" ]; then
    if [ "$(id -u)" = "0" ]; then
        echo "setup: installing$missing"
        apt-get update -qq
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing
    else
        echo "setup: these packages are missing:$missing" >&2
        echo "setup: install them with:" >&2
        echo "  sudo apt-get install -y$missing" >&2
        exit 1
    fi
fi
