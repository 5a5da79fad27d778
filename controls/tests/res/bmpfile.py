"""The 24-bit BMP writer the test-picture scripts in this folder share."""
import os
import struct

KEY = (255, 0, 255)  # the transparent key colour: every picture's top-left pixel


def write_bmp(name, w, h, px):
    """Writes name beside this file; px(x, y) -> (r, g, b); rows are stored bottom-up."""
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
