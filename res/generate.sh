#!/usr/bin/env bash
# Regenerates every picture under res/ (icons, splash background, loading
# animations). Needs qtbase5-dev, g++, pkg-config and ImageMagick.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

g++ -std=c++17 -O1 -fPIC "$here/generator/make_resources.cpp" -o "$work/make_resources" \
    $(pkg-config --cflags --libs Qt5Gui)
QT_QPA_PLATFORM=offscreen "$work/make_resources" "$here" "$work/gif-frames"

# Qt writes no GIF: assemble the splash animation from its frames.
convert -dispose background -delay 5 -loop 0 "$work"/gif-frames/frame*.png \
        -layers OptimizeTransparency "$here/loading.gif"
echo "Resources written to $here"
