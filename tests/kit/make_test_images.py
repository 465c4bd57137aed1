#!/usr/bin/env python3
"""Writes the small PNG images of the kit's test skins into skins/.

Run it again after changing a picture here; the PNGs are kept in the tree."""
import os
import struct
import zlib

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "skins")


def png(name, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a)."""
    rows = b"".join(
        b"\0" + b"".join(struct.pack("4B", *pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    data = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))
    with open(os.path.join(HERE, name), "wb") as out:
        out.write(data)


RED, GREEN, BLUE, YELLOW = (255, 0, 0, 255), (0, 255, 0, 255), (0, 0, 255, 255), (255, 255, 0, 255)
NAVY, ORANGE = (0, 0, 128, 255), (255, 128, 0, 255)

# Four 10x10 quadrants: red, green / blue, yellow.
png("quad.png", 20, 20, lambda x, y: [[RED, GREEN], [BLUE, YELLOW]][y // 10][x // 10])
# Nine-grid: a 4-pixel navy frame around an orange centre.
png("grid.png", 12, 12, lambda x, y: ORANGE if 4 <= x < 8 and 4 <= y < 8 else NAVY)
# Half-transparent red.
png("half.png", 10, 10, lambda x, y: (255, 0, 0, 128))


def cross_button(x, y):
    """Title-bar button strip: rows normal, hot, pushed, disabled; a cross."""
    row = y // 20
    back = [(0, 0, 0, 0), (255, 255, 255, 60), (0, 0, 0, 60), (0, 0, 0, 0)][row]
    ink = [(255, 255, 255, 255), (255, 255, 255, 255), (220, 230, 255, 255), (255, 255, 255, 110)][row]
    yy = y % 20
    on_cross = 5 <= x <= 14 and 5 <= yy <= 14 and (abs(x - yy) <= 0 or abs(x + yy - 19) <= 0)
    return ink if on_cross else back


png("states.png", 20, 80, cross_button)


def check_box(x, y):
    """16x32: an empty box above a ticked one."""
    yy = y % 16
    border = x in (1, 14) and 1 <= yy <= 14 or yy in (1, 14) and 1 <= x <= 14
    inside = 1 < x < 14 and 1 < yy < 14
    if y < 16:
        return (195, 200, 213, 255) if border else (255, 255, 255, 255) if inside else (0, 0, 0, 0)
    tick = (4 <= x <= 6 and yy == x + 3) or (6 <= x <= 11 and yy == 15 - x)
    if border or inside:
        return (255, 255, 255, 255) if tick else (45, 115, 255, 255)
    return (0, 0, 0, 0)


png("check.png", 16, 32, check_box)
png("progress_fore.png", 100, 6, lambda x, y: (45 + x, 115 + x // 2, 255, 255))
png("banner.png", 160, 60, lambda x, y: (30 + y * 2, 90 + x // 2, 220, 255))
