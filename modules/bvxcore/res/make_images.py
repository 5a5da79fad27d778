#!/usr/bin/env python3
"""Draws the core module's pictures: the task-pane bitmap (149), the page header (161)
and the product icon (128, 16 x 16 and 32 x 32, 256 colours and true colour).

Run from anywhere: `python3 modules/bvxcore/res/make_images.py`. Standard library only;
the output is deterministic.
"""
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "../../../scripts/lib"))
import bmpwrite  # noqa: E402
from bmpwrite import KEY, write_bmp  # noqa: E402
from drawing import Picture, header_band, mix, rect, round_rect, text_shape  # noqa: E402

PAGE = (230, 230, 235)


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r0, r1):
    return lambda x, y: r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1


def segment(xa, ya, xb, yb, width):
    def inside(x, y):
        dx, dy = xb - xa, yb - ya
        t = max(0.0, min(1.0, ((x - xa) * dx + (y - ya) * dy) / (dx * dx + dy * dy)))
        px, py = xa + t * dx, ya + t * dy
        return (x - px) ** 2 + (y - py) ** 2 <= (width / 2) ** 2
    return inside


def vertical(c0, c1, y0, y1):
    return lambda x, y: mix(c0, c1, max(0.0, min(1.0, (y - y0) / (y1 - y0))))


# 5 x 7 letters for the header's name.
GLYPHS = {
    "B": ["1111.", "1...1", "1...1", "1111.", "1...1", "1...1", "1111."],
    "r": [".....", ".....", "1.11.", "11..1", "1....", "1....", "1...."],
    "i": ["..1..", ".....", ".11..", "..1..", "..1..", "..1..", ".111."],
    "s": [".....", ".....", ".1111", "1....", ".111.", "....1", "1111."],
    "v": [".....", ".....", "1...1", "1...1", "1...1", ".1.1.", "..1.."],
    "a": [".....", ".....", ".111.", "....1", ".1111", "1...1", ".1111"],
    "n": [".....", ".....", "1.11.", "11..1", "1...1", "1...1", "1...1"],
    "e": [".....", ".....", ".111.", "1...1", "11111", "1....", ".111."],
}


def gauge(p, size):
    """The product mark: a dial with a needle on a blue tile."""
    s = size / 32.0
    tile = round_rect(1 * s, 1 * s, 31 * s, 31 * s, 6 * s)
    p.fill(tile, vertical((70, 130, 210), (20, 55, 130), 1 * s, 31 * s))
    p.fill(ring(16 * s, 18 * s, 9 * s, 11.5 * s), (255, 255, 255))
    p.fill(lambda x, y: tile(x, y) and y >= 23 * s,
           vertical((34, 72, 150), (20, 55, 130), 23 * s, 31 * s))
    p.fill(segment(16 * s, 18 * s, 23 * s, 10 * s, 2.6 * s), (255, 200, 60))
    p.fill(circle(16 * s, 18 * s, 2.6 * s), (255, 255, 255))


def task_bitmap():
    p = Picture(16, 16)
    p.fill(circle(8, 8, 7.2), vertical((90, 150, 225), (25, 70, 160), 1, 15))
    p.fill(circle(8, 4.6, 1.4), (255, 255, 255))
    p.fill(round_rect(6.8, 7, 9.2, 13, 0.8), (255, 255, 255))
    matte = PAGE
    on = p.on(matte)

    def px(x, y):
        if x == 0 and y == 0:
            return KEY
        return on(x, y) if p.alpha[y][x] >= 0.35 else KEY
    write_bmp(os.path.join(HERE, "bitmap149_about.bmp"), 16, 16, px)


def header_bitmap():
    w, h = 491, 32
    p = Picture(w, h)
    p.fill(rect(0, 0, w, h), header_band((28, 62, 128), (92, 140, 205), PAGE))
    # Soft arcs over the band.
    for i, r in enumerate((60, 90, 120)):
        p.fill(ring(420, 120, r + 40, r + 42), (255, 255, 255) if i % 2 else (200, 215, 240))
    mark = Picture(32, 32)
    gauge(mark, 32)
    p.fill(text_shape(GLYPHS, "Brisvane", 46, 6, 3), (255, 255, 255))
    p.fill(rect(0, h - 2, w, h), (20, 45, 100))
    on = p.on(PAGE)

    def px(x, y):
        if x < 32:
            return mix(on(x, y), mark.rgb[y][x], mark.alpha[y][x])
        return on(x, y)
    write_bmp(os.path.join(HERE, "bitmap161_header.bmp"), w, h, px)


# ---- icon file -------------------------------------------------------------------

def palette():
    """The 6 x 6 x 6 colour cube and a grey ramp: 256 entries."""
    cube = [(r * 51, g * 51, b * 51) for r in range(6) for g in range(6) for b in range(6)]
    greys = [(v, v, v) for v in (8, 16, 24, 32, 40, 56, 64, 72, 80, 88, 96, 104, 112, 120, 128,
                                 136, 144, 160, 168, 176, 184, 192, 200, 208, 216, 224, 232, 240,
                                 244, 248, 250, 252, 253, 254, 255, 4, 12, 28, 36, 44)]
    return (cube + greys)[:256]


def nearest(pal, c):
    return min(range(len(pal)), key=lambda i: sum((pal[i][k] - c[k]) ** 2 for k in range(3)))


def and_mask(p):
    return bmpwrite.and_mask(p.w, p.h, lambda x, y: p.alpha[y][x] < 0.5)


def icon_true_colour(p):
    header = struct.pack("<IiiHHIIiiII", 40, p.w, p.h * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    data = bytearray()
    for y in range(p.h - 1, -1, -1):
        for x in range(p.w):
            r, g, b = p.rgb[y][x]
            data += bytes((b, g, r, int(round(p.alpha[y][x] * 255))))
    return header + bytes(data) + and_mask(p)


def icon_256(p):
    pal = palette()
    header = struct.pack("<IiiHHIIiiII", 40, p.w, p.h * 2, 1, 8, 0, 0, 0, 0, 256, 0)
    colours = b"".join(bytes((b, g, r, 0)) for r, g, b in pal)
    stride = (p.w + 3) & ~3
    data = bytearray()
    for y in range(p.h - 1, -1, -1):
        row = bytearray()
        for x in range(p.w):
            row.append(nearest(pal, p.rgb[y][x]) if p.alpha[y][x] >= 0.5 else 0)
        row += b"\0" * (stride - len(row))
        data += row
    return header + colours + bytes(data) + and_mask(p)


def icon_file():
    images = []
    for size in (16, 32):
        p = Picture(size, size)
        gauge(p, size)
        images.append((size, size, 1, 8, icon_256(p)))
        images.append((size, size, 1, 32, icon_true_colour(p)))
    bmpwrite.write_ico(os.path.join(HERE, "about128.ico"), images)


if __name__ == "__main__":
    task_bitmap()
    header_bitmap()
    icon_file()
