"""The pictures of the splash screen: the cave with Tovik (wallpaper.jpg)
and the demons behind him (demonspic1.jpg).

Both are drawn for the splash window's shape (653 x 438) and squeezed to
1024 x 768, so that the window, which stretches them over itself, shows
everything round as round.  Two areas are kept dark and quiet for the red
labels drawn over them.
"""

import math
import os
import random

from PIL import Image, ImageChops, ImageOps

import board
from canvas import (Canvas, add, bezier, clip, colorize, ellipse, from_mask, multiplied, oval,
                    polygon, rrect, shadow_of, tapered, wander)
from figures import TOVIK_W, raine_figure, tovik_figure
from output import WINDOW_JPEG, save_jpeg
from palette import INK, shade
from scenery import (ball, board_sprite, crumbs, dirt_texture, pebbles, piece, sprite_k,
                     stalactites, wavy)

SPLASH_W, SPLASH_H = 1145, 768
SPLASH_SIZE = (1024, 768)
CALM_AREAS = ((0.0, 0.0, 0.45, 0.12), (0.68, 0.25, 1.0, 0.45))


def calm_areas(c, opacity, color=(6, 4, 10)):
    for x0, y0, x1, y1 in CALM_AREAS:
        m = c.mask(rrect(x0 * c.w - 30, y0 * c.h - 24, x1 * c.w + 30, y1 * c.h + 24, 30))
        c.paint(c.soft(m, 24), color, opacity)


def vignette(c, opacity, inner=0.4):
    m = ImageOps.invert(c.radial_mask(c.w / 2, c.h / 2, c.w * 0.72, c.h * 0.78, inner=inner))
    c.paint(m, (0, 0, 0), opacity)


def catmull_rom(p0, p1, p2, p3, t):
    """The point at t (0..1) between p1 and p2 of a Catmull-Rom curve."""
    t2, t3 = t * t, t * t * t
    return tuple(0.5 * (2 * p1[d] + (p2[d] - p0[d]) * t
                        + (2 * p0[d] - 5 * p1[d] + 4 * p2[d] - p3[d]) * t2
                        + (3 * p1[d] - p0[d] - 3 * p2[d] + p3[d]) * t3) for d in (0, 1))


def closed_curve(rng, anchors, wobble, per=10):
    """A smooth closed outline through anchor points, wobbled."""
    pts = []
    n = len(anchors)
    for i in range(n):
        quad = (anchors[(i - 1) % n], anchors[i], anchors[(i + 1) % n], anchors[(i + 2) % n])
        for j in range(per):
            x, y = catmull_rom(*quad, j / per)
            pts.append((x + rng.uniform(-wobble, wobble), y + rng.uniform(-wobble, wobble)))
    return pts


def strata_fill(c, rng, tones, y0, y1, amp=10.0):
    """An RGB picture of wavy earth layers, with their seams, for a cave wall."""
    w = Canvas(c.w, c.h, c.k, color=tones[0])
    grain = c.noise(rng, max(8, int(c.w / 9)), max(8, int(c.h / 9)))
    blotch = c.noise(rng, 12, 9)
    y = y0
    i = 0
    seams = []
    while y < y1:
        top = wavy(rng, -30, c.w + 30, y, amp, 24)
        tone = tones[i % len(tones)]
        src = colorize(Image.blend(grain, blotch, 0.5),
                         [(0.0, shade(tone, 0.62)), (0.5, tone), (1.0, shade(tone, 1.3))])
        w.paint(w.mask(polygon(top + [(c.w + 30, c.h + 30), (-30, c.h + 30)])), src)
        seams.append(top)
        y += rng.uniform(48, 96)
        i += 1
    for top in seams[1:]:
        w.line([(x, yy + 2.0) for x, yy in top], 2.2, shade(tones[0], 1.6), 0.35)
        w.line(top, 2.6, INK, 0.55)
    return w.layer.convert("RGB")


def earth_mass(c, rng, hole_pts, extra=(), tones=None, darkness=0.0):
    """The cave walls around an opening: strata, pebbles, roots, a bold rim."""
    tones = tones or [(84, 56, 36), (102, 70, 42), (70, 46, 32), (118, 82, 50), (92, 62, 40)]
    mass = ImageChops.invert(c.mask(polygon(hole_pts)))
    for shape in extra:
        mass = add(mass, c.mask(shape))
    mass = c.smooth(mass, 1.0)
    src = strata_fill(c, rng, tones, -20, c.h, 9)
    m = c.part(from_mask(mass), src, line=3.5)
    pebbles(c, rng, 26, (0, 0, c.w, c.h), 7.0, clip_to=m)
    for _ in range(6):
        pts, _ = wander(rng, rng.uniform(0, c.w), rng.uniform(0, c.h), 8, 10, 0.6)
        c.line(pts, 5.0, (44, 28, 16), 0.8, clip_to=m)
        c.line(pts, 2.4, (190, 150, 100), 0.8, clip_to=m)
    # the ceiling sinks into darkness
    if darkness:
        c.paint(clip(m, c.ramp(0, c.h * 0.55, 0, 0)), (8, 6, 12), darkness)
    return m


def metal_column(c, x, y0, count, size, lock_at=None):
    tile = piece(board.draw_metal, k=sprite_k(c, size))
    lock = piece(board.draw_lock, k=sprite_k(c, size)) if lock_at is not None else None
    for i in range(count):
        c.sprite(tile, x, y0 + i * size, size)
        if i == lock_at:
            c.sprite(lock, x, y0 + i * size, size)


def draw_wallpaper():
    rng = random.Random(4101)
    c = Canvas(SPLASH_W, SPLASH_H, 2)
    W, H = c.w, c.h
    c.fill(c.linear(0, 0, 0, H, [(0.0, (18, 16, 28)), (0.55, (46, 38, 64)),
                                 (1.0, (30, 24, 34))]))
    c.paint(c.radial_mask(572, 430, 560, 400), (98, 82, 150), 0.55)
    # far rock formations, two layers
    for base, amp, col, op in ((560, 70, (44, 36, 64), 1.0), (612, 46, (56, 44, 72), 1.0)):
        pts = [(-20, H + 20)]
        x = -20
        while x < W + 40:
            pts.append((x, base - rng.uniform(0.2, 1.0) * amp))
            x += rng.uniform(18, 40)
            pts.append((x, base + rng.uniform(-10, 10)))
            x += rng.uniform(20, 60)
        pts.append((W + 20, H + 20))
        c.part(polygon(pts), col, line=2.0, ink=(24, 20, 34))
    # a warm light where Tovik stands
    c.paint(c.radial_mask(572, 430, 330, 300), (255, 200, 130), 0.3)
    # the cave walls, with stalactites hanging from the ceiling
    hole = closed_curve(rng, [(96, 740), (70, 560), (92, 360), (176, 226), (330, 160),
                              (572, 132), (820, 150), (960, 200), (1046, 310), (1080, 480),
                              (1074, 740)], 4, 10)
    drops = []
    for x, ln, wd in ((260, 80, 34), (330, 120, 40), (410, 70, 30), (700, 100, 36),
                      (780, 140, 44), (870, 90, 34), (930, 60, 28)):
        y = 150 if 280 < x < 880 else 200
        drops.append(tapered([(x, y - 30), (x + rng.uniform(-8, 8), y + ln)], wd, 2))
    earth_mass(c, rng, hole, drops, darkness=0.6)
    # floor of dirt and a row of metal at the bottom
    floor_top = wavy(rng, -20, W + 20, 646, 7, 16)
    fm = c.part(polygon(floor_top + [(W + 20, H + 20), (-20, H + 20)]), dirt_texture(c, rng),
                line=3.0)
    crumbs(c, rng, fm, 260, (0, 640, W, 710), size=2.2)
    pebbles(c, rng, 10, (80, 660, W - 80, 700), 6.0, clip_to=fm)
    n_tiles = int(math.ceil(W / 64.0))
    metal = piece(board.draw_metal, k=sprite_k(c, 64))
    for i in range(n_tiles):
        c.sprite(metal, i * 64 - 6, 704, 64)
    metal_column(c, -6, -12, 11, 64, lock_at=7)
    bricks = piece(board.draw_bricks, k=sprite_k(c, 64))
    for i in range(4):
        c.sprite(bricks, W - 58, 448 + i * 64, 64)
    # the mound Tovik stands on
    mound = polygon(bezier((360, 700), (420, 620), (720, 620), (790, 700), 30))
    mm = c.part(mound, dirt_texture(c, rng, 1.1), line=3.0)
    crumbs(c, rng, mm, 120, (380, 630, 780, 700), size=2.0)
    # pieces lying around
    board_sprite(c, board.draw_rock, 150, 560, 110)
    board_sprite(c, board.draw_bomb, 268, 596, 86)
    board_sprite(c, board.draw_key, 800, 612, 74)
    c.paint(c.soft(c.mask(ellipse(1000, 672, 76, 10)), 5), (8, 6, 10), 0.5)
    rf = raine_figure("hungry", k=sprite_k(c, 150))
    c.sprite(rf.layer, 925, 540, 150)
    # Tovik, heroic, with the balls glowing around him
    c.paint(c.soft(c.mask(ellipse(572, 684, 140, 14)), 6), (8, 6, 10), 0.6)
    fig = tovik_figure("hero", "hips", cape=True, k=sprite_k(c, 344, TOVIK_W))
    c.sprite(fig.layer, 572 - 172, 684 - 147 * 344 / TOVIK_W, 344)
    for x, y, s in ((300, 400, 120), (870, 452, 96)):
        c.paint(c.radial_mask(x, y, s * 1.1), (60, 220, 230), 0.35)
        ball(c, x, y, s)
    # floating motes of light
    for _ in range(46):
        x, y = rng.uniform(120, W - 120), rng.uniform(200, 620)
        r = rng.uniform(1.2, 3.2)
        c.paint(c.soft(c.mask(ellipse(x, y, r)), r * 0.6), (255, 240, 200),
                rng.uniform(0.35, 0.8))
    for x, y, r in ((470, 300, 9), (690, 260, 7), (210, 300, 5), (960, 400, 6)):
        c.sparkle(x, y, r, (255, 250, 230), 1.6)
    vignette(c, 0.75)
    calm_areas(c, 0.8)
    return c.flat(SPLASH_SIZE)


def ominous(img, k_top=0.35, k_bottom=0.95, red=(255, 60, 40), red_amount=0.25):
    """Darken a character from above and light it red from below."""
    w, h = img.size
    grad = Image.linear_gradient("L").resize((w, h))
    lo, hi = int(k_top * 255), int(k_bottom * 255)
    g = grad.point(lambda v: lo + (hi - lo) * v // 255)
    dim = multiplied(img, Image.merge("RGB", (g, g, g)))
    tint = Image.new("RGB", (w, h), red)
    rgb = dim.convert("RGB")
    under = grad.point(lambda v: int(max(0, v - 110) * red_amount * 255 / 145))
    rgb = Image.composite(tint, rgb, under)
    rgb.putalpha(img.getchannel("A"))
    return rgb


def glowing_eyes(c, x, y, size, color=(255, 220, 60)):
    for dx in (-size, size):
        c.paint(c.soft(c.mask(oval(x + dx, y, size * 0.9, size * 0.45, -12 if dx < 0 else 12)),
                       size * 0.6), (255, 60, 30), 0.8)
        c.paint(c.mask(oval(x + dx, y, size * 0.6, size * 0.26, -12 if dx < 0 else 12)), color)


def draw_demons():
    rng = random.Random(4201)
    c = Canvas(SPLASH_W, SPLASH_H, 2)
    W, H = c.w, c.h
    c.fill(c.linear(0, 0, 0, H, [(0.0, (8, 4, 12)), (0.5, (24, 6, 18)), (1.0, (40, 8, 16))]))
    c.paint(c.radial_mask(572, 560, 640, 460), (150, 16, 34), 0.7)
    c.paint(c.radial_mask(572, 600, 260, 200), (255, 80, 40), 0.3)
    # red light rising from the maw
    for i in range(9):
        a = math.radians(-90 + (i - 4) * 13 + rng.uniform(-3, 3))
        a0, a1 = a - math.radians(3.5), a + math.radians(3.5)
        ray = c.mask(polygon([(572, 470), (572 + 900 * math.cos(a0), 470 + 900 * math.sin(a0)),
                              (572 + 900 * math.cos(a1), 470 + 900 * math.sin(a1))]))
        c.paint(clip(c.soft(ray, 8), c.ramp(572, 0, 572, 470)), (255, 70, 50), 0.22)
    # the cave: stalactites above, rocks below, all in shadow
    ceiling = c.linear(0, 0, 0, 220, [(0.0, (16, 8, 18)), (1.0, (40, 12, 26))])
    stalactites(c, rng, -20, 520, 0, 70, fill=ceiling, count=7)
    stalactites(c, rng, 520, W + 20, 0, 190, fill=ceiling, count=7)
    # eyes in the dark
    for x, y, s in ((640, 96, 8), (742, 150, 6), (1030, 60, 7), (90, 700, 6), (1090, 160, 5)):
        glowing_eyes(c, x, y, s)
    # Kabal on the left and Sektor on the right, looming
    kab = ImageOps.mirror(piece(board.draw_kabal, k=sprite_k(c, 430)))
    c.sprite(shadow_of(kab, (255, 40, 30), blur=24, opacity=0.55), -50, 160, 430)
    c.sprite(ominous(kab), -50, 160, 430)
    sek = piece(board.draw_sektor, k=sprite_k(c, 470))
    c.sprite(shadow_of(sek, (255, 40, 30), blur=26, opacity=0.55), 706, 352, 470)
    c.sprite(ominous(sek), 706, 352, 470)
    for x, y, r in ((-50 + 69 * 4.3, 160 + 47 * 4.3, 30), (-50 + 53 * 4.3, 160 + 46 * 4.3, 36),
                    (706 + 40 * 4.7, 352 + 45 * 4.7, 40)):
        c.paint(c.radial_mask(x, y, r), (255, 230, 90), 0.6)
    # Raine in the middle, her maw aglow
    c.paint(c.soft(c.mask(ellipse(572, 730, 260, 30)), 14), (0, 0, 0), 0.6)
    rf = raine_figure("menace", k=sprite_k(c, 470))
    c.sprite(shadow_of(rf.layer, (255, 50, 30), blur=30, opacity=0.5), 337, 318, 470)
    c.sprite(ominous(rf.layer, 0.55, 1.0, red_amount=0.15), 337, 318, 470)
    c.paint(c.radial_mask(572, 462, 160, 70), (255, 170, 60), 0.45)
    # ground and a red mist
    ground = wavy(rng, -20, W + 20, 716, 8, 16)
    c.part(polygon(ground + [(W + 20, H + 20), (-20, H + 20)]),
           c.linear(0, 700, 0, H, [(0.0, (46, 16, 20)), (1.0, (16, 6, 10))]), line=3.0)
    mist = c.noise(rng, 14, 6)
    c.paint(clip(mist.point(lambda v: max(0, v - 70) * 2), c.ramp(0, 520, 0, H)),
            (150, 20, 40), 0.45)
    vignette(c, 0.85, inner=0.3)
    calm_areas(c, 0.8)
    return c.flat(SPLASH_SIZE)


def write(root):
    """Write the splash screen's pictures; return their paths."""
    wallpaper = os.path.join(root, "ui", "images", "wallpaper.jpg")
    demons = os.path.join(root, "assets", "demonspic1.jpg")
    for path in (wallpaper, demons):
        os.makedirs(os.path.dirname(path), exist_ok=True)
    save_jpeg(draw_wallpaper(), wallpaper, WINDOW_JPEG)
    save_jpeg(draw_demons(), demons, WINDOW_JPEG)
    return [wallpaper, demons]
