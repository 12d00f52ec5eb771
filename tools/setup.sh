#!/bin/sh
# Makes sure the Debian packages the build and the tests need are present.
# As root it installs what is missing; otherwise it prints the apt-get line
# to run and stops.
set -eu

# Build: compiler, CMake, Ninja, GoogleTest, Google Benchmark, the GIF library
# and Cairo. Tests: the real tools that judge our output.
QOR_PACKAGES="g++ cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev \
libgif-dev giflib-tools ghostscript hp2xx librsvg2-bin plotutils imagemagick python3-pil \
libcairo2-dev libx11-dev libfontconfig-dev xvfb x11-apps x11-utils xclip libwmf-bin clang \
libclang-rt-14-dev chromium"

# The browser test of the client-side image map drives Chromium from Node.js
# with npm packages. A Node.js that brings its own npm counts as well as
# Debian's two packages, so the commands are what is checked.
QOR_NODE_PACKAGES="nodejs npm"

missing=""
for package in $QOR_PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $package"
    fi
done

if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
    missing="$missing $QOR_NODE_PACKAGES"
fi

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
