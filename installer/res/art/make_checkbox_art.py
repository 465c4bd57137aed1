#!/usr/bin/env python3
"""Draws the two 14x14 check-box images of the main window with the shapes
and colours of make_art.py; commit what it writes.

    python3 installer/res/art/make_checkbox_art.py

The ticked box has a white rim, so it reads on the white options page and on
the blue page pictures alike.
"""

import make_art as art


def unticked():
    c = art.Canvas(14, 14)
    c.shape(art.sd_round_rect(0.5, 0.5, 13.5, 13.5, 2.5), art.WHITE)
    c.shape(art.sd_frame(0.5, 0.5, 13.5, 13.5, 2.5, 1.0), art.GREY_LIGHT)
    return c


def ticked():
    c = art.Canvas(14, 14)
    c.shape(art.sd_round_rect(0.0, 0.0, 14.0, 14.0, 3.0), art.WHITE)
    c.shape(art.sd_round_rect(1.0, 1.0, 13.0, 13.0, 2.5), art.BLUE)
    c.shape(art.sd_polyline([(3.6, 7.2), (6.0, 9.6), (10.4, 4.8)], 0.85), art.WHITE)
    return c


def main():
    art.save_png(unticked(), "check_unticked_14x14.png")
    art.save_png(ticked(), "check_ticked_14x14.png")


if __name__ == "__main__":
    main()
