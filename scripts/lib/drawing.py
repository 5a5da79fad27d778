"""Anti-aliased drawing for the scripts that draw the programs' pictures.

Shapes are coverage functions f(x, y) -> bool in pixel units; a pixel's share of a shape is
found by supersampling. Colours are (r, g, b) tuples or functions f(x, y) -> colour.
Use from a script beside the resources:
    sys.path.insert(0, os.path.join(os.path.dirname(__file__), "../../../scripts/lib"))
    from drawing import Picture, mix
"""
import math

from bmpwrite import KEY

SS = 4  # supersampling per axis


def coverage(inside, x, y):
    """Share of the pixel (x, y) inside the shape."""
    hits = 0
    for sy in range(SS):
        for sx in range(SS):
            if inside(x + (sx + 0.5) / SS, y + (sy + 0.5) / SS):
                hits += 1
    return hits / (SS * SS)


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


class Picture:
    """Colour and coverage per pixel, put over a matte when written."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.rgb = [[(0, 0, 0)] * w for _ in range(h)]
        self.alpha = [[0.0] * w for _ in range(h)]

    def fill(self, inside, colour, box=None):
        """box (x0, y0, x1, y1) in whole pixels limits the work to where the shape is."""
        x0, y0, x1, y1 = box or (0, 0, self.w, self.h)
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                a = coverage(inside, x, y)
                if a <= 0:
                    continue
                c = colour(x + 0.5, y + 0.5) if callable(colour) else colour
                old = self.alpha[y][x]
                out = a + old * (1 - a)
                self.rgb[y][x] = mix(self.rgb[y][x], c, a / out if out else 0)
                self.alpha[y][x] = out

    def on(self, matte):
        """The picture over the matte colour, as f(x, y) -> colour."""
        return lambda x, y: mix(matte, self.rgb[y][x], self.alpha[y][x])


class Canvas:
    """Opaque pixels over a background; shapes blend in by their coverage, which is also
    summed per pixel so that pixels mostly outside every shape can become the key colour.
    Shapes are given in design units of scale pixels each, so a picture designed at 16
    pixels draws at 20 with scale 1.25."""

    def __init__(self, w, h, background, scale=1.0):
        self.w, self.h = w, h
        self.scale = scale
        self.px = [[background(x, y) if callable(background) else background
                    for x in range(w)] for y in range(h)]
        self.cover = [[0.0] * w for _ in range(h)]

    def shape(self, inside, colour, box=None):
        if self.scale != 1.0:
            k = self.scale
            design_inside, design_colour = inside, colour
            inside = lambda x, y: design_inside(x / k, y / k)
            if callable(colour):
                colour = lambda x, y: design_colour(x / k, y / k)
            if box:
                box = tuple(v * k for v in box)
        x0, y0, x1, y1 = box if box else (0, 0, self.w, self.h)
        for y in range(max(0, int(y0)), min(self.h, int(math.ceil(y1)))):
            for x in range(max(0, int(x0)), min(self.w, int(math.ceil(x1)))):
                a = coverage(inside, x, y)
                if a:
                    c = colour(x + 0.5, y + 0.5) if callable(colour) else colour
                    self.px[y][x] = mix(self.px[y][x], c, a)
                    self.cover[y][x] = min(1.0, self.cover[y][x] + a)

    def rect(self, x0, y0, x1, y1, colour):
        self.shape(rect(x0, y0, x1, y1), colour, (x0, y0, x1, y1))

    def keyed(self):
        """Pixels mostly outside every shape become the key colour."""
        return lambda x, y: self.px[y][x] if self.cover[y][x] >= 0.5 else KEY

    def plain(self):
        return lambda x, y: self.px[y][x]


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x < x1 and y0 <= y < y1


def round_rect(x0, y0, x1, y1, r):
    def inside(x, y):
        if not (x0 <= x < x1 and y0 <= y < y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def polygon(points):
    """Even-odd rule."""
    def inside(x, y):
        hit = False
        j = len(points) - 1
        for i, (xi, yi) in enumerate(points):
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                hit = not hit
            j = i
        return hit
    return inside


def header_band(dark, light, page):
    """The page headers' band colour: dark to light across, fading into the page colour
    towards the right end of a 491-pixel header."""
    def band(x, y):
        t = min(1.0, x / 330.0)
        return mix(mix(dark, light, t), page, max(0.0, (x - 300) / 191.0))
    return band


def text_shape(glyphs, text, x0, y0, scale):
    """Text in a bitmap font, glyphs[ch] being rows of "1" and "."; letters 6 cells apart."""
    cells = set()
    for i, ch in enumerate(text):
        for row, line in enumerate(glyphs[ch]):
            for col, bit in enumerate(line):
                if bit == "1":
                    cells.add((i * 6 + col, row))

    def inside(x, y):
        if x < x0 or y < y0:
            return False
        return (int((x - x0) // scale), int((y - y0) // scale)) in cells
    return inside
