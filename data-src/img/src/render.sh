#!/bin/sh
# Redraws the pictures in data-src/img from DrawImages.cpp. Needs Qt 6 (qt6-base-dev) and the
# fonts fonts-wqy-zenhei and fonts-dejavu-core; the rendered files are kept in the repository,
# so the build never runs this.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
g++ -std=c++20 -O1 -fPIC -Wall -Wextra -o "$work/DrawImages" \
    "$here/DrawImages.cpp" "$here/GifWriter.cpp" $(pkg-config --cflags --libs Qt6Gui)
"$work/DrawImages" "$here/.."
