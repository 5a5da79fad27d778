#!/usr/bin/env python3
"""Draws the bitmaps the menu test loads: two image strips and three single images.

Run from anywhere; writes 24-bit BMP files beside itself. Every cell is a square of
one colour inside a two-pixel border of the key colour (the top-left pixel), so a
test can tell the image, its transparent border and its position apart.
"""
from bmpfile import KEY, write_bmp


def strip(name, colours):
    def px(x, y):
        cx = x % 16
        if 2 <= cx <= 13 and 2 <= y <= 13:
            return colours[x // 16]
        return KEY
    write_bmp(name, 16 * len(colours), 16, px)


strip("menu_strip3.bmp", [(200, 30, 30), (30, 160, 30), (30, 30, 200)])
strip("menu_strip2.bmp", [(250, 200, 0), (0, 200, 200)])
strip("menu_single_a.bmp", [(255, 128, 0)])
strip("menu_single_b.bmp", [(128, 0, 128)])
strip("menu_check.bmp", [(0, 100, 0)])
