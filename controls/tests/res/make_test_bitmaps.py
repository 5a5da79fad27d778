#!/usr/bin/env python3
"""Draws the small bitmaps the control tests load from their resources.

Run from this folder; writes 24-bit BMP files beside itself. The top-left pixel
of every picture is the key colour, which the controls draw transparently.
"""
import math
from bmpfile import KEY, write_bmp


def mix(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def arrow(up, ring, mark):
    """A round button with a double chevron pointing up (expanded) or down."""
    w = h = 18
    cx = cy = (w - 1) / 2

    def px(x, y):
        d = math.hypot(x - cx, y - cy)
        if x == 0 and y == 0 or d > 8.5:
            return KEY
        if d > 7.5:
            return ring
        yy = y if up else h - 1 - y
        for top in (5, 9):  # two chevrons
            t = yy - top
            if 0 <= t <= 2 and abs(x - cx) <= 4 and abs(abs(x - cx) - t * 1.5) <= 1.0:
                return mark
        return (255, 255, 255)

    return w, h, px


def item(body, shade):
    """A 16 x 16 page picture: a rounded square with a light bar across its top."""
    def px(x, y):
        if x == 0 and y == 0:
            return KEY
        if x < 2 or y < 2 or x > 13 or y > 13:
            return KEY
        if (x in (2, 13)) and (y in (2, 13)):
            return KEY
        if y <= 5:
            return shade
        return mix(body, (0, 0, 0), (y - 6) / 20)

    return 16, 16, px


if __name__ == "__main__":
    write_bmp("arrow_expanded.bmp", *arrow(True, (120, 140, 190), (33, 66, 140)))
    write_bmp("arrow_collapsed.bmp", *arrow(False, (120, 140, 190), (160, 60, 20)))
    write_bmp("item_globe.bmp", *item((40, 110, 200), (150, 200, 250)))
    write_bmp("item_chart.bmp", *item((40, 160, 70), (170, 230, 170)))
    write_bmp("item_gear.bmp", *item((200, 120, 30), (250, 210, 150)))
