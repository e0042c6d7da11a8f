"""The pictures of the instructions window: the characters large, a
startled cat, and the board's pieces reduced and matted on the window's
light grey."""

import math
import os
import random

from PIL import Image

import board
from canvas import (Canvas, bezier, clip, ellipse, from_mask, matted, oval, polygon, stroke,
                    tapered, union)
from figures import TOVIK_W, raine_figure, tovik_figure
from output import WINDOW_JPEG, save_gif, save_jpeg
from palette import BOARD, CAT_FUR, INK, MOUTH, WHITE, WINDOW
from scenery import (ball, crumbs, dirt_texture, frame_backdrop, pebbles, piece, sprite_k,
                     stalactites, wavy)

# The arrows of a Sektor's double step.
ARROW = (214, 40, 32)


def spiky_outline(cx, cy, rx, ry, n, depth, rng, a0=0.0, a1=2 * math.pi):
    pts = []
    for i in range(n + 1 if a1 - a0 < 2 * math.pi else n):
        t = a0 + (a1 - a0) * i / n
        for j, r in ((0, 1.0), (0.5, 1.0 - depth)):
            tt = t + j * (a1 - a0) / n
            jitter = rng.uniform(-0.05, 0.05) if j == 0 else 0
            if j == 0.5 and tt > a1 + 1e-9:
                continue
            rr = r + jitter
            pts.append((cx + rx * rr * math.cos(tt), cy + ry * rr * math.sin(tt)))
    return pts


def cat_figure(k=8):
    rng = random.Random(1301)
    c = Canvas(100, 100, k)
    fur_dark = (60, 56, 76)
    # bottle-brush tail standing up on the right
    tail_c = bezier((74, 76), (92, 70), (96, 44), (86, 22), 14)
    tail_pts = []
    left, right = [], []
    for i, (x, y) in enumerate(tail_c):
        xa, ya = tail_c[max(i - 1, 0)]
        xb, yb = tail_c[min(i + 1, len(tail_c) - 1)]
        dx, dy = xb - xa, yb - ya
        ln = math.hypot(dx, dy) or 1
        nx, ny = -dy / ln, dx / ln
        w = 7.5 if i % 2 else 5.0
        w *= 1.0 - 0.25 * i / len(tail_c)
        left.append((x + nx * w, y + ny * w))
        right.append((x - nx * w, y - ny * w))
    tail_pts = left + [(tail_c[-1][0] - 1, tail_c[-1][1] - 8)] + right[::-1]
    tl = c.part(polygon(tail_pts), c.linear(90, 20, 80, 80, CAT_FUR))
    for i in range(2, len(tail_c) - 1, 3):
        x, y = tail_c[i]
        c.line([(x - 4, y + 1), (x + 4, y - 1)], 1.6, fur_dark, 0.7, clip_to=tl)
    # stiff legs on tiptoe
    for x in (30, 40, 62, 72):
        c.part(stroke([(x, 76), (x + (1 if x > 50 else -1), 92)], 6.5),
               c.linear(0, 76, 0, 94, CAT_FUR[:2]))
        c.part(ellipse(x + (1 if x > 50 else -1), 93, 4.2, 2.6), (236, 236, 240), line=1.4)
    # arched, puffed body: fur standing on end all around
    body_pts = spiky_outline(52, 62, 34, 20, 22, 0.16, rng)
    bm = c.part(from_mask(c.smooth(c.mask(polygon(body_pts)), 0.4)),
                c.sphere(52, 56, 36, CAT_FUR, ry=24))
    for i in range(9):
        a = math.pi + math.pi * (i + 0.5) / 9
        x, y = 52 + 26 * math.cos(a), 62 + 14 * math.sin(a)
        c.line([(x, y), (x + 6 * math.cos(a), y + 6 * math.sin(a))], 1.3, fur_dark, 0.7,
               clip_to=bm)
    # head, with cheek fur sticking out
    ears = []
    for sx in (-1, 1):
        outer = [(50 + sx * 12, 29), (50 + sx * 30, 16), (50 + sx * 25, 37)]
        inner = [(50 + sx * 15, 29), (50 + sx * 27, 20), (50 + sx * 23, 33)]
        ears.append((outer, inner))
    for outer, inner in ears:
        c.part(polygon(outer), c.linear(0, 16, 0, 36, CAT_FUR))
        c.part(polygon(inner), (236, 150, 170), line=1.0)
    head_pts = spiky_outline(50, 46, 25, 21, 16, 0.12, rng, 0.0, 2 * math.pi)
    hm = c.part(from_mask(c.smooth(c.mask(polygon(head_pts)), 0.3)),
                c.sphere(50, 44, 26, CAT_FUR, ry=22))
    # tuft standing up on the forehead
    c.part(polygon([(44, 28), (47, 19), (50, 27), (53, 18), (56, 28)]), c.linear(0, 18, 0, 30,
                                                                                 CAT_FUR))
    # forehead stripes
    for x0 in (44, 50, 56):
        c.line([(x0, 29), (x0, 34)], 1.6, fur_dark, 0.8, clip_to=hm)
    # pale muzzle
    c.part(union(ellipse(44, 58, 8.5, 6.5), ellipse(56, 58, 8.5, 6.5)),
           c.sphere(50, 56, 12, [(0.0, (255, 255, 255)), (1.0, (204, 204, 214))]), line=1.2)
    # huge round eyes with tiny pupils
    for ex in (39, 61):
        em = c.part(ellipse(ex, 44, 9.5, 10), c.sphere(ex, 44, 10, [(0.0, (255, 255, 220)),
                                                                   (0.6, (230, 232, 120)),
                                                                   (1.0, (170, 180, 40))]),
                    line=2.2)
        c.paint(clip(c.mask(ellipse(ex, 45, 1.9, 2.3)), em), (10, 6, 12))
        c.paint(clip(c.mask(ellipse(ex - 3.5, 40, 2.2, 1.8)), em), WHITE)
    # nose and hissing mouth with fangs
    c.part(polygon([(46.5, 53), (53.5, 53), (50, 57)]), (240, 120, 150), line=1.2)
    mm = c.part(oval(50, 63.5, 5.5, 4.8), c.linear(0, 59, 0, 68, MOUTH), line=1.6)
    c.part(ellipse(50, 67, 3.5, 2), (230, 90, 120), line=0, clip_to=mm)
    for fx in (46.5, 53.5):
        c.part(polygon([(fx - 1.6, 59.6), (fx + 1.6, 59.6), (fx, 63.8)]), WHITE, line=0.8)
    c.line([(50, 57), (50, 59)], 1.2)
    # whiskers, straight out
    for sx in (-1, 1):
        for dy, ang in ((-1.5, -10), (1.0, 0), (3.5, 10)):
            x0, y0 = 50 + sx * 9, 57 + dy
            a = math.radians(ang)
            c.line([(x0, y0), (x0 + sx * 22 * math.cos(a), y0 + 22 * math.sin(a))], 1.0, INK)
    # shock marks
    for x0, y0, x1, y1 in ((14, 16, 20, 24), (10, 28, 18, 31), (22, 8, 25, 16),
                           (86, 84, 92, 88), (88, 76, 96, 76)):
        c.line([(x0, y0), (x1, y1)], 2.2, (214, 40, 40))
    return c


def draw_tovik_grand():
    rng = random.Random(2101)
    c = Canvas(300, 478, 3, color=WINDOW)
    im = frame_backdrop(c, rng, 3, 3, 297, 475, border=8)
    # soft light behind him
    c.paint(clip(c.radial_mask(150, 250, 150, 190), im), (255, 210, 140), 0.22)
    stalactites(c, rng, 11, 289, 11, 46, clip_to=im)
    # floor
    top = wavy(rng, 0, 300, 418, 4, 10)
    floor = polygon(top + [(300, 480), (0, 480)])
    fm = c.part(floor, dirt_texture(c, rng), line=2.0, clip_to=im)
    crumbs(c, rng, fm, 90, (11, 415, 289, 467))
    pebbles(c, rng, 5, (20, 430, 280, 462), 4.5, clip_to=im)
    # shadow, Tovik waving, a ball floating by
    c.paint(c.soft(c.mask(ellipse(150, 448, 92, 11)), 4), (10, 6, 12), 0.55)
    fig = tovik_figure("smile", "wave", k=sprite_k(c, 270, TOVIK_W))
    c.sprite(fig.layer, 15, 117, 270)
    ball(c, 236, 68, 84)
    c.sparkle(40, 120, 5, (255, 250, 220))
    c.sparkle(262, 170, 3.5, (255, 250, 220))
    return c.flat()


def draw_raine_grand():
    rng = random.Random(2201)
    c = Canvas(178, 287, 4, color=WINDOW)
    im = frame_backdrop(c, rng, 2, 2, 176, 285, border=6)
    c.paint(clip(c.radial_mask(89, 150, 100, 130), im), (230, 130, 220), 0.18)
    stalactites(c, rng, 8, 170, 8, 30, clip_to=im)
    top = wavy(rng, 0, 178, 240, 3, 8)
    fm = c.part(polygon(top + [(178, 290), (0, 290)]), dirt_texture(c, rng), line=1.6,
                clip_to=im)
    crumbs(c, rng, fm, 50, (8, 238, 170, 279))
    fig = raine_figure("hungry", k=sprite_k(c, 162))
    c.sprite(fig.layer, 8, 108, 162, opacity=1.0)
    # a ball dropping into the mouth, with speed lines
    for dx, ln in ((-13, 16), (0, 24), (13, 16)):
        c.paint(c.mask(tapered([(89 + dx, 72 - ln), (89 + dx, 70)], 0.4, 3.2)),
                (170, 255, 250), 0.7)
    ball(c, 89, 86, 64)
    return c.flat()


def draw_chat():
    c = Canvas(100, 100, 8, color=WINDOW)
    # a pale burst of surprise behind the cat
    rays = Canvas(100, 100, 8)
    for i in range(18):
        a0 = 2 * math.pi * i / 18
        a1 = a0 + 2 * math.pi / 36
        rays.paint(rays.mask(polygon([(50, 52), (50 + 90 * math.cos(a0), 52 + 90 * math.sin(a0)),
                                      (50 + 90 * math.cos(a1), 52 + 90 * math.sin(a1))])),
                   (255, 226, 130), 0.55)
    c.layer.alpha_composite(rays.layer)
    c.paint(c.radial_mask(50, 52, 48), (255, 244, 200), 0.7)
    c.paint(c.soft(c.mask(ellipse(51, 94, 32, 4)), 1.5), (60, 50, 60), 0.35)
    fig = cat_figure(k=8)
    c.sprite(fig.layer, 0, 0, 100)
    return c.flat()


def draw_sektor_rule(cell=32):
    """Three cells by three of the board: Tovik in the top right corner, a
    Sektor two cells below him and one two cells to his left, each with an
    arrow over the empty cell between them. A Sektor that steps up or right
    and lands beside Tovik steps again in the same turn: from two cells
    below or to the left it reaches him at once."""
    n = 3 * cell
    c = Canvas(n, n, 8, color=WINDOW)
    # Dirt everywhere but the empty cells the Sektors stand in and cross.
    empty = {(0, 0), (0, 1), (0, 2), (1, 2), (2, 2)}
    for r in range(3):
        for col in range(3):
            x, y = col * cell, r * cell
            if (r, col) in empty:
                c.paint(c.mask(polygon([(x, y), (x + cell, y), (x + cell, y + cell),
                                        (x, y + cell)])), BOARD)
            else:
                c.sprite(piece(board.draw_dirt, k=sprite_k(c, cell)), x, y, cell)
    c.sprite(piece(board.draw_tovik, False, k=sprite_k(c, cell)), 2 * cell, 0, cell)
    for x, y in ((2 * cell, 2 * cell), (0, 0)):
        c.sprite(piece(board.draw_sektor, k=sprite_k(c, cell)), x, y, cell)

    def arrow(x0, y0, x1, y1):
        dx, dy = x1 - x0, y1 - y0
        length = math.hypot(dx, dy)
        ux, uy = dx / length, dy / length
        head, wide = cell * 0.32, cell * 0.2
        bx, by = x1 - ux * head, y1 - uy * head
        tip = polygon([(x1, y1), (bx - uy * wide, by + ux * wide),
                       (bx + uy * wide, by - ux * wide)])
        shaft = stroke([(x0, y0), (bx, by)], cell * 0.12)
        c.paint(c.mask(union(shaft, tip), grow=1.2), WHITE)
        c.paint(c.mask(union(shaft, tip)), ARROW)

    half = cell / 2
    arrow(2 * cell + half, 2 * cell + 0.15 * cell, 2 * cell + half, cell * 0.95)
    arrow(cell * 0.85, half, 2 * cell + 0.05 * cell, half)
    return c.flat()


def enemy_icon(draw, size):
    """A board enemy's head standing on the window's grey, with a soft shadow."""
    lay = piece(draw)
    w, h = size
    c = Canvas(w, h, 8, color=WINDOW)
    side = min(w, h) - 1
    c.paint(c.soft(c.mask(ellipse(w / 2, h - 3.2, side * 0.36, 2.2)), 0.8), (60, 56, 70), 0.3)
    c.sprite(lay, (w - side) / 2, (h - side) / 2 - 1.5, side)
    return c.flat()


def on_window(layer, size, fit=None):
    """A board drawing matted on the window's grey and reduced to `size`,
    with its coverage; with `fit` (w, h) the drawing is shrunk to that box
    and centred, otherwise it is stretched to `size`."""
    w, h = size
    if fit:
        fw, fh = fit
        big = Image.new("RGBA", (layer.width * w // fw, layer.height * h // fh), (0, 0, 0, 0))
        big.paste(layer, ((big.width - layer.width) // 2, (big.height - layer.height) // 2))
        layer = big
    rgb = matted(layer, WINDOW).resize(size, Image.Resampling.BOX)
    return rgb, layer.getchannel("A").resize(size, Image.Resampling.BOX)


def save_light_gif(layer, size, path, fit=None, threshold=16):
    """A GIF on the window's grey, see-through where the drawing barely reaches."""
    rgb, alpha = on_window(layer, size, fit)
    save_gif(rgb, path, clear=alpha.point(lambda v: 255 if v < threshold else 0),
             matte=WINDOW)


def write(root):
    """Write the window's pictures into root/ui/images; return their paths."""
    images = os.path.join(root, "ui", "images")
    os.makedirs(images, exist_ok=True)
    written = []

    def out(name):
        written.append(os.path.join(images, name))
        return written[-1]

    save_jpeg(draw_tovik_grand(), out("tovik_grand.jpg"), WINDOW_JPEG)
    save_jpeg(draw_raine_grand(), out("raine_grand.jpg"), WINDOW_JPEG)
    save_jpeg(draw_chat(), out("chat.jpg"), WINDOW_JPEG)
    save_jpeg(enemy_icon(board.draw_kabal, (43, 51)), out("kabal.jpg"), WINDOW_JPEG)
    save_jpeg(enemy_icon(board.draw_sektor, (44, 49)), out("sektor.jpg"), WINDOW_JPEG)
    save_jpeg(draw_sektor_rule(), out("sektor_pas.jpg"), WINDOW_JPEG)
    save_light_gif(piece(board.draw_glimra), (58, 50), out("boule.gif"), fit=(50, 50))
    for name, draw, size in (("terre.jpg", board.draw_dirt, (31, 31)),
                             ("brique.jpg", board.draw_bricks, (31, 31)),
                             ("metal.jpg", board.draw_metal, (29, 28))):
        save_jpeg(on_window(piece(draw), size)[0], out(name), WINDOW_JPEG)
    for name, draw, size in (("roche.gif", board.draw_rock, (25, 25)),
                             ("cle.gif", board.draw_key, (24, 25)),
                             ("serrure.gif", board.draw_lock, (25, 25)),
                             ("bombe.gif", board.draw_bomb, (24, 25))):
        save_light_gif(piece(draw), size, out(name))
    return written
