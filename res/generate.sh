#!/usr/bin/env bash
# Regenerates every picture under res/ (icons, splash background, loading
# animations), each also as "name@2x" for screens at 150 % and more. Needs
# qtbase5-dev, g++, pkg-config and ImageMagick.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

g++ -std=c++17 -O1 -fPIC "$here/generator/make_resources.cpp" -o "$work/make_resources" \
    $(pkg-config --cflags --libs Qt5Gui)
QT_QPA_PLATFORM=offscreen "$work/make_resources" "$here" "$work/gif-frames"

# Qt writes no GIF: assemble the splash animation from its frames.
for scale in 1 2; do
  name=loading.gif
  [ "$scale" = 1 ] || name="loading@${scale}x.gif"
  convert -dispose background -delay 5 -loop 0 "$work/gif-frames/${scale}x"/frame*.png \
          -layers OptimizeTransparency "$here/$name"
done
echo "Resources written to $here"
