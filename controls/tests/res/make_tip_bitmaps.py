#!/usr/bin/env python3
"""Draws the bitmaps of the label and tip dialog tests (24-bit BMP, beside itself).

Each small picture has the key colour magenta at its top-left corner and a solid
centre, so tests can tell the key, the image and recolouring apart by pixel.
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


def icon(colour):
    def px(x, y):
        if x < 3 or y < 3 or x > 12 or y > 12:
            return KEY
        return colour
    return px


def background(x, y):
    # A soft vertical gradient with a darker band on the left where an emblem would sit.
    if x < 90:
        return (120, 150 + y // 8, 200)
    return (235, 240 - y // 16, 250)


write_bmp("tip_background.bmp", 400, 227, background)
write_bmp("tip_ok.bmp", 16, 16, icon((0, 128, 0)))
write_bmp("tip_unchecked.bmp", 16, 16, icon((128, 128, 128)))
write_bmp("tip_checked.bmp", 16, 16, icon((0, 0, 200)))
write_bmp("tip_hover.bmp", 16, 16, icon((200, 120, 0)))
write_bmp("tip_more.bmp", 16, 16, icon((160, 0, 0)))
