#!/usr/bin/env python3
"""Draws the installer's artwork: the skin images, the page pictures and the
program icon. Run it after changing a drawing and commit what it writes; the
build only zips and compiles the files it produced.

    python3 installer/res/art/make_art.py

Shapes are signed distance fields, so every edge is antialiased; colours
follow the product's blue #2D73FF. Standard library only (zlib, struct).
"""

import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SKIN = os.path.join(HERE, "..", "skin")
RES = os.path.join(HERE, "..")

BLUE = (0x2D, 0x73, 0xFF)
BLUE_DARK = (0x1E, 0x5F, 0xE2)
BLUE_LIGHT = (0x72, 0xA1, 0xFF)
INK = (0x1A, 0x24, 0x3E)
GREY = (0x76, 0x81, 0x9D)
GREY_LIGHT = (0xC3, 0xC8, 0xD5)
WHITE = (0xFF, 0xFF, 0xFF)
RED = (0xF0, 0x4B, 0x4B)
GREEN = (0x1F, 0xB2, 0x6B)
ORANGE = (0xFF, 0x9A, 0x1F)


# ---------------------------------------------------------------- canvas

class Canvas:
    """Premultiplied RGBA floats in 0..1, composited with "over"."""

    def __init__(self, w, h, fill=None):
        self.w, self.h = w, h
        self.p = [0.0] * (w * h * 4)
        if fill:
            self.fill_all(fill)

    def fill_all(self, shade):
        for y in range(self.h):
            for x in range(self.w):
                r, g, b, a = shade(x + 0.5, y + 0.5)
                self.put(x, y, r, g, b, a)

    def put(self, x, y, r, g, b, a):
        i = (y * self.w + x) * 4
        p = self.p
        k = 1.0 - a
        p[i] = r * a + p[i] * k
        p[i + 1] = g * a + p[i + 1] * k
        p[i + 2] = b * a + p[i + 2] * k
        p[i + 3] = a + p[i + 3] * k

    def shape(self, sdf, colour, box=None, opacity=1.0):
        """Paints where |sdf| < 0; |colour| is an (r,g,b[,a]) tuple of 0..255
        or a function of (x, y) giving one."""
        x0, y0, x1, y1 = box or (0, 0, self.w, self.h)
        x0, y0 = max(0, int(x0) - 1), max(0, int(y0) - 1)
        x1, y1 = min(self.w, int(math.ceil(x1)) + 1), min(self.h, int(math.ceil(y1)) + 1)
        fixed = None if callable(colour) else colour
        for y in range(y0, y1):
            for x in range(x0, x1):
                px, py = x + 0.5, y + 0.5
                cover = 0.5 - sdf(px, py)
                if cover <= 0.0:
                    continue
                c = fixed or colour(px, py)
                alpha = (c[3] / 255.0 if len(c) > 3 else 1.0) * min(cover, 1.0) * opacity
                self.put(x, y, c[0] / 255.0, c[1] / 255.0, c[2] / 255.0, alpha)

    def blit(self, other, ox, oy):
        for y in range(other.h):
            for x in range(other.w):
                j = (y * other.w + x) * 4
                a = other.p[j + 3]
                if a <= 0.0:
                    continue
                i = ((y + oy) * self.w + x + ox) * 4
                for c in range(4):
                    self.p[i + c] = other.p[j + c] + self.p[i + c] * (1.0 - a)

    def rgba_bytes(self):
        out = bytearray()
        for i in range(0, len(self.p), 4):
            a = self.p[i + 3]
            if a <= 0.0:
                out += b"\0\0\0\0"
                continue
            out += bytes(min(255, int(self.p[i + c] / a * 255.0 + 0.5)) for c in range(3))
            out.append(min(255, int(a * 255.0 + 0.5)))
        return bytes(out)


# ---------------------------------------------------------------- distance fields

def sd_circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def sd_ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width / 2.0


def sd_round_rect(x0, y0, x1, y1, r):
    cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
    hw, hh = (x1 - x0) / 2.0 - r, (y1 - y0) / 2.0 - r

    def f(x, y):
        qx, qy = abs(x - cx) - hw, abs(y - cy) - hh
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - r
    return f


def sd_frame(x0, y0, x1, y1, r, width):
    outer = sd_round_rect(x0, y0, x1, y1, r)
    return lambda x, y: abs(outer(x, y) + width / 2.0) - width / 2.0


def sd_segment(ax, ay, bx, by, r):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy or 1e-9

    def f(x, y):
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
        return math.hypot(x - ax - t * dx, y - ay - t * dy) - r
    return f


def sd_polyline(points, r):
    parts = [sd_segment(*points[i], *points[i + 1], r) for i in range(len(points) - 1)]
    return lambda x, y: min(f(x, y) for f in parts)


def sd_arc(cx, cy, radius, start, end, width):
    """An arc with round caps from angle |start| to |end| (degrees, clockwise
    on screen, 0 pointing right)."""
    a0, a1 = math.radians(start), math.radians(end)
    caps = [(cx + radius * math.cos(a), cy + radius * math.sin(a)) for a in (a0, a1)]

    def f(x, y):
        angle = math.atan2(y - cy, x - cx)
        while angle < a0:
            angle += 2 * math.pi
        if angle <= a1:
            return abs(math.hypot(x - cx, y - cy) - radius) - width / 2.0
        return min(math.hypot(x - px, y - py) for px, py in caps) - width / 2.0
    return f


def union(*fields):
    return lambda x, y: min(f(x, y) for f in fields)


def subtract(field, cut):
    return lambda x, y: max(field(x, y), -cut(x, y))


# ---------------------------------------------------------------- colours

def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


def linear(c0, c1, x0, y0, x1, y1):
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy

    def f(x, y):
        return mix(c0, c1, ((x - x0) * dx + (y - y0) * dy) / length2)
    return f


def alpha(rgb, a):
    return (rgb[0], rgb[1], rgb[2], a)


# ---------------------------------------------------------------- files

def png_bytes(canvas):
    raw = canvas.rgba_bytes()
    stride = canvas.w * 4
    rows = b"".join(b"\0" + raw[y * stride:(y + 1) * stride] for y in range(canvas.h))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", canvas.w, canvas.h, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)
    print("wrote", os.path.relpath(path, os.path.join(HERE, "..", "..", "..")))


def save_png(canvas, name, folder=SKIN):
    write(os.path.join(folder, name), png_bytes(canvas))


def dib_bytes(canvas):
    """A 32-bit icon image: BITMAPINFOHEADER, bottom-up BGRA, AND mask."""
    w, h = canvas.w, canvas.h
    raw = canvas.rgba_bytes()
    header = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = bytearray()
    for y in reversed(range(h)):
        for x in range(w):
            i = (y * w + x) * 4
            pixels += bytes((raw[i + 2], raw[i + 1], raw[i], raw[i + 3]))
    mask_stride = ((w + 31) // 32) * 4
    mask = bytearray(mask_stride * h)
    for row, y in enumerate(reversed(range(h))):
        for x in range(w):
            if raw[(y * w + x) * 4 + 3] == 0:
                mask[row * mask_stride + x // 8] |= 0x80 >> (x % 8)
    return header + bytes(pixels) + bytes(mask)


def ico_bytes(canvases):
    images = [png_bytes(c) if c.w >= 256 else dib_bytes(c) for c in canvases]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for c, data in zip(canvases, images):
        out += struct.pack("<BBBBHHII", c.w % 256, c.h % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return out + b"".join(images)


# ---------------------------------------------------------------- the logo

def draw_logo(c, size, inverse=False):
    """The product mark: a rounded square holding a screen whose lower-left
    corner gives way to the cast symbol. Blue with a white mark, or, with
    |inverse|, white with a blue mark (for the blue pictures)."""
    s = size / 32.0
    back = WHITE if inverse else linear(BLUE_LIGHT, BLUE_DARK, 0, 0, size, size)
    ink = BLUE if inverse else WHITE
    c.shape(sd_round_rect(0, 0, size, size, 7 * s), back)
    w = max(2.2 * s, 1.2)
    screen = sd_frame(6 * s, 6 * s, 27 * s, 23 * s, 2.5 * s, w)
    gap = sd_round_rect(3 * s, 13 * s, 18 * s, 28 * s, 0.1)
    c.shape(subtract(screen, gap), ink)
    cx, cy = 7.5 * s, 24.5 * s
    c.shape(sd_circle(cx, cy, 2.1 * s), ink)
    for r in (5.5, 9.5):
        c.shape(sd_arc(cx, cy, r * s, 270, 360, w), ink)


def logo(size, inverse=False):
    c = Canvas(size, size)
    draw_logo(c, float(size), inverse)
    return c


# ---------------------------------------------------------------- page pictures

PICTURE_W, PICTURE_H = 600, 280


def picture_background(w=PICTURE_W, h=PICTURE_H, glow_at=(455, 40), rings_at=(300, 250),
                       discs=((60, 40, 70, 12), (560, 250, 90, 10), (520, 30, 26, 18))):
    """The blue behind the pictures of both programs: a diagonal gradient with
    a glow around |glow_at|, rings around |rings_at| and faint |discs| given
    as (cx, cy, r, alpha)."""
    top, bottom = (0x3B, 0x82, 0xFF), (0x1C, 0x4F, 0xD8)
    glow = (0x8F, 0xB6, 0xFF)

    def shade(x, y):
        base = mix(top, bottom, (x * 0.35 + y) / (w * 0.35 + h))
        d = math.hypot(x - glow_at[0], y - glow_at[1]) / 320.0
        base = mix(base, glow, 0.45 * max(0.0, 1.0 - d) ** 2)
        return (base[0] / 255, base[1] / 255, base[2] / 255, 1.0)
    c = Canvas(w, h, shade)
    # Large soft rings: the wide area a cast covers.
    for r, a in ((150, 22), (215, 16), (280, 11)):
        c.shape(sd_ring(rings_at[0], rings_at[1], r, 1.5), alpha(WHITE, a))
    for cx, cy, r, a in discs:
        c.shape(sd_circle(cx, cy, r), alpha(WHITE, a), box=(cx - r, cy - r, cx + r, cy + r))
    return c


def screen_content(c, x0, y0, x1, y1, fill):
    """The same picture on both screens: a sun over two hills and two lines,
    so the screen reads as a mirror of the phone. |fill| 0..1 fades it in."""
    w, h = x1 - x0, y1 - y0
    a = int(255 * fill)
    box = (x0, y0, x1, y1)
    clip = sd_round_rect(x0, y0, x1, y1, min(w, h) * 0.04)
    hill1 = sd_circle(x0 + w * 0.30, y0 + h * 1.05, h * 0.45)
    hill2 = sd_circle(x0 + w * 0.75, y0 + h * 1.10, h * 0.55)
    c.shape(lambda x, y: max(clip(x, y), hill2(x, y)), alpha(BLUE_LIGHT, a), box)
    c.shape(lambda x, y: max(clip(x, y), hill1(x, y)), alpha(BLUE, a), box)
    c.shape(sd_circle(x0 + w * 0.72, y0 + h * 0.30, h * 0.12), alpha((0xFF, 0xC8, 0x4D), a), box)
    line = max(h * 0.035, 1.2)
    c.shape(sd_segment(x0 + w * 0.12, y0 + h * 0.24, x0 + w * 0.42, y0 + h * 0.24, line),
            alpha(BLUE_DARK, a), box)
    c.shape(sd_segment(x0 + w * 0.12, y0 + h * 0.38, x0 + w * 0.32, y0 + h * 0.38, line),
            alpha(BLUE_LIGHT, a), box)


def draw_phone(c):
    x0, y0, x1, y1 = 150, 62, 212, 176
    c.shape(sd_round_rect(x0 + 3, y0 + 6, x1 + 3, y1 + 6, 11), alpha((0x0B, 0x2A, 0x80), 60))
    c.shape(sd_round_rect(x0, y0, x1, y1, 11), WHITE)
    sx0, sy0, sx1, sy1 = x0 + 5, y0 + 14, x1 - 5, y1 - 14
    c.shape(sd_round_rect(sx0, sy0, sx1, sy1, 3),
            linear((0xEE, 0xF4, 0xFF), (0xC9, 0xDB, 0xFF), sx0, sy0, sx1, sy1))
    screen_content(c, sx0, sy0 + 20, sx1, sy1 - 20, 1.0)
    c.shape(sd_segment(x0 + 24, y0 + 7, x1 - 24, y0 + 7, 1.4), GREY_LIGHT)
    c.shape(sd_circle((x0 + x1) / 2, y1 - 7, 3), GREY_LIGHT)


MONITOR = (300, 54, 462, 158)


def draw_monitor(c, fill):
    x0, y0, x1, y1 = MONITOR
    mid = (x0 + x1) / 2
    c.shape(sd_round_rect(x0 + 3, y0 + 6, x1 + 3, y1 + 6, 8), alpha((0x0B, 0x2A, 0x80), 60))
    c.shape(sd_round_rect(mid - 9, y1 - 2, mid + 9, y1 + 20, 2), (0xDD, 0xE7, 0xFF))
    c.shape(sd_round_rect(mid - 38, y1 + 17, mid + 38, y1 + 24, 3.5), WHITE)
    c.shape(sd_round_rect(x0, y0, x1, y1, 8), WHITE)
    sx0, sy0, sx1, sy1 = x0 + 7, y0 + 7, x1 - 7, y1 - 14
    c.shape(sd_round_rect(sx0, sy0, sx1, sy1, 3),
            linear((0xEE, 0xF4, 0xFF), (0xC9, 0xDB, 0xFF), sx0, sy0, sx1, sy1))
    if fill > 0:
        screen_content(c, sx0, sy0, sx1, sy1, fill)
    c.shape(sd_circle(mid, y1 - 7, 2.2), GREY_LIGHT)


def draw_waves(c, strengths):
    cx, cy = 222, 119
    for r, a in zip((16, 30, 44), strengths):
        c.shape(sd_arc(cx, cy, r, -42, 42, 4.5), alpha(WHITE, a), box=(cx, cy - r - 4, cx + r + 4, cy + r + 4))


def draw_stream(c, count, lit):
    """Dots flowing from the phone's waves to the screen."""
    for i in range(count):
        t = (i + 0.5) / count
        x, y = 272 + t * 22, 119 - 6 * math.sin(t * math.pi)
        r = 2.6
        a = 235 if i < lit else 90
        c.shape(sd_circle(x, y, r), alpha(WHITE, a), box=(x - 4, y - 4, x + 4, y + 4))


def draw_badge(c):
    x1, y0 = MONITOR[2], MONITOR[1]
    cx, cy, r = x1 - 2, y0 + 2, 17
    c.shape(sd_circle(cx + 1, cy + 3, r), alpha((0x0B, 0x2A, 0x80), 60))
    c.shape(sd_circle(cx, cy, r), WHITE)
    c.shape(sd_circle(cx, cy, r - 3.5), linear(BLUE_LIGHT, BLUE_DARK, cx - r, cy - r, cx + r, cy + r))
    c.shape(sd_polyline([(cx - 6.5, cy + 0.5), (cx - 2, cy + 5), (cx + 7, cy - 5)], 1.9), WHITE)


def picture(step):
    c = picture_background()
    draw_phone(c)
    if step == 1:
        draw_waves(c, (255, 200, 140))
        draw_monitor(c, 0.0)
    elif step == 2:
        draw_waves(c, (255, 230, 190))
        draw_stream(c, 3, 2)
        draw_monitor(c, 0.45)
    else:
        draw_waves(c, (255, 255, 255))
        draw_stream(c, 3, 3)
        draw_monitor(c, 1.0)
        draw_badge(c)
    return c


# ---------------------------------------------------------------- small images

def message_icons():
    """Four 22x22 cells stacked: cross, question mark, tick, exclamation mark."""
    c = Canvas(22, 88)
    cells = [(RED, "cross"), (BLUE, "question"), (GREEN, "tick"), (ORANGE, "exclamation")]
    for n, (colour, glyph) in enumerate(cells):
        cx, cy = 11.0, 22.0 * n + 11.0
        c.shape(sd_circle(cx, cy, 10.5), colour, box=(0, 22 * n, 22, 22 * n + 22))
        if glyph == "cross":
            c.shape(union(sd_segment(cx - 4, cy - 4, cx + 4, cy + 4, 1.25),
                          sd_segment(cx - 4, cy + 4, cx + 4, cy - 4, 1.25)), WHITE)
        elif glyph == "question":
            c.shape(sd_arc(cx, cy - 3.2, 3.6, 180, 405, 2.4), WHITE)
            c.shape(sd_segment(cx + 2.55, cy - 0.65, cx, cy + 1.6, 1.2), WHITE)
            c.shape(sd_segment(cx, cy + 1.6, cx, cy + 2.6, 1.2), WHITE)
            c.shape(sd_circle(cx, cy + 5.8, 1.45), WHITE)
        elif glyph == "tick":
            c.shape(sd_polyline([(cx - 5, cy + 0.2), (cx - 1.5, cy + 3.8), (cx + 5, cy - 3.4)], 1.3), WHITE)
        else:
            c.shape(sd_segment(cx, cy - 5.6, cx, cy + 1.4, 1.35), WHITE)
            c.shape(sd_circle(cx, cy + 5.2, 1.5), WHITE)
    return c


def glyph_close(c, cx, cy, colour):
    c.shape(union(sd_segment(cx - 4.5, cy - 4.5, cx + 4.5, cy + 4.5, 0.75),
                  sd_segment(cx - 4.5, cy + 4.5, cx + 4.5, cy - 4.5, 0.75)), colour)


def glyph_minimise(c, cx, cy, colour):
    c.shape(sd_segment(cx - 5, cy, cx + 5, cy, 0.75), colour)


def glyph_maximise(c, cx, cy, colour):
    c.shape(sd_frame(cx - 5, cy - 5, cx + 5, cy + 5, 0.5, 1.5), colour)


def system_buttons():
    """Columns of 20 pixels: minimise, maximise, close drawn dark for light
    title lines, then the same three drawn white for the blue pictures.
    Rows of 20 pixels: normal, hot, pushed, disabled."""
    c = Canvas(120, 80)
    glyphs = (glyph_minimise, glyph_maximise, glyph_close)
    dark_states = [(None, GREY), ((0x1A, 0x24, 0x3E, 18), INK), ((0x1A, 0x24, 0x3E, 36), INK),
                   (None, GREY_LIGHT)]
    light_states = [(None, (0xFF, 0xFF, 0xFF, 230)), ((0xFF, 0xFF, 0xFF, 46), WHITE),
                    ((0xFF, 0xFF, 0xFF, 80), WHITE), (None, (0xFF, 0xFF, 0xFF, 110))]
    for set_index, states in enumerate((dark_states, light_states)):
        for g, glyph in enumerate(glyphs):
            for row, (back, ink) in enumerate(states):
                x0, y0 = (set_index * 3 + g) * 20, row * 20
                if back:
                    c.shape(sd_round_rect(x0, y0, x0 + 20, y0 + 20, 3), back)
                glyph(c, x0 + 10.0, y0 + 10.0, ink)
    return c


def chevron(up):
    c = Canvas(12, 12)
    ys = (7.5, 4.5) if up else (4.5, 7.5)
    c.shape(sd_polyline([(2.8, ys[0]), (6.0, ys[1]), (9.2, ys[0])], 0.9), BLUE)
    return c


def check_unticked():
    c = Canvas(14, 14)
    c.shape(sd_round_rect(0.5, 0.5, 13.5, 13.5, 2.5), WHITE)
    c.shape(sd_frame(0.5, 0.5, 13.5, 13.5, 2.5, 1.0), GREY_LIGHT)
    return c


def check_ticked():
    """White-rimmed, so it reads on the white options page and on the blue
    page pictures alike."""
    c = Canvas(14, 14)
    c.shape(sd_round_rect(0.0, 0.0, 14.0, 14.0, 3.0), WHITE)
    c.shape(sd_round_rect(1.0, 1.0, 13.0, 13.0, 2.5), BLUE)
    c.shape(sd_polyline([(3.6, 7.2), (6.0, 9.6), (10.4, 4.8)], 0.85), WHITE)
    return c


def progress_fore():
    c = Canvas(540, 5)
    c.shape(sd_round_rect(0, 0, 540, 5, 2.5), linear(BLUE_LIGHT, BLUE, 0, 0, 540, 0))
    return c


def window_shadow():
    """A 12-pixel soft shadow around a 12x12 hole, for a nine-grid of corner 12."""
    size, edge = 36, 12
    c = Canvas(size, size)
    inner = sd_round_rect(edge, edge, size - edge, size - edge, 2)
    for y in range(size):
        for x in range(size):
            d = inner(x + 0.5, y + 0.5)
            if d > 0:
                t = max(0.0, 1.0 - d / edge)
                c.put(x, y, 0.0, 0.0, 0.0, 0.16 * t * t)
    return c


def main():
    for n in (1, 2, 3):
        save_png(picture(n), "install_img_%02d.png" % n)
    save_png(message_icons(), "messagebox_icon_22x22.png")
    save_png(system_buttons(), "Head_btnsys_20x20.png")
    save_png(chevron(False), "opt_expand_12x12.png")
    save_png(chevron(True), "opt_collapse_12x12.png")
    save_png(check_unticked(), "check_unticked_14x14.png")
    save_png(check_ticked(), "check_ticked_14x14.png")
    save_png(progress_fore(), "progress_fore.png")
    save_png(window_shadow(), "Window_shadow.png")
    save_png(logo(20, inverse=True), "icon_title_20x20.png")
    write(os.path.join(RES, "installer.ico"), ico_bytes([logo(s) for s in (16, 24, 32, 48, 256)]))


if __name__ == "__main__":
    main()
