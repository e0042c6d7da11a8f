"""The pictures of the ending window: Tovik in sunglasses in a gold frame
(portrait.jpg) and Raine bursting with the balls she swallowed (fin.gif)."""

import math
import os
import random

from PIL import Image

from canvas import (Canvas, clip, ellipse, from_mask, oval, polygon, rrect, star_points, stroke,
                    sub, tapered, union)
from board import ground_mound
from figures import TOVIK_H, TOVIK_W, tovik_figure
from output import WINDOW_JPEG, save_gif, save_jpeg
from palette import EYE_WHITE, GOLD, SKIN_RAINE, WHITE, WINDOW, mix
from scenery import ball, crumbs, dirt_texture, sprite_k, wavy


def gold_frame(c, x0, y0, x1, y1, border):
    c.part(rrect(x0, y0, x1, y1, 4), c.linear(x0, y0, x1, y1, [(0.0, (255, 240, 160)),
                                                               (0.3, (236, 186, 56)),
                                                               (0.6, (190, 128, 24)),
                                                               (1.0, (130, 80, 10))]), line=2.0)
    mid = sub(c.mask(rrect(x0 + border * 0.35, y0 + border * 0.35, x1 - border * 0.35,
                           y1 - border * 0.35, 3)),
              c.mask(rrect(x0 + border * 0.55, y0 + border * 0.55, x1 - border * 0.55,
                           y1 - border * 0.55, 3)))
    c.paint(mid, (120, 70, 8), 0.7)
    # beads along the frame
    for t in range(0, 14):
        for (ax, ay), (bx, by) in (((x0, y0), (x1, y0)), ((x0, y1), (x1, y1))):
            x = x0 + border * 1.2 + (x1 - x0 - border * 2.4) * t / 13
            y = ay + (border * 0.78 if ay == y0 else -border * 0.78)
            c.paint(c.mask(ellipse(x, y, border * 0.1)), (255, 246, 190), 0.9)
    for t in range(0, 19):
        for ax in (x0, x1):
            y = y0 + border * 1.2 + (y1 - y0 - border * 2.4) * t / 18
            x = ax + (border * 0.78 if ax == x0 else -border * 0.78)
            c.paint(c.mask(ellipse(x, y, border * 0.1)), (255, 246, 190), 0.9)
    for x, y in ((x0 + border / 2, y0 + border / 2), (x1 - border / 2, y0 + border / 2),
                 (x0 + border / 2, y1 - border / 2), (x1 - border / 2, y1 - border / 2)):
        c.part(polygon(star_points(x, y, border * 0.55, border * 0.22, 4, -90)),
               c.sphere(x, y, border * 0.55, GOLD), line=0.9)
    inner = rrect(x0 + border, y0 + border, x1 - border, y1 - border, 2)
    return inner


def flames(c, rng, x0, x1, base_y, height, clip_to=None):
    """Three layers of cartoon flames standing on base_y."""
    for layer_i, (col, hf, op) in enumerate((((214, 40, 30), 1.0, 1.0),
                                             ((255, 130, 30), 0.72, 1.0),
                                             ((255, 220, 80), 0.45, 1.0))):
        pts = [(x0 - 5, base_y + 20)]
        n = 9 + layer_i * 2
        for i in range(n + 1):
            x = x0 + (x1 - x0) * i / n
            h = height * hf * rng.uniform(0.55, 1.0)
            lean = rng.uniform(-6, 6)
            if i > 0:
                pts.append((x - (x1 - x0) / n * 0.5, base_y - h * 0.35))
            pts.append((x + lean, base_y - h))
        pts.append((x1 + 5, base_y + 20))
        c.part(from_mask(c.smooth(c.mask(polygon(pts)), 1.2)),
               c.linear(0, base_y - height * hf, 0, base_y, [(0.0, mix(col, (255, 255, 200), 0.3)),
                                                             (1.0, col)]),
               line=1.6, clip_to=clip_to)


def draw_portrait():
    rng = random.Random(3101)
    c = Canvas(200, 277, 4, color=WINDOW)
    inner = gold_frame(c, 1, 1, 199, 276, 12)
    im = c.part(inner, c.radial(100, 115, 150, [(0.0, (255, 246, 170)), (0.35, (255, 180, 60)),
                                               (0.75, (236, 90, 40)), (1.0, (150, 30, 40))],
                                ry=170), line=1.4)
    # sun rays
    for i in range(24):
        a0 = 2 * math.pi * i / 24
        a1 = a0 + 2 * math.pi / 48
        ray = c.mask(polygon([(100, 115), (100 + 300 * math.cos(a0), 115 + 300 * math.sin(a0)),
                              (100 + 300 * math.cos(a1), 115 + 300 * math.sin(a1))]))
        c.paint(clip(ray, im), (255, 236, 150), 0.3)
    flames(c, rng, 10, 190, 265, 100, clip_to=im)
    # heat shimmer
    for x in (30, 168):
        for dy in (0, 14):
            pts = [(x + 3 * math.sin(t / 3.0), 150 + dy - t * 1.0) for t in range(0, 16)]
            c.line(pts, 1.6, (255, 250, 220), 0.7, clip_to=im)
    fig = tovik_figure("cool", "thumb", k=sprite_k(c, 186, TOVIK_W))
    c.paint(clip(c.soft(c.mask(ellipse(100, 262, 70, 8)), 3), im), (90, 10, 20), 0.5)
    tv = fig.layer.copy()
    top = Image.new("RGBA", c.layer.size, (0, 0, 0, 0))
    w = 186 * c.k
    tv = tv.convert("RGBa").resize((int(w), int(w * TOVIK_H / TOVIK_W)),
                                   Image.Resampling.LANCZOS).convert("RGBA")
    top.paste(tv, (int(7 * c.k), int(30 * c.k)))
    top.putalpha(clip(top.getchannel("A"), im))
    c.layer.alpha_composite(top)
    for x, y, r in ((30, 40, 6), (172, 56, 4.5), (24, 120, 3.5), (176, 150, 5)):
        c.sparkle(x, y, r, (255, 255, 230))
    return c.flat()


def raine_burst_figure(k):
    """Raine bursting: light pours out of her mouth and through cracks in her
    skin (canvas 100 x 100 units)."""
    rng = random.Random(3201)
    c = Canvas(100, 100, k)
    body = union(ellipse(50, 58, 44, 38), rrect(6, 58, 94, 94, 4))
    m = c.part(body, c.sphere(50, 52, 46, SKIN_RAINE, light=(-0.35, -0.55)))
    for x, y, r in ((20, 52, 2.6), (80, 60, 2.2), (72, 82, 2.8), (28, 82, 2.0), (86, 44, 1.6)):
        c.paint(c.mask(ellipse(x + 0.5, y + 0.6, r)), (104, 40, 108), 0.7)
        c.paint(c.mask(ellipse(x - 0.3, y - 0.3, r * 0.8)), (222, 130, 204), 0.9)
    # jagged cracks with light shining through
    cracks = []
    for x0, y0, ang, steps in ((26, 43, 112, 5), (74, 43, 68, 5), (9, 56, 135, 3),
                               (91, 56, 45, 3), (50, 70, 90, 3)):
        pts = [(x0, y0)]
        base = math.radians(ang)
        x, y = x0, y0
        for i in range(steps):
            a = base + (0.5 if i % 2 == 0 else -0.5) + rng.uniform(-0.15, 0.15)
            x, y = x + 6.5 * math.cos(a), y + 6.5 * math.sin(a)
            pts.append((x, y))
        cracks.append(pts)
    for pts in cracks:
        c.paint(clip(c.soft(c.mask(stroke(pts, 10.0)), 2.5), m), (255, 200, 90), 0.95)
    for pts in cracks:
        c.part(tapered(pts, 4.2, 0.6), (255, 246, 180), line=1.1, clip_to=m)
    # mouth flung open, full of light
    c.part(ellipse(50, 30, 37, 17), c.sphere(50, 30, 37, [(0.0, (255, 190, 214)),
                                                        (0.5, (234, 104, 150)),
                                                        (1.0, (150, 40, 90))], ry=17))
    c.part(ellipse(50, 31, 29, 11.5), c.sphere(50, 33, 29, [(0.0, (255, 255, 240)),
                                                          (0.5, (255, 236, 150)),
                                                          (1.0, (255, 170, 80))], light=(0, 0),
                                               ry=11.5), line=1.6)
    for x in (28, 36, 44, 56, 64, 72):
        yb = 31 + 11.5 * math.sqrt(max(0.0, 1 - ((x - 50) / 29) ** 2))
        c.part(polygon([(x - 3, yb + 0.5), (x + 3, yb + 0.5), (x, yb - 5)]), WHITE, line=1.0)
    # eyes popping: wide, with tiny pupils
    for ex in (34, 66):
        c.part(ellipse(ex, 61, 9, 10), c.sphere(ex, 61, 10, [(0.0, EYE_WHITE),
                                                            (1.0, (200, 190, 210))]))
        c.paint(c.mask(ellipse(ex, 61, 2, 2.2)), (30, 10, 40))
    c.part(oval(50, 81, 5, 4, 0, 24), (60, 6, 30), line=1.6)
    ground_mound(c, rng, 88)
    return c


def draw_fin():
    rng = random.Random(3301)
    c = Canvas(322, 231, 4)
    c.fill(c.linear(0, 0, 0, 231, [(0.0, (30, 26, 44)), (1.0, (50, 38, 60))]))
    bx, by = 100, 126
    # burst of light over the whole cave
    for i in range(26):
        a0 = 2 * math.pi * i / 26 + 0.05
        a1 = a0 + 2 * math.pi / 26 * 0.55
        col = (255, 214, 90) if i % 2 == 0 else (255, 150, 70)
        c.paint(c.mask(polygon([(bx, by), (bx + 420 * math.cos(a0), by + 420 * math.sin(a0)),
                                (bx + 420 * math.cos(a1), by + 420 * math.sin(a1))])),
                col, 0.45 if i % 2 == 0 else 0.3)
    c.paint(c.radial_mask(bx, by, 150), (255, 200, 120), 0.6)
    c.paint(c.radial_mask(bx, by, 70), (255, 250, 220), 1.0)
    # ground
    top = wavy(rng, 0, 322, 208, 2.5, 8)
    fm = c.part(polygon(top + [(322, 240), (0, 240)]), dirt_texture(c, rng), line=1.6)
    crumbs(c, rng, fm, 60, (0, 205, 322, 231))
    # Raine, burst
    burst = raine_burst_figure(sprite_k(c, 150))
    c.sprite(burst.layer, bx - 75, 231 - 150, 150)
    # light pouring up out of her mouth
    beam = c.mask(polygon([(bx - 38, by), (bx + 38, by), (bx + 90, -10), (bx - 90, -10)]))
    c.paint(clip(c.soft(beam, 8), c.ramp(bx, -40, bx, by)), (255, 252, 220), 0.75)
    c.paint(c.radial_mask(bx, by - 4, 50, 22), (255, 255, 240), 0.9)
    # her teeth, flying
    for x, y, a in ((66, 92, 30), (138, 96, -40), (84, 62, 80), (124, 58, 150), (102, 84, 10)):
        pts = [(x + 3.2 * math.cos(math.radians(a + d)), y + 3.2 * math.sin(math.radians(a + d)))
               for d in (0, 140, 220)]
        c.part(polygon(pts), WHITE, line=0.9)
    # flying chunks of Raine
    for x, y, r, a in ((40, 60, 6.5, 20), (160, 56, 5.5, -30), (22, 110, 4.2, 60),
                       (182, 108, 4.6, 10), (120, 24, 4.0, 40), (70, 30, 3.6, 0)):
        pts = [(x + r * (0.8 + 0.4 * rng.random()) * math.cos(t),
                y + r * (0.8 + 0.4 * rng.random()) * math.sin(t))
               for t in [2 * math.pi * kk / 7 + math.radians(a) for kk in range(7)]]
        cm = c.part(polygon(pts), c.sphere(x, y, r, SKIN_RAINE), line=1.4)
        c.paint(clip(c.mask(ellipse(x + r * 0.4, y + r * 0.4, r * 0.6)), cm), (236, 60, 90), 0.9)
    # the balls she swallowed, flying out
    for x, y, s in ((50, 34, 34), (150, 86, 28), (196, 30, 30), (14, 160, 24)):
        ball(c, x, y, s)
    # confetti and streamers
    colours = [(255, 70, 70), (255, 210, 40), (70, 200, 255), (120, 230, 90), (255, 120, 220),
               (160, 110, 255), (255, 150, 40), (250, 250, 250)]
    for _ in range(22):
        x, y = rng.uniform(0, 322), rng.uniform(0, 200)
        col = rng.choice(colours)
        pts = [(x + 2.5 * math.sin(t / 2.0 + x), y + t * 1.6) for t in range(0, 9)]
        c.part(stroke(pts, 1.4), col, line=0.7)
    for _ in range(110):
        ang = rng.uniform(0, 2 * math.pi)
        dist = rng.uniform(20, 200) ** 1.0
        x, y = bx + dist * math.cos(ang), by - 20 + dist * 0.75 * math.sin(ang)
        if not (-5 < x < 327 and -5 < y < 205):
            continue
        col = rng.choice(colours)
        w, h = rng.uniform(2.2, 4.0), rng.uniform(1.2, 2.2)
        rot = rng.uniform(0, 180)
        if rng.random() < 0.25:
            c.part(ellipse(x, y, w * 0.55), col, line=0.7)
        else:
            c.part(oval(x, y, w, h, rot, 4), col, line=0.7)
    for x, y, r in ((bx, 40, 8), (bx - 46, by - 20, 5), (bx + 48, by - 30, 6), (250, 30, 5),
                    (300, 110, 4), (230, 120, 3.5)):
        c.sparkle(x, y, r)
    # Tovik cheering on the right
    fig = tovik_figure("joy", "cheer", k=sprite_k(c, 124, TOVIK_W))
    c.paint(c.soft(c.mask(ellipse(259, 222, 40, 5)), 2), (10, 6, 12), 0.5)
    c.sprite(fig.layer, 197, 222 - 147 * 124 / TOVIK_W, 124)
    return c.flat()


def write(root):
    """Write the window's pictures into root/ui/images; return their paths."""
    images = os.path.join(root, "ui", "images")
    os.makedirs(images, exist_ok=True)
    portrait = os.path.join(images, "portrait.jpg")
    fin = os.path.join(images, "fin.gif")
    save_jpeg(draw_portrait(), portrait, WINDOW_JPEG)
    save_gif(draw_fin(), fin, dither=True)
    return [portrait, fin]
