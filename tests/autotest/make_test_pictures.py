#!/usr/bin/env python3
"""The pictures of a test directory's test data: TIFF/ICON.BMP, a small
24-bit Windows bitmap (a red cross on white) that the print view's layout
places on the plot.

    make_test_pictures.py <test directory>
"""
import struct
import sys
from pathlib import Path

SIZE = 32


def bitmap(size: int) -> bytes:
    row_bytes = (size * 3 + 3) // 4 * 4
    rows = []
    for y in range(size):
        row = bytearray()
        for x in range(size):
            cross = abs(x - y) < 3 or abs(x + y - size + 1) < 3
            row += bytes((0, 0, 255)) if cross else bytes((255, 255, 255))
        rows.append(bytes(row) + bytes(row_bytes - len(row)))
    pixels = b"".join(rows)
    info = struct.pack("<IiiHHIIiiII", 40, size, size, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    head = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    return head + info + pixels


def main() -> int:
    folder = Path(sys.argv[1]) / "TIFF"
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "ICON.BMP").write_bytes(bitmap(SIZE))
    return 0


if __name__ == "__main__":
    sys.exit(main())
