#!/usr/bin/env python3
"""Draws the memory status and recovery settings pages' pictures as BMP files.

Run from anywhere: `python3 modules/ramward/res/make_images.py`. Standard library only;
the output is deterministic. The 16x16 pictures are drawn transparently by their users,
so their top-left pixel is the key colour; edges are blended against the page colour.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "../../../scripts/lib"))
from bmpwrite import write_bmp  # noqa: E402
import drawing  # noqa: E402
from drawing import mix  # noqa: E402

PAGE = (230, 230, 235)
# The header spans the page: 327 x 20 dialog units of "MS Shell Dlg" 8.
HEADER_W, HEADER_H = 491, 33


class Canvas(drawing.Canvas):
    """A canvas with the page pictures' own shapes."""

    def round_rect(self, x0, y0, x1, y1, r, colour):
        self.shape(drawing.round_rect(x0, y0, x1, y1, r), colour, (x0, y0, x1, y1))

    def circle(self, cx, cy, r, colour):
        self.shape(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, colour,
                   (cx - r, cy - r, cx + r + 1, cy + r + 1))

    def line(self, x0, y0, x1, y1, width, colour):
        dx, dy = x1 - x0, y1 - y0
        length2 = dx * dx + dy * dy

        def inside(x, y):
            t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
            return math.hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= width / 2
        pad = width
        self.shape(inside, colour, (min(x0, x1) - pad, min(y0, y1) - pad,
                                    max(x0, x1) + pad, max(y0, y1) + pad))


def memory_module(c, x0, y0, x1, y1):
    """A memory module: a green board with black chips and gold contacts."""
    c.round_rect(x0, y0, x1, y1, 1.0, (30, 110, 60))
    c.rect(x0 + 0.5, y0 + 0.5, x1 - 0.5, y0 + 1.5, (70, 160, 95))
    w = (x1 - x0 - 2) / 3
    for i in range(3):
        cx = x0 + 1 + i * w
        c.rect(cx + 0.4, y0 + 1.8, cx + w - 0.4, y1 - 2.6, (35, 35, 40))
    for i in range(int(x1 - x0) - 1):
        c.rect(x0 + 1 + i, y1 - 1.6, x0 + 1.6 + i, y1, (220, 180, 60))


def memstat_icon(size=16):
    """size 20 and 24: the drawings for 120 and 144 DPI."""
    c = Canvas(size, size, PAGE, size / 16.0)
    memory_module(c, 0.5, 8.5, 15.5, 15.5)
    # a rising chart line above the module
    c.line(1.5, 6.5, 5.5, 3.5, 1.6, (210, 110, 80))
    c.line(5.5, 3.5, 9, 5.5, 1.6, (210, 110, 80))
    c.line(9, 5.5, 14.5, 1.5, 1.6, (210, 110, 80))
    return c.keyed()


def recovery_icon():
    c = Canvas(16, 16, PAGE)
    memory_module(c, 0.5, 8.5, 15.5, 15.5)
    # a circular arrow: memory given back
    cx, cy, r = 8.0, 4.6, 3.6
    c.shape(lambda x, y: abs(math.hypot(x - cx, y - cy) - r) <= 0.8 and
            not (x > cx and y < cy - 0.5), (40, 90, 200), (3, 0, 13, 9))
    c.shape(lambda x, y: y >= 0 and x >= cx - 0.5 and y <= 3.2 and
            (x - cx + 0.5) <= 2.6 - abs(y - 1.6) * 1.6, (40, 90, 200), (7, 0, 12, 4))
    return c.keyed()


def header(accent):
    """The page's header band: a gradient from the accent to the page colour, a thin
    rule at its foot and memory modules fading into the band."""
    c = Canvas(HEADER_W, HEADER_H, PAGE)
    top = mix(accent, (255, 255, 255), 0.15)
    c.shape(lambda x, y: True,
            lambda x, y: mix(mix(top, accent, y / HEADER_H), PAGE, min(1.0, x / (HEADER_W * 0.9)) ** 1.4))
    c.rect(0, HEADER_H - 2, HEADER_W, HEADER_H, mix(accent, PAGE, 0.3))
    for i in range(4):
        x = 14 + i * 30
        memory_module(c, x, 7, x + 24, 24)
    c.rect(0, HEADER_H - 1, HEADER_W, HEADER_H, (255, 255, 255))
    return c.plain()


def main():
    out = lambda name: os.path.join(HERE, name)
    write_bmp(out("bitmap1003_memstat_header.bmp"), HEADER_W, HEADER_H, header((70, 110, 190)))
    write_bmp(out("bitmap1005_memstat.bmp"), 16, 16, memstat_icon())
    # The page draws the task picture beside "Physical memory" too, so it comes with
    # drawings for 120 and 144 DPI, under its id plus 10000 and plus 20000.
    write_bmp(out("bitmap1005_memstat_120dpi.bmp"), 20, 20, memstat_icon(20))
    write_bmp(out("bitmap1005_memstat_144dpi.bmp"), 24, 24, memstat_icon(24))
    write_bmp(out("bitmap2003_recovery_header.bmp"), HEADER_W, HEADER_H, header((60, 140, 110)))
    write_bmp(out("bitmap2005_recovery.bmp"), 16, 16, recovery_icon())


if __name__ == "__main__":
    main()
