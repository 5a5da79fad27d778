#!/usr/bin/env python3
"""Draws the tray program's icons and splash bitmap; writes them beside this script.

The pictures are a memory module (green board, dark chips, gold contacts). Run it after
changing a picture and commit the images it writes; the build only reads them.
  ramsweep.ico   icon 1: 16x16 and 32x32, each in 256 colours and in true colour
  tray_idle.ico  icon 2: 16x16, the idle tray icon and the small class icon
  tray_busy.ico  icon 133: 16x16, the tray icon shown during a run
  splash.bmp     bitmap 135: 200x60, 256 colours, the shortcut-launch splash
Standard library only.
"""
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "../../scripts/lib"))
import bmpwrite  # noqa: E402
CLEAR = None  # a transparent pixel

# Colours are kept clear of the number icons' backgrounds (plain and soft blue and red,
# black) so a picture read back from the tray can be told apart from a number.
IDLE = {
    "board": (46, 150, 72), "edge": (20, 92, 44), "chip": (44, 48, 56),
    "gold": (226, 178, 52), "shine": (140, 214, 150),
}
BUSY = {
    "board": (238, 148, 36), "edge": (150, 82, 12), "chip": (70, 46, 30),
    "gold": (250, 226, 120), "shine": (255, 244, 200),
}


def canvas(w, h, fill=CLEAR):
    return [[fill for _ in range(w)] for _ in range(h)]


def rect(img, x0, y0, x1, y1, colour):
    """Fills x0..x1-1, y0..y1-1."""
    for y in range(max(0, y0), min(len(img), y1)):
        for x in range(max(0, x0), min(len(img[0]), x1)):
            img[y][x] = colour


def memory_module(size, c, busy=False):
    """A memory module filling a size x size square (16 or 32)."""
    u = size // 16
    img = canvas(size, size)
    top, bottom = 3 * u, 13 * u
    rect(img, 1 * u, top, 15 * u, bottom, c["edge"])
    rect(img, 1 * u + 1, top + 1, 15 * u - 1, bottom - 1, c["board"])
    rect(img, 1 * u + 1, top + 1, 15 * u - 1, top + 2, c["shine"])
    for i in range(4):  # chips
        x = (2 + 3 * i) * u + 1
        rect(img, x, top + 2 * u, x + 2 * u, top + 5 * u, c["chip"])
        if busy:  # an activity light on every chip
            rect(img, x + u, top + 4 * u, x + 2 * u, top + 5 * u, c["shine"])
    for x in range(2 * u, 14 * u, 2 * u if u == 1 else 3):  # contacts
        rect(img, x, bottom - 3 * u, x + u, bottom - 1, c["gold"])
    if u > 1:  # the key notch between the contacts
        rect(img, 9 * u, bottom - 3 * u, 10 * u, bottom, CLEAR)
    return img


# A 5x7 capital font for the splash texts.
FONT = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "G": ["01110", "10001", "10000", "10111", "10001", "10001", "01111"],
    "I": ["01110", "00100", "00100", "00100", "00100", "00100", "01110"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "V": ["10001", "10001", "10001", "10001", "10001", "01010", "00100"],
    "W": ["10001", "10001", "10001", "10101", "10101", "11011", "10001"],
    "Y": ["10001", "10001", "01010", "00100", "00100", "00100", "00100"],
    "Z": ["11111", "00001", "00010", "00100", "01000", "10000", "11111"],
    ".": ["00000", "00000", "00000", "00000", "00000", "01100", "01100"],
    " ": ["00000"] * 7,
}


def text(img, x, y, s, colour, scale=1, shadow=None):
    for ch in s:
        glyph = FONT[ch]
        for gy, row in enumerate(glyph):
            for gx, bit in enumerate(row):
                if bit == "1":
                    if shadow:
                        rect(img, x + gx * scale + 1, y + gy * scale + 1,
                             x + (gx + 1) * scale + 1, y + (gy + 1) * scale + 1, shadow)
                    rect(img, x + gx * scale, y + gy * scale,
                         x + (gx + 1) * scale, y + (gy + 1) * scale, colour)
        x += 6 * scale
    return x


def splash():
    w, h = 200, 60
    img = canvas(w, h)
    for y in range(h):  # a dark teal gradient, 30 shades
        t = y * 29 // (h - 1)
        rect(img, 0, y, w, y + 1, (14 + t, 48 + t * 2, 64 + t * 2))
    module = memory_module(16, IDLE)
    for y in range(16):
        for x in range(16):
            if module[y][x] is not CLEAR:
                rect(img, 8 + 3 * x, 6 + 3 * y, 11 + 3 * x, 9 + 3 * y, module[y][x])
    text(img, 64, 10, "RAMSWEEP", (250, 250, 240), scale=2, shadow=(6, 30, 40))
    text(img, 64, 34, "OPTIMIZING MEMORY...", (200, 232, 236))
    text(img, 64, 46, "BRISVANE", (120, 190, 200))
    return img


def rows_bottom_up(img):
    return list(reversed(img))


def mask_bits(img):
    """The AND mask: 1 where transparent, rows padded to 4 bytes, bottom-up."""
    return bmpwrite.and_mask(len(img[0]), len(img), lambda x, y: img[y][x] is CLEAR)


def palette_of(img):
    colours = sorted({px for row in img for px in row if px is not CLEAR})
    if len(colours) > 255:
        raise SystemExit("too many colours for 256: %d" % len(colours))
    return [(0, 0, 0)] + colours  # index 0 under transparent pixels


def indexed(img):
    """The picture's palette and its pixels as indexes into it, f(x, y) -> index."""
    pal = palette_of(img)
    index = {c: i for i, c in enumerate(pal)}
    return pal, lambda x, y: 0 if img[y][x] is CLEAR else index[img[y][x]]


def dib_8bit(img, height_factor):
    pal, index = indexed(img)
    return bmpwrite.dib_8bit(len(img[0]), len(img), index, pal, height_factor)


def dib_32bit(img):
    w, h = len(img[0]), len(img)
    bits = bytearray()
    for row in rows_bottom_up(img):
        for px in row:
            bits += b"\0\0\0\0" if px is CLEAR else struct.pack("<BBBB", px[2], px[1], px[0], 255)
    header = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0, len(bits), 0, 0, 0, 0)
    return header + bytes(bits)


def write_ico(name, images):
    """images: list of (picture, bits per pixel)."""
    blobs = []
    for img, bpp in images:
        colour = dib_8bit(img, 2) if bpp == 8 else dib_32bit(img)
        blobs.append((len(img[0]), len(img), 1, bpp, colour + mask_bits(img)))
    bmpwrite.write_ico(os.path.join(HERE, name), blobs)


def write_bmp(name, img):
    pal, index = indexed(img)
    bmpwrite.write_bmp_8bit(os.path.join(HERE, name), len(img[0]), len(img), index, pal)


def main():
    small, large = memory_module(16, IDLE), memory_module(32, IDLE)
    write_ico("ramsweep.ico", [(small, 8), (large, 8), (small, 32), (large, 32)])
    write_ico("tray_idle.ico", [(small, 8), (small, 32)])
    busy = memory_module(16, BUSY, busy=True)
    write_ico("tray_busy.ico", [(busy, 8), (busy, 32)])
    write_bmp("splash.bmp", splash())


if __name__ == "__main__":
    main()
