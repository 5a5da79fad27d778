#!/usr/bin/env python3
"""Draws the pictures of the Internet Explorer settings page and writes them as BMP files.

Run from anywhere: `python3 modules/network/res/make_iesettings_images.py`. Standard library
only; the output is deterministic.

    bitmap175_iesettings.bmp         16 x 16, task-pane item (key colour top-left)
    bitmap176_iesettings_header.bmp  the page's header band, 327 x 20 dialog units
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "../../../scripts/lib"))
from bmpwrite import KEY, write_bmp  # noqa: E402
from drawing import Canvas, mix  # noqa: E402

PAGE = (230, 230, 235)
BAND = (175, 193, 218)
OCEAN = (58, 124, 205)
OCEAN_DARK = (30, 78, 150)
LAND = (92, 170, 80)
FRAME = (70, 86, 110)
TITLE = (110, 150, 205)
WINDOW = (250, 250, 252)


class GlobeCanvas(Canvas):
    """A canvas that can draw the globe."""

    def globe(self, cx, cy, r):
        """A sphere with two land masses and a meridian and parallel."""
        def ocean(x, y):
            t = min(1.0, math.hypot(x - (cx - r * 0.4), y - (cy - r * 0.4)) / (1.6 * r))
            return mix(OCEAN, OCEAN_DARK, t)
        box = (cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1)
        self.shape(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, OCEAN_DARK, box)
        ri = r - max(0.8, r * 0.08)
        self.shape(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= ri * ri, ocean, box)

        def land(x, y):
            if (x - cx) ** 2 + (y - cy) ** 2 > ri * ri:
                return False
            u, v = (x - cx) / r, (y - cy) / r
            west = ((u + 0.35) / 0.35) ** 2 + ((v + 0.2) / 0.45) ** 2 <= 1
            east = ((u - 0.35) / 0.3) ** 2 + ((v - 0.3) / 0.4) ** 2 <= 1
            return west or east
        self.shape(land, LAND, box)
        w = max(0.5, r * 0.06)

        def lines(x, y):
            if (x - cx) ** 2 + (y - cy) ** 2 > ri * ri:
                return False
            u, v = (x - cx) / ri, (y - cy) / ri
            meridian = abs(abs(u) - 0.55 * math.sqrt(max(0.0, 1 - v * v))) * ri < w
            parallel = abs(v) * ri < w
            return meridian or parallel
        self.shape(lines, (220, 235, 250), box)


def task_bitmap():
    """A browser window with a globe on its page."""
    p = GlobeCanvas(16, 16, KEY)
    p.rect(1, 2, 15, 14, FRAME)
    p.rect(2, 3, 14, 5, TITLE)
    p.rect(2, 5, 14, 13, WINDOW)
    p.rect(11, 3.5, 13, 4.5, WINDOW)
    p.globe(8, 9.2, 3.6)
    return p


def header_bitmap(w, h):
    """A band fading from the caption blue into the page colour, a globe at its left."""
    p = GlobeCanvas(w, h, lambda x, y: mix(BAND, PAGE, min(1.0, x / (w * 0.75))))
    p.rect(0, h - 1, w, h, mix(BAND, FRAME, 0.4))
    p.globe(h * 0.5 + 4, h * 0.47, h * 0.36)
    return p


def main():
    for name, pic in (("bitmap175_iesettings.bmp", task_bitmap()),
                      # 327 x 20 dialog units of "MS Shell Dlg" 8 at 96 dots an inch.
                      ("bitmap176_iesettings_header.bmp", header_bitmap(491, 33))):
        write_bmp(os.path.join(HERE, name), pic.w, pic.h, pic.plain())


if __name__ == "__main__":
    main()
