#!/usr/bin/env python3
"""Draws the pictures of the network statistic and ping pages as BMP files.

Run from anywhere: `python3 modules/network/res/make_netstat_ping_images.py`. Standard
library only and deterministic. The task-pane pictures are drawn transparently: their
top-left pixel is the key colour.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "../../../scripts/lib"))
from bmpwrite import KEY, write_bmp  # noqa: E402
import drawing  # noqa: E402

# A page is 327 x 20 dialog units at the top; in pixels with the page font.
HEADER_W, HEADER_H = 491, 33
PAGE = (230, 230, 235)


def mix(a, b, t):
    """drawing.mix with t held to 0..1."""
    return drawing.mix(a, b, max(0.0, min(1.0, t)))


def header(symbol):
    """A band fading from deep blue into the page colour, with a symbol at the left."""
    deep, light = (40, 70, 150), (120, 150, 215)

    def px(x, y):
        base = mix(deep, light, x / (HEADER_W * 0.8))
        base = mix(base, PAGE, (x - HEADER_W * 0.7) / (HEADER_W * 0.3))
        if y >= HEADER_H - 2:  # a thin rule under the band
            return mix((30, 50, 110), PAGE, x / HEADER_W)
        c = symbol(x, y)
        return c if c else base
    return px


def netstat_symbol(x, y):
    # Rising bars of a traffic chart.
    for i, h in enumerate((8, 14, 11, 20, 16, 24)):
        x0 = 12 + i * 6
        if x0 <= x < x0 + 4 and HEADER_H - 5 - h <= y < HEADER_H - 5:
            return mix((250, 250, 255), (160, 200, 255), i / 5)
    return None


def ping_symbol(x, y):
    # A dot sending out waves.
    cx, cy = 16, HEADER_H / 2
    d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
    if d <= 3.5:
        return (250, 250, 255)
    if x + 0.5 > cx:
        for r in (8, 13, 18):
            if abs(d - r) < 1.1 and abs(y + 0.5 - cy) < (x + 0.5 - cx) * 1.2:
                return (220, 230, 255)
    return None


def task_netstat(x, y):
    if x == 0 and y == 0:
        return KEY
    bars = ((1, 9), (5, 5), (9, 11), (13, 3))
    for x0, top in bars:
        if x0 <= x < x0 + 3 and top <= y < 15:
            return (50, 90, 190) if x == x0 else (80, 120, 220)
    if y == 15 and 0 <= x < 16:
        return (70, 70, 70)
    return KEY


def task_ping(x, y):
    if x == 0 and y == 0:
        return KEY
    cx, cy = 4.5, 8.0
    d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
    if d <= 2.2:
        return (200, 60, 50)
    if x + 0.5 > cx:
        for r in (5.5, 9.5):
            if abs(d - r) < 0.8 and abs(y + 0.5 - cy) < (x + 0.5 - cx) * 1.3:
                return (40, 90, 190)
    return KEY


def main():
    pictures = [
        ("bitmap166_netstat_header.bmp", HEADER_W, HEADER_H, header(netstat_symbol)),
        ("bitmap167_netstat_task.bmp", 16, 16, task_netstat),
        ("bitmap180_ping_header.bmp", HEADER_W, HEADER_H, header(ping_symbol)),
        ("bitmap181_ping_task.bmp", 16, 16, task_ping),
    ]
    for name, w, h, px in pictures:
        write_bmp(os.path.join(HERE, name), w, h, px)


if __name__ == "__main__":
    main()
