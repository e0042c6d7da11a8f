"""Pieces shared by the pictures of the game's other windows: the board's
own drawings laid at any size, and the cave they live in (dirt, crumbs,
pebbles, stalactites, a framed backdrop)."""

import math

from PIL import Image, ImageOps

import board
from canvas import Canvas, clip, colorize, ellipse, oval, polygon, rrect, sub
from palette import DIRT, STEEL, shade

_pieces = {}


def piece(draw, *args, k=4):
    """A board drawing's RGBA layer at 100*k pixels, drawn once per size."""
    key = (draw, args, k)
    if key not in _pieces:
        _pieces[key] = draw(*args, k=k).layer
    return _pieces[key]


def sprite_k(scene, units, canvas_units=100):
    """The drawing scale a sprite needs to be laid `units` wide on `scene`."""
    return max(2, int(math.ceil(scene.k * units / canvas_units)))


def board_sprite(scene, draw, x, y, size, *args, opacity=1.0):
    scene.sprite(piece(draw, *args, k=sprite_k(scene, size)), x, y, size, opacity=opacity)


def ball(scene, cx, cy, size):
    """The board's glowing ball, centred on (cx, cy), `size` units for its 100."""
    board_sprite(scene, board.draw_glimra, cx - size / 2, cy - size / 2, size)


def wavy(rng, x0, x1, y, amp, step=20.0):
    """Points of a gently wavy line from x0 to x1 around height y."""
    pts = []
    p1, p2 = rng.uniform(0, 6.3), rng.uniform(0, 6.3)
    x = x0
    while True:
        pts.append((x, y + amp * math.sin(x / 97.0 + p1) + amp * 0.5 * math.sin(x / 31.0 + p2)))
        if x >= x1:
            break
        x = min(x1, x + step)
    return pts


def dirt_texture(c, rng, tone=1.0):
    big = c.noise(rng, 8, max(2, int(8 * c.h / c.w)))
    fine = c.noise(rng, max(4, int(c.w / 6)), max(4, int(c.h / 6)))
    n = ImageOps.autocontrast(Image.blend(big, fine, 0.35), cutoff=1)
    stops = [(t, shade(col, tone)) for t, col in DIRT]
    return colorize(n, stops)


def crumbs(c, rng, m, count, area, dark=(50, 30, 18), light=(176, 132, 84), size=1.0):
    x0, y0, x1, y1 = area
    layer = Canvas(c.w, c.h, c.k)
    for _ in range(count):
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        r = rng.uniform(0.6, 1.5) * size
        is_dark = rng.random() < 0.55
        layer.paint(layer.mask(ellipse(x, y, r, r * 0.8)), dark if is_dark else light,
                    0.8 if is_dark else 0.7)
    a = clip(layer.layer.getchannel("A"), m)
    layer.layer.putalpha(a)
    c.layer.alpha_composite(layer.layer)


def pebbles(c, rng, count, area, size=4.0, clip_to=None):
    x0, y0, x1, y1 = area
    for _ in range(count):
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        rx, ry = rng.uniform(0.7, 1.25) * size, rng.uniform(0.55, 0.9) * size
        tone = rng.choice([(150, 144, 132), (170, 156, 134), (126, 120, 114), (184, 170, 146)])
        stops = [(0.0, tuple(min(255, v + 60) for v in tone)), (0.4, tone),
                 (1.0, tuple(int(v * 0.5) for v in tone))]
        sh = c.soft(c.mask(ellipse(x + size * 0.2, y + size * 0.3, rx, ry)), size * 0.15)
        c.paint(sh if clip_to is None else clip(sh, clip_to), (30, 18, 10), 0.5)
        c.part(oval(x, y, rx, ry, rng.uniform(0, 180), 24), c.sphere(x, y, max(rx, ry), stops),
               line=max(0.8, size * 0.22), ink=(40, 26, 16), clip_to=clip_to)


def frame_backdrop(c, rng, x0, y0, x1, y1, border=6.0):
    """A steel picture frame around a dark cave backdrop; returns the inner mask."""
    c.part(rrect(x0, y0, x1, y1, 7), c.linear(x0, y0, x1, y1, [(0.0, (200, 210, 226)),
                                                               (0.5, (128, 140, 162)),
                                                               (1.0, (72, 82, 104))]), line=2.0)
    ix0, iy0, ix1, iy1 = x0 + border, y0 + border, x1 - border, y1 - border
    # bevel: light top-left edge, dark bottom-right edge of the frame
    ring = sub(c.mask(rrect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, 6)),
               c.mask(rrect(x0 + 2.2, y0 + 2.2, x1 - 2.2, y1 - 2.2, 5)))
    c.paint(clip(ring, c.ramp(x1, y1, x0, y0)), (240, 244, 255), 0.8)
    for x, y in ((x0 + border / 2, y0 + border / 2), (x1 - border / 2, y0 + border / 2),
                 (x0 + border / 2, y1 - border / 2), (x1 - border / 2, y1 - border / 2)):
        c.part(ellipse(x, y, border * 0.26), c.sphere(x, y, border * 0.26, STEEL), line=0.8)
    inner = rrect(ix0, iy0, ix1, iy1, 3)
    im = c.part(inner, c.linear(0, iy0, 0, iy1, [(0.0, (50, 42, 70)), (0.6, (34, 30, 46)),
                                                 (1.0, (24, 22, 30))]), line=1.6)
    n = c.noise(rng, 10, 14)
    c.paint(clip(im, n.point(lambda v: max(0, v - 140) * 2)), (70, 56, 90), 0.35)
    return im


def stalactites(c, rng, x0, x1, y_top, length, clip_to=None, fill=None, count=None):
    """A row of stalactites hanging from y_top."""
    width = x1 - x0
    count = count or max(3, int(width / (length * 0.9)))
    src = fill or c.linear(0, y_top, 0, y_top + length, [(0.0, (70, 50, 40)), (1.0, (40, 28, 26))])
    pts = [(x0 - 10, y_top - 20), (x0 - 10, y_top)]
    for i in range(count):
        xa = x0 + width * i / count
        xb = x0 + width * (i + 1) / count
        tip_x = rng.uniform(xa + (xb - xa) * 0.3, xa + (xb - xa) * 0.7)
        ln = length * rng.uniform(0.4, 1.0)
        pts += [(xa + (xb - xa) * 0.1, y_top + rng.uniform(0, length * 0.15)),
                (tip_x - (xb - xa) * 0.12, y_top + ln * 0.6), (tip_x, y_top + ln),
                (tip_x + (xb - xa) * 0.12, y_top + ln * 0.6)]
    pts += [(x1 + 10, y_top), (x1 + 10, y_top - 20)]
    m = c.part(polygon(pts), src, line=1.0 + length * 0.04, clip_to=clip_to)
    return m
