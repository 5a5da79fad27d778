#!/usr/bin/env python3
"""Draws the Internet connection page's own bitmaps.

Run from anywhere: `python3 modules/network/res/make_inet_images.py`. Standard library only;
the output is deterministic.

- inet_task.bmp (158): the task-pane item, 16 x 16, key colour at the top-left pixel.
- inet_header.bmp (160): the page's header band, 327 x 20 dialog units of "MS Shell Dlg" 8
  (491 x 33 pixels).
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "../../../scripts/lib"))
from bmpwrite import KEY, write_bmp  # noqa: E402
from drawing import coverage, mix  # noqa: E402

PAGE = (230, 230, 235)


def task_icon():
    # A globe with meridians and a parallel, and a plug lead at its lower right.
    cx, cy, r = 7.0, 7.0, 6.2
    ocean = (52, 110, 190)
    land = (96, 170, 90)
    line = (230, 240, 255)
    lead = (70, 70, 80)

    def globe(x, y):
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r

    def grid(x, y):
        d = math.hypot(x - cx, y - cy)
        if d > r:
            return False
        if abs(y - cy) < 0.45:
            return True
        # an ellipse meridian
        e = ((x - cx) / (r * 0.45)) ** 2 + ((y - cy) / r) ** 2
        return abs(e - 1.0) < 0.22 or abs(x - cx) < 0.4

    def continent(x, y):
        return ((x - 5.0) ** 2 / 6.0 + (y - 5.0) ** 2 / 3.5 <= 1.0 or
                (x - 9.5) ** 2 / 3.0 + (y - 9.5) ** 2 / 5.0 <= 1.0)

    def plug(x, y):
        return 11.5 <= x <= 15.5 and 12.5 <= y <= 15.0 or 13.0 <= x <= 14.0 and 10.5 <= y <= 12.5

    def px(x, y):
        if x == 0 and y == 0:
            return KEY
        g = coverage(globe, x, y)
        p = coverage(plug, x, y)
        if g < 0.5 and p < 0.5:
            return KEY
        if p >= 0.5:
            return lead
        colour = land if coverage(continent, x, y) > 0.5 else ocean
        gl = coverage(grid, x, y)
        colour = mix(colour, line, gl * 0.8)
        # soft light from the upper left
        shade = 1.0 - 0.35 * max(0.0, ((x - cx) + (y - cy)) / (2 * r))
        colour = tuple(min(255, int(c * shade)) for c in colour)
        return mix(PAGE, colour, g)

    write_bmp(os.path.join(HERE, "inet_task.bmp"), 16, 16, px)


def header():
    w, h = 491, 33
    left = (40, 84, 150)
    right = PAGE
    wave = (255, 255, 255)

    def px(x, y):
        t = x / (w - 1)
        base = mix(left, right, min(1.0, t * 1.3))
        # a faint signal wave across the band
        yw = h * 0.5 + math.sin(x / 18.0) * h * 0.22 * (1 - t)
        d = abs(y + 0.5 - yw)
        if d < 1.2:
            base = mix(base, wave, (1.2 - d) / 1.2 * 0.35 * (1 - t))
        if y >= h - 2:
            base = mix(base, (150, 160, 180), 0.6)
        return base

    write_bmp(os.path.join(HERE, "inet_header.bmp"), w, h, px)


if __name__ == "__main__":
    task_icon()
    header()
