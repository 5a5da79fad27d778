"""The test-picture scripts' writer: scripts/lib/bmpwrite.py, writing beside this file."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "../../../scripts/lib"))
from bmpwrite import KEY, write_bmp as _write_bmp  # noqa: E402


def write_bmp(name, w, h, px):
    """Writes name beside this file; px(x, y) -> (r, g, b) with y = 0 the top row."""
    _write_bmp(os.path.join(HERE, name), w, h, px)


__all__ = ["KEY", "write_bmp"]
