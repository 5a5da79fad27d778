"""A 24-bit BMP writer for the scripts that draw the programs' pictures.

Use from a script beside the resources:
    sys.path.insert(0, os.path.join(os.path.dirname(__file__), "../../../scripts/lib"))
    from bmpwrite import KEY, write_bmp
"""
import struct

KEY = (255, 0, 255)  # the usual transparent key colour, put at a picture's top-left pixel


def write_bmp(path, w, h, px):
    """Writes path; px(x, y) -> (r, g, b) with y = 0 the top row; rows are stored bottom-up."""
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
    with open(path, "wb") as f:
        f.write(header + info + data)


def dib_8bit(w, h, index, palette, height_factor=1):
    """A 256-colour device-independent bitmap: header, colour table, rows bottom-up.
    index(x, y) -> palette entry with y = 0 the top row; height_factor 2 is an icon's
    image, whose height counts its AND mask too."""
    palette = list(palette) + [(0, 0, 0)] * (256 - len(palette))
    stride = (w + 3) & ~3
    bits = bytearray()
    for y in range(h - 1, -1, -1):
        line = bytearray(stride)
        for x in range(w):
            line[x] = index(x, y)
        bits += line
    header = struct.pack("<IiiHHIIiiII", 40, w, h * height_factor, 1, 8, 0, len(bits), 0, 0, 256, 0)
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in palette)
    return header + table + bytes(bits)


def write_bmp_8bit(path, w, h, index, palette):
    """Writes a 256-colour BMP; index and palette as for dib_8bit."""
    dib = dib_8bit(w, h, index, palette)
    head = struct.pack("<2sIHHI", b"BM", 14 + len(dib), 0, 0, 14 + 40 + 256 * 4)
    with open(path, "wb") as f:
        f.write(head + dib)


def and_mask(w, h, clear):
    """An icon image's AND mask: a set bit where clear(x, y), rows padded to 4 bytes and
    stored bottom-up."""
    stride = ((w + 31) // 32) * 4
    out = bytearray()
    for y in range(h - 1, -1, -1):
        row = bytearray(stride)
        for x in range(w):
            if clear(x, y):
                row[x // 8] |= 0x80 >> (x % 8)
        out += row
    return bytes(out)


def write_ico(path, images, kind=1):
    """Writes an icon (kind 1) or cursor (kind 2) file. images: (w, h, planes, bits, data)
    each, data the image's DIB and AND mask; a cursor gives its hotspot's x and y in place
    of planes and bits."""
    out = bytearray(struct.pack("<HHH", 0, kind, len(images)))
    offset = 6 + 16 * len(images)
    for w, h, planes, bits, data in images:
        out += struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, planes, bits, len(data), offset)
        offset += len(data)
    for image in images:
        out += image[4]
    with open(path, "wb") as f:
        f.write(out)
