#!/usr/bin/env python3
"""Draws the thirteen frames of the updater's loading spinner,
skin/loading/00.png to 12.png, with the installer's drawing functions. Run it
after changing the drawing and commit what it writes.

    python3 updater/res/art/make_spinner_frames.py

Each frame is a faint ring with a blue arc whose tail fades out; the arc
turns by a thirteenth of a circle from one frame to the next, so 00 follows
12 without a jump.
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "installer", "res", "art"))

from make_art import BLUE, Canvas, alpha, save_png, sd_arc, sd_ring  # noqa: E402

FRAMES = 13
SIZE = 32
RADIUS = 12.0
WIDTH = 3.5
TAIL = 150.0  # degrees the arc trails behind its head


def tail_colour(cx, cy, head):
    """Blue, opaque at the head and fading to nothing along the tail."""
    def f(x, y):
        behind = (head - math.degrees(math.atan2(y - cy, x - cx))) % 360.0
        if behind > 180.0:  # the round cap just ahead of the head
            behind = 0.0
        return alpha(BLUE, 255 * max(0.0, 1.0 - behind / TAIL) ** 1.5)
    return f


def frame(n):
    c = Canvas(SIZE, SIZE)
    cx = cy = SIZE / 2.0
    c.shape(sd_ring(cx, cy, RADIUS, WIDTH), alpha(BLUE, 38))
    head = -90.0 + n * 360.0 / FRAMES  # clockwise from the top
    c.shape(sd_arc(cx, cy, RADIUS, head - TAIL, head, WIDTH), tail_colour(cx, cy, head))
    return c


def main():
    folder = os.path.join(HERE, "..", "skin", "loading")
    os.makedirs(folder, exist_ok=True)
    for n in range(FRAMES):
        save_png(frame(n), "%02d.png" % n, folder)


if __name__ == "__main__":
    main()
