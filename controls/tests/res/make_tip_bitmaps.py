#!/usr/bin/env python3
"""Draws the bitmaps of the label and tip dialog tests (24-bit BMP, beside itself).

Each small picture has the key colour magenta at its top-left corner and a solid
centre, so tests can tell the key, the image and recolouring apart by pixel.
"""
from bmpfile import KEY, write_bmp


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
