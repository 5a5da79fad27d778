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
