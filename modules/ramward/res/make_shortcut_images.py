#!/usr/bin/env python3
"""Draws the pictures of the optimized-shortcut page: the task-pane bitmap (2010,
16 x 16, top-left pixel the transparent key) and the page header (2001, 491 x 32).

The mark is a memory module with the shell's shortcut arrow on it. Run from anywhere:
`python3 modules/ramward/res/make_shortcut_images.py`; standard library only, the
output is deterministic. Commit the images it writes; the build only reads them.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "../../../scripts/lib"))
from bmpwrite import KEY, write_bmp  # noqa: E402
from drawing import Picture, header_band, mix, polygon, rect, text_shape  # noqa: E402

PAGE = (230, 230, 235)  # the task page background

BOARD, BOARD_EDGE = (46, 150, 72), (20, 92, 44)
CHIP, GOLD = (44, 48, 56), (226, 178, 52)
ARROW, ARROW_EDGE = (255, 255, 255), (30, 60, 120)


def arrow_points(x0, y0, s):
    """The shortcut arrow bending up and to the right, in a square of side s."""
    p = [(0.15, 0.95), (0.15, 0.55), (0.3, 0.4), (0.55, 0.4), (0.55, 0.2),
         (0.9, 0.5), (0.55, 0.8), (0.55, 0.6), (0.38, 0.6), (0.35, 0.63), (0.35, 0.95)]
    return [(x0 + px * s, y0 + py * s) for px, py in p]


def mark(p, x0, y0, s):
    """The memory module with the arrow, in a square of side s at x0, y0."""
    u = s / 16.0
    box = (int(x0), int(y0), int(x0 + s + 1), int(y0 + s + 1))
    p.fill(rect(x0 + 0.5 * u, y0 + 3 * u, x0 + 15.5 * u, y0 + 12 * u), BOARD_EDGE, box)
    p.fill(rect(x0 + 1.5 * u, y0 + 4 * u, x0 + 14.5 * u, y0 + 11 * u), BOARD, box)
    for i in range(3):
        cx = x0 + (2.5 + 4 * i) * u
        p.fill(rect(cx, y0 + 5 * u, cx + 3 * u, y0 + 9 * u), CHIP, box)
    for i in range(7):
        gx = x0 + (1.5 + 2 * i) * u
        p.fill(rect(gx, y0 + 12 * u, gx + 1.2 * u, y0 + 14 * u), GOLD, box)
    edge = arrow_points(x0 + 5 * u, y0 + 5.5 * u, 11 * u)
    inner = arrow_points(x0 + 5.8 * u, y0 + 6.4 * u, 9.4 * u)
    p.fill(polygon(edge), ARROW_EDGE, box)
    p.fill(polygon(inner), ARROW, box)


def task_bitmap():
    p = Picture(16, 16)
    mark(p, 0, 0, 16)

    def px(x, y):
        if x == 0 and y == 0:
            return KEY
        return p.on(PAGE)(x, y) if p.alpha[y][x] >= 0.35 else KEY
    write_bmp(os.path.join(HERE, "bitmap2010_shortcut.bmp"), 16, 16, px)


# 5 x 7 letters for the header's title.
GLYPHS = {
    "C": [".111.", "1...1", "1....", "1....", "1....", "1...1", ".111."],
    "O": [".111.", "1...1", "1...1", "1...1", "1...1", "1...1", ".111."],
    "p": [".....", ".....", "1111.", "1...1", "1111.", "1....", "1...."],
    "t": ["..1..", "..1..", ".111.", "..1..", "..1..", "..1..", "...11"],
    "i": ["..1..", ".....", ".11..", "..1..", "..1..", "..1..", ".111."],
    "m": [".....", ".....", "11.1.", "1.1.1", "1.1.1", "1.1.1", "1.1.1"],
    "z": [".....", ".....", "11111", "...1.", "..1..", ".1...", "11111"],
    "e": [".....", ".....", ".111.", "1...1", "11111", "1....", ".111."],
    "d": ["....1", "....1", ".1111", "1...1", "1...1", "1...1", ".1111"],
    "s": [".....", ".....", ".1111", "1....", ".111.", "....1", "1111."],
    "h": ["1....", "1....", "1.11.", "11..1", "1...1", "1...1", "1...1"],
    "o": [".....", ".....", ".111.", "1...1", "1...1", "1...1", ".111."],
    "r": [".....", ".....", "1.11.", "11..1", "1....", "1....", "1...."],
    "c": [".....", ".....", ".111.", "1....", "1....", "1...1", ".111."],
    "u": [".....", ".....", "1...1", "1...1", "1...1", "1..11", ".11.1"],
    " ": ["....."] * 7,
}


def header_bitmap():
    w, h = 491, 32
    p = Picture(w, h)
    p.fill(rect(0, 0, w, h), header_band((22, 86, 52), (84, 170, 110), PAGE))
    # A row of faint contacts along the band, as on a memory module's edge.
    for i in range(40):
        x = 300 + i * 5
        p.fill(rect(x, h - 7, x + 3, h - 2), mix(GOLD, PAGE, min(1.0, i / 30.0)), (x, h - 7, x + 3, h - 2))
    mark(p, 6, 2, 28)
    title = "Optimized shortcut"
    p.fill(text_shape(GLYPHS, title, 46, 6, 3), (255, 255, 255), (46, 6, 46 + len(title) * 18, 27))
    p.fill(rect(0, h - 2, w, h), (16, 64, 38))
    write_bmp(os.path.join(HERE, "bitmap2001_header.bmp"), w, h, p.on(PAGE))


def main():
    task_bitmap()
    header_bitmap()


if __name__ == "__main__":
    main()
