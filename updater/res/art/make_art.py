#!/usr/bin/env python3
"""Draws the updater's artwork with the installer's drawing functions, so
both programs look alike: the two pictures of the main window, the skin's
small images and the program icon. Run it after changing a drawing and
commit what it writes; the build only zips and compiles the files.

    python3 updater/res/art/make_art.py
"""

import math
import os
import sys

sys.dont_write_bytecode = True  # nothing left beside the installer's generator

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "installer", "res", "art"))

import make_art as installer_art  # noqa: E402
from make_art import (BLUE, BLUE_DARK, BLUE_LIGHT, GREEN, WHITE, Canvas, alpha,  # noqa: E402
                      ico_bytes, linear, sd_arc, sd_circle, sd_polyline, sd_round_rect,
                      sd_segment, union)

SKIN = os.path.join(HERE, "..", "skin")
RES = os.path.join(HERE, "..")

PICTURE_W, PICTURE_H = 580, 290
# Where the installer's monitor (drawn at its own coordinates) goes: right of
# the window's text column, which starts at x 70.
MONITOR_SHIFT = (58, 22)


def picture_background():
    return installer_art.picture_background(
        PICTURE_W, PICTURE_H, glow_at=(440, 60), rings_at=(440, 300),
        discs=((40, 250, 80, 10), (560, 270, 70, 10), (250, 40, 22, 16)))


def refresh_badge(c, cx, cy, r):
    """A round badge holding two chasing arrows: the update under way."""
    c.shape(sd_circle(cx + 1, cy + 3, r), alpha((0x0B, 0x2A, 0x80), 60))
    c.shape(sd_circle(cx, cy, r), WHITE)
    c.shape(sd_circle(cx, cy, r - 3.5), linear(BLUE_LIGHT, BLUE_DARK, cx - r, cy - r, cx + r, cy + r))
    ring = r * 0.48
    for start in (200, 20):
        c.shape(sd_arc(cx, cy, ring, start, start + 120, 2.4), WHITE)
        end = math.radians(start + 120)
        tx, ty = cx + ring * math.cos(end), cy + ring * math.sin(end)
        # The arrow head points along the turn.
        dx, dy = -math.sin(end), math.cos(end)
        nx, ny = math.cos(end), math.sin(end)
        head = [(tx - dx * 3.5 + nx * 3.6, ty - dy * 3.5 + ny * 3.6), (tx + dx * 1.6, ty + dy * 1.6),
                (tx - dx * 3.5 - nx * 3.6, ty - dy * 3.5 - ny * 3.6)]
        c.shape(sd_polyline(head, 1.2), WHITE)


def picture(completed):
    c = picture_background()
    device = Canvas(500, 215)
    installer_art.draw_monitor(device, 1.0 if completed else 0.45)
    if completed:
        installer_art.draw_badge(device)
    c.blit(device, *MONITOR_SHIFT)
    if not completed:
        x0, y0, x1, y1 = installer_art.MONITOR
        ox, oy = MONITOR_SHIFT
        refresh_badge(c, x1 + ox - 2, y0 + oy + 2, 17)
    return c


def progress_fore():
    c = Canvas(508, 4)
    c.shape(sd_round_rect(0, 0, 508, 4, 2), linear(BLUE_LIGHT, BLUE, 0, 0, 508, 0))
    return c


def icon(size):
    """The product mark; from 32 pixels on with a small green update badge."""
    c = installer_art.logo(size)
    if size < 32:
        return c
    s = size / 32.0
    cx, cy, r = 25 * s, 25 * s, 7 * s
    c.shape(sd_circle(cx, cy, r), WHITE)
    c.shape(sd_circle(cx, cy, r - 1.3 * s), GREEN)
    w = max(0.9 * s, 0.8)
    c.shape(union(sd_segment(cx, cy - 3.4 * s, cx, cy + 3 * s, w),
                  sd_polyline([(cx - 2.8 * s, cy - 0.6 * s), (cx, cy - 3.4 * s), (cx + 2.8 * s, cy - 0.6 * s)], w)),
            WHITE)
    return c


def main():
    save = installer_art.save_png
    save(picture(False), "install_img_02@2x.png", SKIN)
    save(picture(True), "install_img_03@2x.png", SKIN)
    save(progress_fore(), "progress_fore.png", SKIN)
    save(installer_art.message_icons(), "messagebox_icon_22x22.png", SKIN)
    save(installer_art.system_buttons(), "Head_btnsys_20x20.png", SKIN)
    save(installer_art.window_shadow(), "Window_shadow.png", SKIN)
    save(installer_art.logo(20, inverse=True), "icon_title_20x20.png", SKIN)
    installer_art.write(os.path.join(RES, "updater.ico"), ico_bytes([icon(s) for s in (16, 24, 32, 48, 256)]))


if __name__ == "__main__":
    main()
