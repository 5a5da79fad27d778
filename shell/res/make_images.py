#!/usr/bin/env python3
"""Draws the main program's pictures and writes them as BMP, ICO and CUR files.

Run from anywhere: `python3 shell/res/make_images.py`. Standard library only; the
output is deterministic, so a rerun changes no committed file unless a drawing changed.

Bitmaps drawn transparently by their users have a key colour in the top-left pixel:
edges are blended against the colour they will sit on (the matte), and pixels mostly
outside a shape become the key colour.
"""
import math
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "../../scripts/lib"))
import bmpwrite  # noqa: E402
from bmpwrite import KEY  # noqa: E402
from drawing import coverage, round_rect  # noqa: E402

PAGE = (230, 230, 235)        # task page background
CAPTION = (175, 193, 218)     # task-pane group caption
FACE = (236, 236, 236)        # toolbar face
BLACK_KEY = (0, 0, 0)         # toolbar mask colour


class Canvas:
    """RGBA picture with float channels; shapes are coverage functions f(x, y) -> bool.

    Shapes are given in design units, scale pixels each: a picture designed at 16 pixels
    draws at 20 with scale 1.25."""

    def __init__(self, w, h, scale=1.0):
        self.w, self.h = w, h
        self.scale = scale
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(w * h)]

    def shape(self, inside, colour, alpha=1.0, box=None):
        if self.scale != 1.0:
            inside, colour, box = self._scaled(inside, colour, box)
        x0, y0, x1, y1 = box if box else (0, 0, self.w, self.h)
        x0, y0 = max(0, int(x0)), max(0, int(y0))
        x1, y1 = min(self.w, int(math.ceil(x1))), min(self.h, int(math.ceil(y1)))
        for y in range(y0, y1):
            for x in range(x0, x1):
                a = coverage(inside, x, y)
                if a:
                    self._blend(x, y, colour, alpha * a)

    def _scaled(self, inside, colour, box):
        """The shape, its colour and its box in pixels."""
        k = self.scale
        design_colour = colour
        if callable(colour):
            colour = lambda x, y: design_colour(x / k, y / k)
        if box:
            box = tuple(v * k for v in box)
        return (lambda x, y: inside(x / k, y / k)), colour, box

    def _blend(self, x, y, colour, a):
        p = self.px[y * self.w + x]
        if callable(colour):
            colour = colour(x + 0.5, y + 0.5)
        out_a = a + p[3] * (1 - a)
        for i in range(3):
            c = colour[i] / 255.0
            p[i] = (c * a + p[i] * p[3] * (1 - a)) / out_a if out_a else 0
        p[3] = out_a

    # Shapes -------------------------------------------------------------------------
    def rect(self, x0, y0, x1, y1, colour, alpha=1.0):
        self.shape(lambda x, y: x0 <= x < x1 and y0 <= y < y1, colour, alpha,
                   (x0, y0, x1, y1))

    def round_rect(self, x0, y0, x1, y1, r, colour, alpha=1.0):
        self.shape(round_rect(x0, y0, x1, y1, r), colour, alpha, (x0, y0, x1, y1))

    def ellipse(self, cx, cy, rx, ry, colour, alpha=1.0):
        self.shape(lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1, colour,
                   alpha, (cx - rx, cy - ry, cx + rx + 1, cy + ry + 1))

    def circle(self, cx, cy, r, colour, alpha=1.0):
        self.ellipse(cx, cy, r, r, colour, alpha)

    def ring(self, cx, cy, r, width, colour, a0=0, a1=360, alpha=1.0):
        """Arc of a ring; angles in degrees, 0 to the right, counter-clockwise (y up)."""
        def inside(x, y):
            d = math.hypot(x - cx, y - cy)
            if abs(d - r) > width / 2:
                return False
            ang = math.degrees(math.atan2(cy - y, x - cx)) % 360
            lo, hi = a0 % 360, a1 % 360
            if a1 - a0 >= 360:
                return True
            return lo <= ang <= hi if lo <= hi else ang >= lo or ang <= hi
        e = r + width
        self.shape(inside, colour, alpha, (cx - e, cy - e, cx + e + 1, cy + e + 1))

    def line(self, xa, ya, xb, yb, width, colour, alpha=1.0):
        dx, dy = xb - xa, yb - ya
        ll = dx * dx + dy * dy

        def inside(x, y):
            t = ((x - xa) * dx + (y - ya) * dy) / ll if ll else 0
            t = min(1, max(0, t))
            return math.hypot(x - (xa + t * dx), y - (ya + t * dy)) <= width / 2
        e = width
        self.shape(inside, colour, alpha,
                   (min(xa, xb) - e, min(ya, yb) - e, max(xa, xb) + e + 1, max(ya, yb) + e + 1))

    def polyline(self, pts, width, colour, alpha=1.0):
        for a, b in zip(pts, pts[1:]):
            self.line(a[0], a[1], b[0], b[1], width, colour, alpha)

    def polygon(self, pts, colour, alpha=1.0):
        def inside(x, y):
            c = False
            j = len(pts) - 1
            for i in range(len(pts)):
                xi, yi = pts[i]
                xj, yj = pts[j]
                if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    c = not c
                j = i
            return c
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]
        self.shape(inside, colour, alpha, (min(xs), min(ys), max(xs) + 1, max(ys) + 1))

    # Output -------------------------------------------------------------------------
    def flatten(self, matte, key, threshold=0.35):
        """Opaque RGB rows: shape pixels over the matte, the rest the key colour."""
        rows = []
        for y in range(self.h):
            row = []
            for x in range(self.w):
                r, g, b, a = self.px[y * self.w + x]
                if a < threshold:
                    row.append(key)
                    continue
                c = tuple(int(round((v * a + m / 255.0 * (1 - a)) * 255)) for v, m in
                          zip((r, g, b), matte))
                if key == BLACK_KEY and c == BLACK_KEY:
                    c = (8, 8, 8)  # pure black would turn transparent
                if c == key and key != BLACK_KEY:
                    c = (c[0] - 1, c[1], c[2] - 1)
                row.append(c)
            rows.append(row)
        return rows

    def rgba_bytes(self):
        return [tuple(int(round(v * 255)) for v in p) for p in self.px]


def gradient(c0, c1, y0, y1):
    def f(x, y):
        t = min(1, max(0, (y - y0) / float(y1 - y0)))
        return tuple(int(round(a + (b - a) * t)) for a, b in zip(c0, c1))
    return f


def write_bmp(name, rows):
    bmpwrite.write_bmp(os.path.join(HERE, name), len(rows[0]), len(rows), lambda x, y: rows[y][x])


def icon_image(canvas):
    """One 32-bit image of an icon or cursor file: header, BGRA rows, AND mask."""
    w, h = canvas.w, canvas.h
    px = canvas.rgba_bytes()
    xor = bytearray()
    for y in reversed(range(h)):
        for x in range(w):
            r, g, b, a = px[y * w + x]
            xor += bytes((b, g, r, a))
    mask = bmpwrite.and_mask(w, h, lambda x, y: px[y * w + x][3] < 128)
    info = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    return info + xor + mask


def write_icon_file(name, canvases, kind=1, hotspot=(0, 0)):
    planes, bits = (1, 32) if kind == 1 else hotspot
    images = [(c.w, c.h, planes, bits, icon_image(c)) for c in canvases]
    bmpwrite.write_ico(os.path.join(HERE, name), images, kind)


# Pictures -----------------------------------------------------------------------------

BLUE_T, BLUE_B = (96, 156, 230), (28, 74, 150)
DARK = (40, 52, 70)


def app_icon(size):
    s = size / 32.0
    c = Canvas(size, size)
    c.round_rect(1 * s, 1 * s, 31 * s, 31 * s, 6 * s, gradient(BLUE_T, BLUE_B, 1 * s, 31 * s))
    c.round_rect(1 * s, 1 * s, 31 * s, 16 * s, 6 * s, (255, 255, 255), 0.12)
    # A tuning dial: scale arc, ticks, needle.
    cx, cy, r = 16 * s, 19 * s, 10 * s
    c.ring(cx, cy, r, 2.6 * s, (255, 255, 255), 0, 180)
    c.ring(cx, cy, r, 2.6 * s, (255, 170, 40), 0, 40)
    for a in (180, 135, 90, 45):
        ra = math.radians(a)
        c.line(cx + math.cos(ra) * (r - 4.5 * s), cy - math.sin(ra) * (r - 4.5 * s),
               cx + math.cos(ra) * (r - 2.5 * s), cy - math.sin(ra) * (r - 2.5 * s),
               1.4 * s, (255, 255, 255))
    na = math.radians(40)
    c.line(cx, cy, cx + math.cos(na) * (r - 2 * s), cy - math.sin(na) * (r - 2 * s),
           2.2 * s, (255, 190, 60))
    c.circle(cx, cy, 2.6 * s, (255, 255, 255))
    c.rect(6 * s, 24.5 * s, 26 * s, 26 * s, (255, 255, 255), 0.55)
    return c


def hand_cursor():
    c = Canvas(32, 32)
    outline, fill = (0, 0, 0), (255, 255, 255)
    parts = [
        ("round", (9, 2, 14, 18, 2.5)),     # index finger
        ("round", (13, 9, 18, 19, 2.5)),    # middle finger
        ("round", (17, 10, 22, 20, 2.5)),   # ring finger
        ("round", (21, 12, 25, 21, 2)),     # little finger
        ("round", (9, 15, 25, 27, 4)),      # palm
    ]
    for _, (x0, y0, x1, y1, r) in parts:
        c.round_rect(x0 - 1, y0 - 1, x1 + 1, y1 + 1, r + 1, outline)
    c.polygon([(3, 15), (5, 13), (11, 19), (11, 24), (9, 24)], outline)   # thumb outline
    c.polygon([(4.3, 15.2), (5.3, 14.4), (10.4, 19.5), (10.4, 22.5), (9.5, 22.5)], fill)
    for _, (x0, y0, x1, y1, r) in parts:
        c.round_rect(x0, y0, x1, y1, r, fill)
    for x in (14, 18, 22):
        c.line(x - 0.5, 15, x - 0.5, 19, 0.9, outline)
    return c


def chevrons(up):
    c = Canvas(20, 18)
    c.circle(8.5, 9, 7.6, (90, 110, 150))
    c.circle(8.5, 9, 6.6, gradient((255, 255, 255), (222, 230, 244), 2, 16))
    for dy in (-2.2, 1.8):
        if up:
            pts = [(5.3, 10.8 + dy), (8.5, 7.6 + dy), (11.7, 10.8 + dy)]
        else:
            pts = [(5.3, 7.2 + dy), (8.5, 10.4 + dy), (11.7, 7.2 + dy)]
        c.polyline(pts, 1.7, (40, 70, 130))
    return c


def small(draw, size=16):
    c = Canvas(size, size, size / 16.0)
    draw(c)
    return c


# The pages' pictures come with drawings for 120 and 144 DPI too, under their id plus
# 10000 and plus 20000: the pages draw the one nearest to their scale.
DPI_DRAWINGS = ((10000, 20, "120dpi"), (20000, 24, "144dpi"))


def disk(c):
    c.round_rect(1, 5, 15, 12, 1.5, (110, 116, 128))
    c.round_rect(2, 6, 14, 11, 1, gradient((210, 214, 222), (160, 166, 178), 6, 11))
    c.rect(3, 9, 9, 10, (90, 96, 108))
    c.circle(12, 9, 1, (60, 200, 80))


def restart(c):
    c.ring(8, 8.5, 5, 2.2, (200, 40, 30), 110, 420)
    c.polygon([(7.2, 0.8), (7.2, 6.8), (2.5, 3.8)], (200, 40, 30))


def log_list(c):
    c.rect(2, 1, 14, 15, (100, 110, 130))
    c.rect(3, 2, 13, 14, (255, 255, 255))
    for y in (4, 7, 10):
        c.rect(4, y, 5, y + 1.2, (60, 120, 200))
        c.rect(6, y, 12, y + 1.2, (120, 128, 140))


def globe(c):
    c.circle(8, 8, 6.8, (40, 100, 180))
    c.circle(8, 8, 6, gradient((120, 190, 250), (40, 120, 210), 2, 14))
    c.ellipse(8, 8, 2.6, 6, (255, 255, 255), 0.0)
    c.ring(8, 8, 6, 0.9, (230, 245, 255), 0, 360, 0.7)
    c.shape(lambda x, y: abs(((x - 8) / 2.8) ** 2 + ((y - 8) / 6.2) ** 2 - 1) < 0.25,
            (230, 245, 255), 0.8)
    c.rect(2, 7.5, 14, 8.5, (230, 245, 255), 0.8)
    c.polygon([(4, 4), (7, 3.5), (8, 6), (6, 8), (4.5, 7)], (80, 170, 80))
    c.polygon([(9, 9), (12, 8.5), (12.5, 11), (10, 12.5)], (80, 170, 80))


def shield(c):
    pts = [(8, 1), (14, 3), (13.5, 9), (8, 15), (2.5, 9), (2, 3)]
    c.polygon(pts, (40, 90, 160))
    c.polygon([(8, 2.3), (12.8, 3.9), (12.4, 8.7), (8, 13.5)], (90, 150, 225))
    c.polygon([(8, 2.3), (3.2, 3.9), (3.6, 8.7), (8, 13.5)], (60, 120, 200))


def magnifier(c):
    c.line(10, 10, 14.5, 14.5, 2.6, (120, 80, 40))
    c.circle(6.5, 6.5, 5.2, (70, 80, 100))
    c.circle(6.5, 6.5, 4, gradient((220, 240, 255), (150, 200, 240), 2.5, 10.5))
    c.ring(5.5, 5.5, 2.2, 1, (255, 255, 255), 100, 170)


def info(c):
    c.circle(8, 8, 7, (30, 90, 180))
    c.circle(8, 8, 6, gradient((110, 170, 240), (40, 110, 200), 2, 14))
    c.circle(8, 4.8, 1.2, (255, 255, 255))
    c.rect(7, 7, 9, 12.5, (255, 255, 255))


def folder(c):
    c.polygon([(1, 4), (6, 4), (7.5, 5.5), (15, 5.5), (15, 13), (1, 13)], (180, 140, 40))
    c.rect(2, 7, 14, 12, gradient((255, 220, 120), (235, 180, 60), 7, 12))


def gear(c):
    col = (90, 100, 118)
    for k in range(8):
        a = math.radians(k * 45)
        c.line(8 + math.cos(a) * 4.5, 8 + math.sin(a) * 4.5, 8 + math.cos(a) * 6.6,
               8 + math.sin(a) * 6.6, 2.4, col)
    c.circle(8, 8, 5, col)
    c.circle(8, 8, 4, gradient((200, 206, 216), (140, 148, 162), 4, 12))
    c.circle(8, 8, 1.8, (90, 100, 118))


def trash(c):
    c.rect(3, 3, 13, 4.5, (90, 96, 108))
    c.rect(6, 1.5, 10, 3, (90, 96, 108))
    c.polygon([(4, 5), (12, 5), (11.3, 15), (4.7, 15)], (90, 96, 108))
    c.polygon([(5, 6), (11, 6), (10.4, 14), (5.6, 14)], (190, 196, 206))
    for x in (6.6, 8, 9.4):
        c.line(x, 7, x, 13, 0.8, (110, 116, 128))


def picture(c):
    c.rect(1, 2, 15, 14, (100, 110, 130))
    c.rect(2, 3, 14, 13, gradient((150, 200, 250), (220, 240, 255), 3, 10))
    c.circle(11, 6, 1.5, (250, 210, 60))
    c.polygon([(2, 13), (6, 7), (9, 11), (11, 9), (14, 13)], (70, 150, 70))


def download(c):
    c.rect(6, 1.5, 10, 8, (40, 150, 60))
    c.polygon([(3, 7.5), (13, 7.5), (8, 12.5)], (40, 150, 60))
    c.rect(2, 13.5, 14, 15, (90, 96, 108))


def chart(c):
    c.rect(1, 1, 15, 15, (90, 100, 118))
    c.rect(2, 2, 14, 14, (255, 255, 255))
    c.rect(4, 9, 6, 13, (60, 120, 200))
    c.rect(7, 6, 9, 13, (230, 90, 80))
    c.rect(10, 4, 12, 13, (80, 170, 90))


def clock(c):
    c.circle(8, 8, 7, (70, 80, 100))
    c.circle(8, 8, 6, (255, 255, 255))
    c.line(8, 8, 8, 3.6, 1.3, (40, 52, 70))
    c.line(8, 8, 11, 9.5, 1.3, (40, 52, 70))
    c.circle(8, 8, 1, (200, 40, 30))


def signal(c):
    c.rect(7, 8, 9, 15, (90, 100, 118))
    c.circle(8, 7, 1.8, (40, 120, 210))
    for r in (4, 6.5):
        c.ring(8, 7, r, 1.3, (40, 120, 210), 30, 150)


def repeat(c):
    col = (40, 120, 210)
    c.ring(8, 8, 5, 2, col, 45, 172)
    c.ring(8, 8, 5, 2, col, 225, 352)
    c.polygon([(0.6, 7.2), (5.6, 7.2), (3.1, 11)], col)
    c.polygon([(10.4, 8.8), (15.4, 8.8), (12.9, 5)], col)


# Toolbar: show next changed, apply all, undo all, context help.
def tb_next(c, hot):
    paper = (255, 255, 255)
    c.polygon([(2, 1), (9, 1), (12, 4), (12, 15), (2, 15)], (100, 110, 130))
    c.polygon([(3, 2), (8.5, 2), (11, 4.5), (11, 14), (3, 14)], paper)
    c.polygon([(8.5, 2), (8.5, 4.5), (11, 4.5)], (190, 196, 206))
    pen = (230, 130, 30) if hot else (200, 130, 60)
    c.line(4.5, 12, 10.5, 6, 1.8, pen)
    arrow = (40, 150, 60) if hot else (70, 130, 80)
    c.polygon([(9, 7.5), (12, 7.5), (12, 5), (15.5, 9.5), (12, 14), (12, 11.5), (9, 11.5)],
              arrow)


def tb_apply(c, hot):
    col = (30, 160, 50) if hot else (70, 130, 80)
    c.polyline([(2.5, 8.5), (6.3, 12.5), (13.8, 3.5)], 3.0, col)


def tb_undo(c, hot):
    col = (40, 110, 210) if hot else (80, 110, 160)
    c.ring(9, 9.5, 4.6, 2.3, col, 270, 120 + 360)
    c.polygon([(0.8, 5.6), (6.6, 1.6), (6.6, 9.6)], col)


def tb_help(c, hot):
    ring = (30, 90, 180) if hot else (80, 100, 140)
    c.circle(8, 8, 7, ring)
    c.circle(8, 8, 6, gradient((120, 180, 245), (40, 110, 200), 2, 14) if hot else
             gradient((170, 190, 215), (110, 130, 165), 2, 14))
    white = (255, 255, 255)
    c.ring(8, 6, 2.3, 1.7, white, 330, 180 + 360)
    c.line(8.9, 7.9, 8, 9.4, 1.7, white)
    c.circle(8, 11.8, 1.05, white)


TOOLBAR = [tb_next, tb_apply, tb_undo, tb_help]


def toolbar_strip(hot, matte, key):
    rows = [[key] * 64 for _ in range(16)]
    for i, draw in enumerate(TOOLBAR):
        c = Canvas(16, 16)
        draw(c, hot)
        cell = c.flatten(matte, key)
        for y in range(16):
            rows[y][i * 16:(i + 1) * 16] = cell[y]
    return rows


TIP_FACE = (246, 244, 236)    # tip dialog background, behind its labels


def tip_background():
    c = Canvas(400, 227)
    c.rect(0, 0, 400, 227, gradient((255, 253, 244), (238, 234, 220), 0, 227))
    c.rect(0, 0, 88, 200, gradient((120, 150, 200), (70, 100, 160), 0, 200))
    c.circle(44, 70, 22, (255, 236, 140))
    c.circle(44, 70, 16, (255, 250, 210))
    c.rect(38, 94, 50, 104, (200, 200, 210))
    c.rect(88, 0, 400, 30, gradient((236, 238, 246), (214, 220, 236), 0, 30))
    c.rect(0, 200, 400, 227, TIP_FACE)
    c.rect(0, 200, 400, 201, (180, 180, 170))
    return c


def tip_ok(c):
    c.polyline([(3, 8.5), (6.5, 12), (13, 4)], 2.2, (40, 150, 60))


def tip_more(c):
    c.polygon([(4, 3), (12, 8), (4, 13)], (60, 110, 190))


def tip_box(checked):
    def draw(c):
        c.rect(2, 2, 14, 14, (90, 100, 120))
        c.rect(3, 3, 13, 13, (255, 255, 255))
        if checked:
            c.polyline([(4.5, 8), (7, 10.5), (11.5, 5)], 1.8, (40, 90, 170))
    return draw


def tip_hover(c):
    c.rect(2, 2, 14, 14, (40, 90, 170))
    c.rect(3, 3, 13, 13, (225, 235, 252))


MENU = (246, 246, 246)        # menu background, behind the item images


def strip(draws):
    rows = [[KEY] * (16 * len(draws)) for _ in range(16)]
    for i, draw in enumerate(draws):
        cell = small(draw).flatten(MENU, KEY)
        for y in range(16):
            rows[y][i * 16:(i + 1) * 16] = cell[y]
    return rows


def menu_exit(c):
    c.rect(3, 2, 10, 14, (110, 116, 128))
    c.rect(4, 3, 9, 13, (200, 206, 216))
    c.polygon([(9, 8), (14, 4.5), (14, 11.5)], (200, 40, 30))


def menu_check(c):
    c.polyline([(3.5, 8.5), (6.5, 11.5), (12.5, 4.5)], 2.0, (30, 60, 120))


def menu_show(c):
    c.rect(2, 3, 14, 13, (60, 90, 150))
    c.rect(3, 5, 13, 12, (240, 244, 250))


def menu_tray_exit(c):
    c.line(4, 4, 12, 12, 2.2, (200, 40, 30))
    c.line(12, 4, 4, 12, 2.2, (200, 40, 30))


def menu_cancel(c):
    c.ring(8, 8, 5, 1.8, (120, 128, 140))


def main():
    write_icon_file("brisvane.ico", [app_icon(32), app_icon(16)])
    write_icon_file("hand.cur", [hand_cursor()], kind=2, hotspot=(11, 2))
    write_bmp("bitmap300_expanded.bmp", chevrons(True).flatten(CAPTION, KEY))
    write_bmp("bitmap301_collapsed.bmp", chevrons(False).flatten(CAPTION, KEY))
    sections = {
        129: ("swapfile", disk), 200: ("restart", restart), 202: ("log", log_list),
        203: ("browser", globe), 206: ("security", shield), 207: ("mtufinder", magnifier),
        208: ("about", info), 209: ("presets", folder), 210: ("settings", gear),
        211: ("cleanup", trash), 212: ("media", picture), 213: ("download", download),
        214: ("chart", chart), 225: ("history", clock), 226: ("ping", signal),
        227: ("repeat", repeat),
    }
    for bid, (name, draw) in sorted(sections.items()):
        write_bmp("bitmap%d_%s.bmp" % (bid, name), small(draw).flatten(PAGE, KEY))
        for _, size, dpi in DPI_DRAWINGS:
            write_bmp("bitmap%d_%s_%s.bmp" % (bid, name, dpi),
                      small(draw, size).flatten(PAGE, KEY))
    write_bmp("bitmap306_tipback.bmp", tip_background().flatten(TIP_FACE, KEY))
    tips = {220: ("tipok", tip_ok), 221: ("tipunchecked", tip_box(False)),
            222: ("tipchecked", tip_box(True)), 223: ("tiphover", tip_hover),
            224: ("tipmore", tip_more)}
    for bid, (name, draw) in sorted(tips.items()):
        write_bmp("bitmap%d_%s.bmp" % (bid, name), small(draw).flatten(TIP_FACE, KEY))
    write_bmp("bitmap305_menustrip.bmp", strip([menu_exit, globe, signal, log_list]))
    write_bmp("bitmap302_traystrip.bmp", strip([menu_show, menu_tray_exit, menu_cancel]))
    write_bmp("bitmap132_menucheck.bmp", small(menu_check).flatten(MENU, KEY))
    write_bmp("bitmap134_menusettings.bmp", small(gear).flatten(MENU, KEY))
    write_bmp("bitmap170_toolbar.bmp", toolbar_strip(False, (192, 192, 192), (192, 192, 192)))
    write_bmp("bitmap171_toolbar_hot.bmp", toolbar_strip(True, FACE, BLACK_KEY))
    write_bmp("bitmap172_toolbar.bmp", toolbar_strip(False, FACE, BLACK_KEY))


if __name__ == "__main__":
    main()
