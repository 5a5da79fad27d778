#!/usr/bin/env python3
"""Draws the bitmaps the menu test loads: two image strips and three single images.

Run from anywhere; writes 24-bit BMP files beside itself. Every cell is a square of
one colour inside a two-pixel border of the key colour (the top-left pixel), so a
test can tell the image, its transparent border and its position apart.
"""
import os
import struct

KEY = (255, 0, 255)


def write_bmp(name, w, h, px):
    stride = (w * 3 + 3) & ~3
    data = bytearray()
    for y in range(h - 1, -1, -1):
        row = bytearray()
        for x in range(w):
            r, g, b = px(x, y)
            row += bytes((b, g, r))
        row += b"\0" * (stride - len(row))
        data += row
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), name), "wb") as f:
        f.write(header + info + data)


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
