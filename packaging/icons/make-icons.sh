#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the PNG sizes of the Talvex icon from its SVG with rsvg-convert
# (Debian package librsvg2-bin). Run it after changing the SVG and commit the
# PNGs: the build installs them into share/icons/hicolor and draws nothing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
id=io.github.talvex.Talvex
for size in 16 24 32 48 64 128 256; do
    rsvg-convert --width "$size" --height "$size" "$here/$id.svg" --output "$here/$id-$size.png"
done
