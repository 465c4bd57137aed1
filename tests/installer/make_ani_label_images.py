#!/usr/bin/env python3
"""Draws the images of the animated label's test skin into ani_label_skin/
with the installer's drawing functions; commit what it writes.

    python3 tests/installer/make_ani_label_images.py

Solid images let the tests read which one was painted; the banner pictures,
the sliding card and the strip are for the saved screenshot.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "installer", "res", "art"))

from make_art import (BLUE, BLUE_DARK, BLUE_LIGHT, GREEN, GREY_LIGHT, ORANGE, WHITE,  # noqa: E402
                      Canvas, alpha, linear, save_png, sd_circle, sd_round_rect, sd_segment)

SKIN = os.path.join(HERE, "ani_label_skin")


def solid(rgb):
    c = Canvas(8, 8)
    c.shape(lambda x, y: -1.0, rgb)
    return c


def banner(c0, c1, sun):
    c = Canvas(240, 160)
    c.shape(lambda x, y: -1.0, linear(c0, c1, 0, 0, 240, 160))
    c.shape(sd_circle(190, 40, 22), alpha(sun, 200))
    return c


def card():
    """The sliding image: a white card with two lines of text."""
    c = Canvas(100, 60)
    c.shape(sd_round_rect(0.5, 0.5, 99.5, 59.5, 8), WHITE)
    c.shape(sd_circle(22, 30, 10), BLUE)
    c.shape(sd_segment(40, 24, 86, 24, 2.5), BLUE_DARK)
    c.shape(sd_segment(40, 36, 72, 36, 2.5), GREY_LIGHT)
    return c


def strip():
    """The strip above the card: a translucent white band."""
    c = Canvas(120, 60)
    c.shape(lambda x, y: -1.0, alpha(WHITE, 90))
    return c


def main():
    save_png(solid(BLUE), "first.png", SKIN)
    save_png(solid(GREEN), "second.png", SKIN)
    save_png(solid(ORANGE), "bk.png", SKIN)
    save_png(banner(BLUE_LIGHT, BLUE_DARK, WHITE), "banner_1.png", SKIN)
    save_png(banner(GREEN, BLUE_DARK, ORANGE), "banner_2.png", SKIN)
    save_png(card(), "slide.png", SKIN)
    save_png(strip(), "wnd_compress_p3.png", SKIN)


if __name__ == "__main__":
    main()
