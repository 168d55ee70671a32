#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Regenerates the Talvex pictures in the assets folder.

    python3 tools/make-pictures.py [ASSETS_DIR]

Needs only the Python standard library and ImageMagick's `convert`.
Makes bg0.JPG, bg1.JPG, bg2.JPG (light backgrounds with faint radio-wave
arcs), app.ico/app.png (a hand-held radio) and view.ico/view.png (a table).
Everything is drawn here; nothing is taken from elsewhere.
"""
import math
import os
import random
import shutil
import subprocess
import sys
import tempfile

ASSETS = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                         os.path.join(os.path.dirname(__file__), '..'))
TMP = tempfile.mkdtemp(prefix='talvex-pictures-')


def convert(*args):
    subprocess.run(['convert', *args], check=True)


def tmp(name):
    return os.path.join(TMP, name)


# ---------------------------------------------------------------- backgrounds

# (light corner, tinted corner, arc colour) per language: zh-CN, zh-TW, en.
TINTS = [
    ((250, 252, 255), (222, 234, 248), (168, 196, 228)),  # pale sky blue
    ((250, 254, 251), (222, 241, 231), (164, 210, 186)),  # pale mint
    ((253, 252, 250), (238, 233, 226), (206, 192, 172)),  # pale sand
]


def background(path, light, tint, arc, seed, w=1280, h=800):
    rnd = random.Random(seed)
    # Two sets of concentric arcs: a main one from beyond the lower right
    # corner and a fainter one from beyond the upper left corner.
    sources = [(w * 1.08, h * 1.18, 92.0, 0.55), (-w * 0.12, -h * 0.25, 131.0, 0.25)]
    diag = math.hypot(w, h)
    rows = []
    for y in range(h):
        row = bytearray(w * 3)
        for x in range(w):
            t = (0.55 * x / w + 0.45 * y / h)          # diagonal gradient 0..1
            t = t * t * (3 - 2 * t)
            c = [light[i] + (tint[i] - light[i]) * t for i in range(3)]
            wave = 0.0
            for sx, sy, period, amp in sources:
                r = math.hypot(x - sx, y - sy)
                band = (0.5 + 0.5 * math.cos(2 * math.pi * r / period)) ** 8
                fade = max(0.0, 1.0 - r / (1.35 * diag))
                wave += amp * band * fade
            wave = min(wave, 1.0) * 0.32
            d = rnd.random() - 0.5                       # dither against banding
            for i in range(3):
                row[3 * x + i] = max(0, min(255, int(c[i] + (arc[i] - c[i]) * wave + d + 0.5)))
        rows.append(bytes(row))
    ppm = tmp(os.path.basename(path) + '.ppm')
    with open(ppm, 'wb') as f:
        f.write(b'P6 %d %d 255\n' % (w, h))
        f.write(b''.join(rows))
    convert(ppm, '-blur', '0x1.2', '-sampling-factor', '4:2:0', '-strip',
            '-quality', '85', path)


# ---------------------------------------------------------------- icons

# Palette for the hand-drawn small icons ('.' is transparent).
PALETTE = {
    '.': None,
    'K': (33, 37, 43, 255),     # outline / antenna
    'O': (242, 120, 32, 255),   # radio body orange
    'o': (255, 168, 84, 255),   # body highlight
    'D': (196, 86, 14, 255),    # body shade
    'L': (172, 232, 246, 255),  # display
    'l': (110, 196, 222, 255),  # display edge
    'G': (70, 74, 82, 255),     # speaker grille / keys
    'W': (255, 255, 255, 255),  # sheet
    'B': (38, 110, 196, 255),   # header row blue
    'b': (205, 224, 246, 255),  # first column light blue
    'g': (150, 160, 172, 255),  # grid lines
    'S': (84, 94, 108, 255),    # sheet border
}

APP16 = [
    "......K.........",
    "......K.........",
    "......K.........",
    "......K..GG.....",
    ".....KKKKKKK....",
    "....KoooooooK...",
    "....KoLLLLLDK...",
    "....KoLLLLLDK...",
    "....KoOOOOODK...",
    "....KoGOGOGDK...",
    "....KoOOOOODK...",
    "....KoGOGOGDK...",
    "....KoOOOOODK...",
    "....KoGGGGGDK...",
    "....KDDDDDDDK...",
    ".....KKKKKKK....",
]


def app32():
    """The 32 px radio, built from rectangles on a character grid."""
    g = [['.'] * 32 for _ in range(32)]

    def fill(ch, x0, y0, x1, y1):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                g[y][x] = ch

    fill('K', 11, 2, 12, 9)                          # antenna rod
    fill('K', 11, 0, 12, 3); fill('K', 10, 1, 13, 2)  # rounded tip
    fill('G', 19, 6, 22, 8)                          # knob
    fill('K', 8, 9, 24, 31)                          # body outline
    for x, y in ((8, 9), (24, 9), (8, 31), (24, 31)):
        g[y][x] = '.'                                # round the corners
    fill('K', 7, 14, 7, 19)                          # side (PTT) key
    fill('O', 9, 10, 23, 30)
    fill('o', 9, 10, 23, 10); fill('o', 9, 10, 9, 30)    # light top and left
    fill('D', 23, 11, 23, 30); fill('D', 10, 30, 23, 30)  # shade right and bottom
    fill('l', 11, 12, 21, 17); fill('L', 12, 13, 20, 16)  # display
    fill('l', 13, 14, 17, 14)                        # a hint of digits
    for y in (19, 22):
        for x in (11, 15, 19):
            fill('G', x, y, x + 2, y + 1)            # keys
    for y in (25, 27):
        fill('G', 11, y, 21, y)                      # speaker grille
    return [''.join(r) for r in g]


VIEW16 = [
    "................",
    "................",
    ".SSSSSSSSSSSSSS.",
    ".SBBBBBBBBBBBBS.",
    ".SBBBBBBBBBBBBS.",
    ".SSSSSSSSSSSSSS.",
    ".SbbSWWWSWWWWWS.",
    ".SbbSWWWSWWWWWS.",
    ".SggggggggggggS.",
    ".SbbSWWWSWWWWWS.",
    ".SbbSWWWSWWWWWS.",
    ".SggggggggggggS.",
    ".SbbSWWWSWWWWWS.",
    ".SbbSWWWSWWWWWS.",
    ".SSSSSSSSSSSSSS.",
    "................",
]


def view32():
    """The 32 px table: 3 data columns, 5 data rows below a header."""
    size, x0, x1, y0, y1 = 32, 2, 29, 4, 27
    cols = [x0, 8, 16, x1]
    hdr = 9
    rows = [hdr, 12, 15, 18, 21, 24, y1]
    grid = [['.'] * size for _ in range(size)]
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            if y < hdr:
                ch = 'B'
            elif x < cols[1]:
                ch = 'b'
            else:
                ch = 'W'
            if y in rows[1:-1] or x in cols[1:-1] and y >= hdr:
                ch = 'g'
            if x in (x0, x1) or y in (y0, y1, hdr):
                ch = 'S'
            grid[y][x] = ch
    # a soft drop shadow line under and right of the sheet
    for x in range(x0 + 1, x1 + 2):
        grid[y1 + 1][x] = 'g'
    for y in range(y0 + 1, y1 + 2):
        grid[y][x1 + 1] = 'g'
    return [''.join(r) for r in grid]


def pixel_icon(rows, path):
    h, w = len(rows), len(rows[0])
    data = bytearray()
    for r in rows:
        assert len(r) == w, r
        for ch in r:
            c = PALETTE[ch]
            data += bytes(c if c else (0, 0, 0, 0))
    pam = path + '.pam'
    with open(pam, 'wb') as f:
        f.write(b'P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n' % (w, h))
        f.write(bytes(data))
    convert(pam, 'PNG32:' + path)


def arc_path(cx, cy, r, a0, a1):
    """A polyline along the circle arc from angle a0 to a1 (degrees).
    (ImageMagick 6 closes a stroked SVG arc path, a polyline stays open.)"""
    pts = []
    for i in range(25):
        a = math.radians(a0 + (a1 - a0) * i / 24)
        pts.append('%.1f,%.1f' % (cx + r * math.cos(a), cy + r * math.sin(a)))
    return 'stroke-linejoin round polyline ' + ' '.join(pts)


def app_large(path, size):
    """The radio drawn with vectors on a 256 grid, scaled to `size`."""
    s = 256
    waves = 'fill none stroke #266ec4 stroke-width 11 stroke-linecap round '
    draw = [
        '-stroke', 'none', '-fill', '#21252b',
        '-draw', 'roundrectangle 80,40 98,104 9,9',     # antenna rod
        '-draw', 'circle 89,40 89,26',                  # its tip
        '-draw', 'roundrectangle 48,128 62,176 5,5',    # side (PTT) key
        '-draw', 'roundrectangle 56,94 200,252 24,24',  # body outline
        '-fill', '#464a52', '-draw', 'roundrectangle 148,72 178,100 5,5',  # knob
        '-fill', '#c4560e', '-draw', 'roundrectangle 66,104 190,242 16,16',
        '-fill', '#f27820', '-draw', 'roundrectangle 66,104 182,234 16,16',
        '-fill', '#ffa854', '-draw', 'roundrectangle 74,110 174,116 3,3',
        '-fill', '#6ec4de', '-draw', 'roundrectangle 78,124 170,164 7,7',  # display
        '-fill', '#ace8f6', '-draw', 'roundrectangle 84,130 164,158 4,4',
        '-fill', '#7fc9e0', '-draw', 'rectangle 94,138 140,143',
        '-draw', 'rectangle 94,148 122,152',
        '-fill', '#464a52',                             # keys and grille
    ]
    for y in (174, 193):
        for x in (80, 112, 144):
            draw += ['-draw', 'roundrectangle %d,%d %d,%d 4,4' % (x, y, x + 24, y + 12)]
    draw += ['-draw', 'roundrectangle 82,214 166,218 2,2',
             '-draw', 'roundrectangle 82,222 166,226 2,2']
    for r, a0, a1 in ((34, -40, 30), (58, -38, 28)):
        draw += ['-draw', waves + arc_path(89, 40, r, a0, a1),
                 '-draw', waves + arc_path(89, 40, r, 180 - a1, 180 - a0)]
    big = tmp('app-%d-big.png' % size)
    convert('-size', '%dx%d' % (s, s), 'xc:none', *draw, big)
    if size != s:
        convert(big, '-filter', 'Lanczos', '-resize', '%dx%d' % (size, size), 'PNG32:' + path)
    else:
        convert(big, 'PNG32:' + path)


def view_large(path, size):
    s = 256
    x0, x1, y0, y1, hdr = 18, 238, 34, 226, 82
    draw = [
        '-fill', '#00000022', '-stroke', 'none', '-draw', 'roundrectangle %d,%d %d,%d 14,14' % (x0 + 6, y0 + 8, x1 + 6, y1 + 8),
        '-fill', '#545e6c', '-draw', 'roundrectangle %d,%d %d,%d 14,14' % (x0, y0, x1, y1),
        '-fill', '#ffffff', '-draw', 'roundrectangle %d,%d %d,%d 8,8' % (x0 + 8, y0 + 8, x1 - 8, y1 - 8),
        '-fill', '#266ec4', '-draw', 'roundrectangle %d,%d %d,%d 8,8' % (x0 + 8, y0 + 8, x1 - 8, hdr),
        '-draw', 'rectangle %d,%d %d,%d' % (x0 + 8, hdr - 12, x1 - 8, hdr),
        '-fill', '#cde0f6', '-draw', 'roundrectangle %d,%d %d,%d 8,8' % (x0 + 8, hdr + 6, 78, y1 - 8),
        '-draw', 'rectangle %d,%d %d,%d' % (x0 + 24, hdr + 6, 78, y1 - 8),
        '-fill', '#545e6c', '-draw', 'rectangle %d,%d %d,%d' % (x0 + 8, hdr, x1 - 8, hdr + 6),
        '-fill', '#96a0ac',
    ]
    for y in (118, 154, 190):
        draw += ['-draw', 'rectangle %d,%d %d,%d' % (x0 + 8, y, x1 - 8, y + 4)]
    for x in (74, 150):
        draw += ['-draw', 'rectangle %d,%d %d,%d' % (x, hdr + 6, x + 4, y1 - 8)]
    big = tmp('view-%d.png' % size)
    convert('-size', '%dx%d' % (s, s), 'xc:none', *draw, big)
    convert(big, '-filter', 'Lanczos', '-resize', '%dx%d' % (size, size), 'PNG32:' + path)


def main():
    for n, (light, tint, arc) in enumerate(TINTS):
        background(os.path.join(ASSETS, 'bg%d.JPG' % n), light, tint, arc, seed=n)

    app = {16: tmp('app16.png'), 32: tmp('app32.png'), 48: tmp('app48.png'), 256: tmp('app256.png')}
    pixel_icon(APP16, app[16])
    pixel_icon(app32(), app[32])
    app_large(app[48], 48)
    app_large(app[256], 256)
    convert(*[app[k] for k in (16, 32, 48, 256)], os.path.join(ASSETS, 'app.ico'))
    convert(app[256], os.path.join(ASSETS, 'app.png'))

    view = {16: tmp('view16.png'), 32: tmp('view32.png'), 256: tmp('view256.png')}
    pixel_icon(VIEW16, view[16])
    pixel_icon(view32(), view[32])
    view_large(view[256], 256)
    convert(view[16], view[32], os.path.join(ASSETS, 'view.ico'))
    convert(view[256], os.path.join(ASSETS, 'view.png'))


if __name__ == '__main__':
    try:
        main()
    finally:
        shutil.rmtree(TMP, ignore_errors=True)
