"""The board's pictures, drawn on a Canvas of 100 x 100 units.

Each draw_* function returns its canvas, drawn at k pixels per unit
(4 for the board's own files); the other windows and the launcher icon
draw the same pieces at other sizes.  Every random choice comes from a
random.Random with a fixed seed, so a piece looks the same at every size
and every run.
"""

import math
import random

from PIL import Image, ImageChops, ImageOps

from canvas import (LINE, Canvas, bezier, clip, colorize, ellipse, ellipse_points, from_mask,
                    minus, polygon, rrect, star_points, stroke, sub, taper_points, union, wander)
from palette import (BALL, DIRT, EYE_WHITE, GOLD, INK, MOUTH, SKIN_KABAL, SKIN_RAINE,
                     SKIN_SEKTOR, SKIN_TOVIK, STEEL, STONE, WHITE)

TILE = 100      # a board picture's size, in units


def wrapped(fn, x, y):
    """Call fn at (x, y) and at its copies one tile away, for seamless tiles."""
    for dx in (-TILE, 0, TILE):
        for dy in (-TILE, 0, TILE):
            fn(x + dx, y + dy)


def rivet(c, cx, cy, r):
    c.paint(c.soft(c.mask(ellipse(cx + 1.2, cy + 1.4, r + 0.6)), 0.8), (20, 22, 32), 0.7)
    c.part(ellipse(cx, cy, r), c.sphere(cx, cy, r, STEEL), line=1.2)
    c.glint(cx - r * 0.35, cy - r * 0.35, r * 0.35, r * 0.25, -35, 0.8, 0.3)


def draw_metal(k=4):
    rng = random.Random(101)
    c = Canvas(TILE, TILE, k)
    c.paint(c.mask(rrect(0, 0, 100, 100)),
          c.linear(0, 0, 100, 100, [(0.0, (168, 180, 198)), (0.5, (124, 138, 160)),
                                  (1.0, (88, 100, 122))]))
    # brushed grain: long horizontal streaks
    grain = c.noise(rng, 3, cells_y=90, tileable=True)
    c.paint(grain.point(lambda v: max(0, v - 140)), (235, 242, 255), 0.35)
    c.paint(grain.point(lambda v: max(0, 110 - v)), (30, 36, 52), 0.45)
    # soft diagonal sheen
    sheen = c.mask(polygon([(18, 0), (44, 0), (0, 44), (0, 18)]))
    c.paint(c.soft(sheen, 6), (255, 255, 255), 0.16)
    sheen = c.mask(polygon([(70, 0), (80, 0), (0, 80), (0, 70)]))
    c.paint(c.soft(sheen, 4), (255, 255, 255), 0.10)
    # bevelled plate edge: light top/left, dark bottom/right, dark seam
    c.paint(c.mask(polygon([(0, 0), (100, 0), (96, 4), (4, 4), (4, 96), (0, 100)])),
          (206, 216, 230), 0.9)
    c.paint(c.mask(polygon([(100, 100), (0, 100), (4, 96), (96, 96), (96, 4), (100, 0)])),
          (52, 60, 78), 0.95)
    edge = sub(c.mask(rrect(0, 0, 100, 100)), c.mask(rrect(1.2, 1.2, 98.8, 98.8)))
    c.paint(edge, INK)
    # recessed centre panel
    c.paint(c.mask(rrect(17, 17, 83, 83, 3)), (52, 60, 78), 0.55)
    c.paint(c.mask(rrect(18.5, 18.5, 83, 83, 3)), (214, 224, 236), 0.55)
    c.paint(c.mask(rrect(18.5, 18.5, 81.5, 81.5, 2.5)),
          c.linear(18, 18, 82, 82, [(0.0, (150, 164, 184)), (1.0, (104, 118, 140))]))
    c.paint(grain.point(lambda v: max(0, v - 150)),
          (235, 242, 255), 0.25)
    # a cross brace ridge on the panel
    for a, b in (((22, 22), (78, 78)), ((78, 22), (22, 78))):
        c.line([a, b], 5.0, (66, 76, 96), 0.9)
        c.line([(a[0] - 0.8, a[1] - 0.8), (b[0] - 0.8, b[1] - 0.8)], 2.2, (190, 202, 218),
             0.9)
    rivet(c, 50, 50, 5.5)
    for x in (10, 90):
        for y in (10, 90):
            rivet(c, x, y, 5.0)
    for x, y in ((50, 10), (50, 90), (10, 50), (90, 50)):
        rivet(c, x, y, 3.2)
    return c


def draw_bricks(k=4):
    rng = random.Random(202)
    c = Canvas(TILE, TILE, k)
    mortar = c.noise(rng, 25, tileable=True)
    c.paint(c.mask(rrect(0, 0, 100, 100)),
          colorize(mortar, [(0.0, (52, 44, 42)), (1.0, (96, 86, 80))]))
    grit = c.noise(rng, 100, tileable=True)
    palette = [(164, 66, 44), (150, 58, 40), (174, 78, 50), (140, 54, 42), (158, 72, 52)]
    cracked = {(0, 1), (2, 0), (3, 2)}
    for row in range(4):
        y0 = row * 25
        offset = 0 if row % 2 == 0 else -25
        for col in range(3):
            x0 = offset + col * 50
            if x0 >= 100:
                continue
            base = palette[rng.randrange(len(palette))]
            jitter = rng.randint(-10, 10)
            base = tuple(max(0, min(255, c + jitter)) for c in base)
            light = tuple(min(255, c + 46) for c in base)
            dark = tuple(max(0, int(c * 0.55)) for c in base)
            bx0, by0, bx1, by1 = x0 + 1.6, y0 + 1.6, x0 + 48.4, y0 + 23.4
            for dx in (-100, 0, 100):
                r = rrect(bx0 + dx, by0, bx1 + dx, by1, 2.2)
                m = c.mask(r)
                c.paint(m, c.linear(0, by0, 0, by1, [(0.0, light), (0.25, base),
                                                      (1.0, tuple(int(c * 0.8) for c in base))]))
                c.paint(clip(m, grit.point(lambda v: max(0, v - 150) * 2)), dark, 0.5)
                c.paint(clip(m, grit.point(lambda v: max(0, 90 - v) * 2)), light, 0.4)
                # shadow along the lower/right edge, highlight along the top/left
                inner = c.mask(rrect(bx0 + dx + 1.2, by0 + 1.2, bx1 + dx - 1.4, by1 - 1.6, 1.5))
                c.paint(sub(m, inner), dark, 0.8)
                hl = c.mask(rrect(bx0 + dx, by0, bx1 + dx - 2, by0 + 1.3, 1))
                c.paint(hl, light, 0.8)
            if (row, col) in cracked:
                cx = x0 + rng.uniform(14, 34)
                pts = [(cx, by0 + 1)]
                y = by0 + 1
                while y < by1 - 4:
                    y += rng.uniform(4, 7)
                    pts.append((cx + rng.uniform(-5, 5), min(y, by1 - 2)))
                for dx in (-100, 0, 100):
                    ptsd = [(x + dx, yy) for x, yy in pts]
                    c.line([(x + 0.7, yy + 0.7) for x, yy in ptsd], 1.0, light, 0.6)
                    c.line(ptsd, 1.1, (40, 16, 14), 0.95)
    # chipped corners, breakable look
    for x, y, pts in ((48.4, 1.6, [(0, 0), (-6, 0), (0, 5)]),
                      (26.6, 73.4, [(0, 0), (5, 0), (0, -4)]),
                      (98.4, 51.6, [(0, 0), (-4, 0), (0, 4)])):
        poly = [(x + a, y + b) for a, b in pts]
        c.paint(c.mask(polygon(poly)), (70, 60, 58))
    return c


def draw_dirt(k=4):
    rng = random.Random(303)
    c = Canvas(TILE, TILE, k)
    big = c.noise(rng, 5, tileable=True)
    mid = c.noise(rng, 13, tileable=True)
    fine = c.noise(rng, 50, tileable=True)
    mix = Image.blend(Image.blend(big, mid, 0.45), fine, 0.3)
    mix = ImageOps.autocontrast(mix, cutoff=1)
    c.paint(c.mask(rrect(0, 0, 100, 100)),
          colorize(mix, DIRT))
    # crumbs: little dark holes and light grains
    grains = []
    for _ in range(70):
        grains.append((rng.uniform(0, 100), rng.uniform(0, 100), rng.uniform(0.6, 1.4),
                       rng.random() < 0.55))
    for x, y, r, dark in grains:
        col = (50, 30, 18) if dark else (176, 132, 84)

        def crumb(px_, py_, r=r, col=col, dark=dark):
            c.paint(c.mask(ellipse(px_, py_, r, r * 0.8)), col, 0.8 if dark else 0.7)
        wrapped(crumb, x, y)
    # roots: thin wavy fibres
    for _ in range(3):
        x, y = rng.uniform(0, 100), rng.uniform(0, 100)
        pts, ang = wander(rng, x, y, 7, 4.5, 0.7)
        x, y = pts[-1]
        branch = pts[3]

        def root(dx, dy, pts=pts, branch=branch, ang=ang):
            p = [(a + dx - x, b + dy - y) for a, b in pts]
            c.line(p, 2.6, (52, 32, 18), 0.9)
            c.line(p, 1.3, (200, 160, 104), 0.95)
            bx, by = branch[0] + dx - x, branch[1] + dy - y
            bp = [(bx, by), (bx + 4 * math.cos(ang + 1.2), by + 4 * math.sin(ang + 1.2)),
                  (bx + 7 * math.cos(ang + 0.8), by + 7 * math.sin(ang + 0.8))]
            c.line(bp, 1.4, (52, 32, 18), 0.9)
            c.line(bp, 0.6, (196, 156, 100), 0.9)
        wrapped(root, x, y)
    # pebbles
    cells = [(i, j) for i in range(3) for j in range(3)]
    rng.shuffle(cells)
    for i, j in cells[:7]:
        x, y = i * 33.3 + rng.uniform(4, 29), j * 33.3 + rng.uniform(4, 29)
        rx, ry = rng.uniform(2.8, 5.0), rng.uniform(2.2, 3.6)
        ang = rng.uniform(0, 180)
        tone = rng.choice([(150, 144, 132), (170, 156, 134), (126, 120, 114), (184, 170, 146)])
        stops = [(0.0, tuple(min(255, c + 60) for c in tone)), (0.4, tone),
                 (1.0, tuple(int(c * 0.5) for c in tone))]

        def pebble(px_, py_, rx=rx, ry=ry, ang=ang, stops=stops):
            if not (-8 < px_ < 108 and -8 < py_ < 108):
                return
            c.paint(c.soft(c.mask(ellipse(px_ + 0.8, py_ + 1.2, rx, ry)), 0.6), (40, 24, 14), 0.6)
            c.part(polygon(ellipse_points(px_, py_, rx, ry, ang, 20)),
                 c.sphere(px_, py_, max(rx, ry), stops), line=1.0, ink=(44, 28, 18))
        wrapped(pebble, x, y)
    return c


def splat_mask(c, rng, cx, cy, core, arms, reach, drops):
    m = c.mask(ellipse(cx, cy, core))
    for i in range(arms):
        a = 2 * math.pi * i / arms + rng.uniform(-0.25, 0.25)
        d = rng.uniform(core * 0.6, reach)
        w = rng.uniform(3.0, 6.5)
        ex, ey = cx + d * math.cos(a), cy + d * math.sin(a)
        mask_arm = c.mask(polygon(taper_points([(cx, cy), (ex, ey)], w * 2.4, w * 1.0)))
        m = ImageChops.lighter(m, mask_arm)
        m = ImageChops.lighter(m, c.mask(ellipse(ex, ey, w)))
        # a droplet beyond the arm
        if rng.random() < 0.8:
            d2 = d + rng.uniform(5, 12)
            r2 = rng.uniform(1.4, 3.2)
            m = ImageChops.lighter(m, c.mask(ellipse(cx + d2 * math.cos(a), cy + d2 * math.sin(a),
                                                   r2)))
    for _ in range(drops):
        a = rng.uniform(0, 2 * math.pi)
        d = rng.uniform(core, reach + 10)
        m = ImageChops.lighter(m, c.mask(ellipse(cx + d * math.cos(a), cy + d * math.sin(a),
                                               rng.uniform(1.0, 2.6))))
    return c.smooth(m, 1.6)


def draw_blood(k=4):
    rng = random.Random(404)
    c = Canvas(TILE, TILE, k)
    m = splat_mask(c, rng, 50, 50, 31, 15, 50, 18)
    m2 = splat_mask(c, rng, 16, 84, 10, 7, 16, 4)
    m3 = splat_mask(c, rng, 84, 16, 10, 7, 16, 4)
    m = ImageChops.lighter(ImageChops.lighter(m, m2), m3)
    rim = from_mask(m)
    c.paint(c.mask(rim, 1.5), (58, 0, 10))
    c.paint(m, c.sphere(50, 50, 50, [(0.0, (214, 24, 36)), (0.5, (170, 8, 24)),
                                        (1.0, (104, 0, 14))], light=(-0.1, -0.15)))
    # darker pooled centre and glossy highlights
    c.paint(c.soft(c.mask(ellipse(54, 55, 16, 14)), 5), (96, 0, 12), 0.5)
    for x, y, rx, ry, a in ((40, 38, 7, 3.4, -30), (62, 34, 3.5, 1.8, 20), (30, 58, 3, 1.6, 60),
                            (68, 62, 4, 2, -20), (18, 76, 2.4, 1.2, -30), (79, 15, 2.2, 1.1, -30)):
        c.glint(x, y, rx, ry, a, 0.55, 0.5, (255, 190, 190), clip_to=m)
    return c


def ground_mound(c, rng, top=86, crumbs=18):
    """A strip of earth at the foot of a 100-unit canvas for Raine to sit in."""
    shape = polygon([(-4, 104), (-4, top + 4), (10, top), (26, top + 2), (50, top),
                     (74, top + 2), (90, top), (104, top + 4), (104, 104)])
    c.part(shape, c.linear(0, top, 0, 100, [(0.0, (150, 104, 62)), (1.0, (90, 56, 32))]))
    for _ in range(crumbs):
        x, y = rng.uniform(2, 98), rng.uniform(top + 5, 99)
        c.paint(c.mask(ellipse(x, y, rng.uniform(0.7, 1.4), 0.8)),
                rng.choice([(60, 36, 20), (180, 136, 88)]), 0.9)


def raine_body(c):
    body = union(ellipse(50, 58, 44, 38), rrect(6, 58, 94, 94, 4))
    m = c.part(body, c.sphere(50, 52, 46, SKIN_RAINE, light=(-0.35, -0.55)))
    # warts
    for x, y, r in ((20, 52, 2.6), (80, 60, 2.2), (72, 80, 2.8), (28, 80, 2.0), (86, 44, 1.6),
                    (14, 70, 1.8)):
        c.paint(c.mask(ellipse(x + 0.5, y + 0.6, r)), (104, 40, 108), 0.7)
        c.paint(c.mask(ellipse(x - 0.3, y - 0.3, r * 0.8)), (222, 130, 204), 0.9)
    return m


def draw_raine(k=4):
    c = Canvas(TILE, TILE, k)
    raine_body(c)
    # wide mouth, opening upwards
    lips = ellipse(50, 30, 36, 16)
    c.part(lips, c.sphere(50, 30, 36, [(0.0, (255, 190, 214)), (0.5, (234, 104, 150)),
                                         (1.0, (150, 40, 90))], ry=16))
    throat = ellipse(50, 31, 28, 10.5)
    tm = c.part(throat, c.sphere(50, 35, 28, [(0.0, (20, 2, 10)), (0.6, (70, 8, 36)),
                                                (1.0, (130, 26, 64))], light=(0, 0), ry=10.5),
              line=1.6)
    # tongue at the back of the throat
    c.part(ellipse(50, 39, 13, 6), c.sphere(50, 37, 13, [(0.0, (255, 150, 170)),
                                                          (1.0, (190, 60, 96))], ry=6),
         line=1.2, clip_to=tm)
    # teeth along the lower rim
    for i, x in enumerate((28, 36, 44, 56, 64, 72)):
        yb = 31 + 10.5 * math.sqrt(max(0.0, 1 - ((x - 50) / 28) ** 2))
        c.part(polygon([(x - 3, yb + 0.5), (x + 3, yb + 0.5), (x, yb - 5)]), WHITE,
             line=1.0, clip_to=None)
    for x in (33, 50, 67):
        yt = 31 - 10.5 * math.sqrt(max(0.0, 1 - ((x - 50) / 28) ** 2))
        c.part(polygon([(x - 3, yt - 0.5), (x + 3, yt - 0.5), (x, yt + 4.5)]), WHITE,
             line=1.0)
    c.glint(30, 22, 7, 2.4, -15, 0.7, 0.4)
    # eyes looking up at whatever falls in
    for ex in (34, 66):
        c.part(ellipse(ex, 62, 8, 9), c.sphere(ex, 62, 9, [(0.0, EYE_WHITE),
                                                            (1.0, (200, 190, 210))]))
        c.part(ellipse(ex, 58.5, 4, 4.6), (30, 10, 40), line=0)
        c.paint(c.mask(ellipse(ex - 1.2, 57, 1.4)), WHITE)
        # heavy upper lid
        c.line(bezier((ex - 9, 58), (ex - 5, 52), (ex + 5, 52), (ex + 9, 58)), 2.2)
    # blush
    for ex in (20, 80):
        c.paint(c.soft(c.mask(ellipse(ex, 72, 6, 3.5)), 1.2), (255, 130, 170), 0.5)
    # small smirk under the eyes
    c.line(bezier((42, 78), (46, 81), (54, 81), (58, 78)), 1.8)
    ground_mound(c, random.Random(505), crumbs=14)
    return c


def draw_rainexplode(k=4):
    rng = random.Random(606)
    c = Canvas(TILE, TILE, k)
    cx, cy = 50, 56
    # burst of light
    n = 14
    for i in range(n):
        a0 = 2 * math.pi * (i + 0.5 * (i % 2) * 0.3) / n - math.pi / 2
        a1 = a0 + 2 * math.pi / n * 0.55
        r = 80 if i % 2 == 0 else 62
        wedge = polygon([(cx, cy), (cx + r * math.cos(a0), cy + r * math.sin(a0)),
                         (cx + r * math.cos(a1), cy + r * math.sin(a1))])
        c.paint(c.mask(wedge), (255, 196, 70) if i % 2 == 0 else (255, 150, 60), 0.8)
    c.paint(c.soft(c.mask(ellipse(cx, cy, 30)), 8), (255, 236, 150), 0.95)
    c.paint(c.soft(c.mask(ellipse(cx, cy, 16)), 5), (255, 255, 240), 1.0)
    # the torn halves of Raine, thrown apart
    left = polygon([(-4, 100), (-4, 60), (4, 46), (14, 40), (22, 44), (26, 52), (21, 58),
                    (28, 64), (22, 72), (30, 80), (26, 88), (34, 100)])
    right = polygon([(104, 100), (104, 60), (96, 46), (86, 40), (78, 44), (75, 52), (80, 59),
                     (72, 65), (79, 72), (70, 80), (75, 88), (66, 100)])
    for half, sx in ((left, 10), (right, 90)):
        hm = c.part(half, c.sphere(sx, 60, 40, SKIN_RAINE, light=(-0.3, -0.5)))
        # raw inside of the wound along the torn edge
        c.paint(clip(c.soft(c.mask(ellipse(cx, 70, 30, 40)), 3), hm), (236, 60, 90), 0.9)
    # flying chunks
    for x, y, r, a in ((22, 20, 5.5, 20), (78, 18, 4.5, -30), (12, 30, 3.2, 60), (88, 32, 3.6, 10),
                       (60, 10, 3.0, 40), (36, 8, 2.6, 0)):
        pts = [(x + r * (0.8 + 0.4 * rng.random()) * math.cos(t),
                y + r * (0.8 + 0.4 * rng.random()) * math.sin(t))
               for t in [2 * math.pi * k / 7 + math.radians(a) for k in range(7)]]
        cm = c.part(polygon(pts), c.sphere(x, y, r, SKIN_RAINE), line=1.8)
        c.paint(clip(c.mask(ellipse(x + r * 0.4, y + r * 0.4, r * 0.6)), cm), (236, 60, 90),
              0.9)
    # stars
    c.sparkle(50, 30, 9)
    c.sparkle(30, 44, 4.5)
    c.sparkle(70, 46, 5.5)
    c.sparkle(50, 80, 4)
    ground_mound(c, random.Random(505), crumbs=14)
    return c


def draw_tovik(mouth_open, k=4):
    c = Canvas(TILE, TILE, k)
    cx, cy, r = 50, 54, 40
    # hair curl on top (behind the head)
    curl = stroke(bezier((56, 18), (54, 6), (68, 2), (70, 10)), 4.0)
    c.part(curl, (214, 112, 20))
    # ear at the back of the head (right side when facing left)
    c.part(ellipse(89, 54, 7.5, 10), c.sphere(89, 54, 10, SKIN_TOVIK))
    c.paint(c.mask(ellipse(90, 54, 3.5, 6)), (226, 120, 30))
    head = ellipse(cx, cy, r)
    hm = c.part(head, c.sphere(cx, cy, r, SKIN_TOVIK))
    c.glint(62, 28, 9, 4.5, 25, 0.55, 1.2, clip_to=hm)
    # freckles on the cheek
    for x, y in ((60, 68), (64, 65), (65, 71)):
        c.paint(c.mask(ellipse(x, y, 1.1)), (206, 110, 30))
    # eyes look to the left; the far eye is narrower
    for ex, ey, rx, ry in ((19, 42, 6.5, 11), (40, 41, 9.5, 12.5)):
        c.part(ellipse(ex, ey, rx, ry), c.sphere(ex, ey, ry, [(0.0, EYE_WHITE),
                                                               (1.0, (214, 206, 196))]),
             line=2.0)
        px_ = ex - rx * 0.42
        c.paint(c.mask(ellipse(px_, ey + 1, rx * 0.55, ry * 0.5)), (24, 14, 30))
        c.paint(c.mask(ellipse(px_ - rx * 0.15, ey - ry * 0.12, rx * 0.2)), WHITE)
    # brows
    c.line(bezier((12, 28), (15, 25), (20, 24), (24, 26)), 2.0)
    c.line(bezier((32, 25), (37, 22), (44, 22), (50, 25)), 2.2)
    if mouth_open:
        mouth = polygon(ellipse_points(29, 71, 21, 15.5, -8, 48))
        mm = c.part(mouth, c.linear(0, 56, 0, 86, MOUTH))
        c.part(ellipse(32, 84, 14, 7), c.sphere(30, 82, 14, [(0.0, (255, 150, 160)),
                                                            (1.0, (200, 64, 90))], ry=7),
             line=1.4, clip_to=mm)
        for x0 in (14, 23, 32):
            c.part(rrect(x0, 50, x0 + 7.5, 61.5, 1.6), WHITE, line=1.3, clip_to=mm)
        # a few crumbs of dirt on the way in
        for x, y, rr in ((6, 60, 2.5), (5, 72, 2.0), (9, 85, 2.3)):
            c.part(ellipse(x, y, rr, rr * 0.85), (150, 100, 56), line=1.2)
    else:
        c.line(bezier((12, 66), (18, 78), (36, 80), (47, 68)), 2.6)
        c.line(bezier((45, 64), (47, 66), (48, 68), (47, 71)), 2.0)
    # cheek blush
    c.paint(c.soft(c.mask(ellipse(55, 62, 6.5, 4)), 1.2), (255, 110, 80), 0.45)
    return c


def draw_key(k=4):
    c = Canvas(TILE, TILE, k)
    bow = minus(ellipse(26, 50, 18), ellipse(26, 50, 8))
    blade = union(rrect(40, 45.5, 92, 54.5, 2),
                  rrect(41, 40, 47, 60, 2),
                  polygon([(70, 54), (77, 54), (77, 66), (70, 66)]),
                  polygon([(82, 54), (91, 54), (91, 69), (86, 69), (86, 63), (82, 63)]))
    shape = union(bow, blade)
    m = c.part(shape, c.linear(0, 30, 0, 70, [(0.0, (255, 244, 170)), (0.35, (248, 200, 60)),
                                               (1.0, (170, 104, 14))]))
    # engraved ring on the bow
    ring = sub(c.mask(ellipse(26, 50, 13.5)), c.mask(ellipse(26, 50, 11.5)))
    c.paint(ring, (156, 96, 16), 0.8)
    c.glint(20, 38, 6, 2.2, -20, 0.7, 0.4, clip_to=m)
    c.glint(64, 47.5, 16, 1.3, 0, 0.6, 0.3, clip_to=m)
    c.rotate(-38)
    c.sparkle(78, 22, 7)
    c.sparkle(22, 82, 4)
    return c


def draw_lock(k=4):
    c = Canvas(TILE, TILE, k)
    block = rrect(0, 0, 100, 100, 5)
    c.part(block, c.linear(0, 0, 100, 100, [(0.0, (150, 160, 180)), (1.0, (70, 78, 98))]),
         line=0)
    edge = sub(c.mask(block), c.mask(rrect(1.5, 1.5, 98.5, 98.5, 4)))
    c.paint(edge, INK)
    # bevel of the frame
    c.paint(c.mask(polygon([(2, 2), (98, 2), (94, 6), (6, 6), (6, 94), (2, 98)])),
          (210, 218, 232), 0.8)
    c.paint(c.mask(polygon([(98, 98), (2, 98), (6, 94), (94, 94), (94, 6), (98, 2)])),
          (40, 46, 62), 0.8)
    # dark inset panel
    c.part(rrect(12, 12, 88, 88, 3), c.linear(0, 12, 0, 88, [(0.0, (34, 30, 44)),
                                                                (1.0, (62, 56, 78))]),
         line=1.6)
    for x in (7, 93):
        for y in (7, 93):
            rivet(c, x, y, 3.0)
    # padlock
    shackle = stroke([(35, 54)] + bezier((35, 36), (35, 18), (65, 18), (65, 36), 20)[0:] +
                     [(65, 54)], 7.0)
    c.part(shackle, c.linear(30, 20, 70, 40, STEEL))
    c.line(bezier((37.5, 36), (38, 23), (50, 21.5), (54, 22.5)), 1.6, (240, 244, 255), 0.8)
    body = rrect(22, 42, 78, 86, 8)
    bm = c.part(body, c.sphere(50, 64, 34, GOLD, light=(-0.5, -0.6)))
    c.glint(32, 49, 7, 2.4, -10, 0.7, 0.5, clip_to=bm)
    c.line([(26, 80), (74, 80)], 1.4, (150, 92, 14), 0.7, clip_to=bm)
    # keyhole
    hole = union(ellipse(50, 59, 6), polygon([(46.5, 61), (53.5, 61), (56, 76), (44, 76)]))
    c.paint(c.mask(hole, 1.3), (120, 70, 10))
    c.paint(c.mask(hole), (26, 14, 8))
    return c


def draw_rock(k=4):
    rng = random.Random(707)
    c = Canvas(TILE, TILE, k)
    cx, cy = 50, 55
    pts = []
    n = 11
    for i in range(n):
        a = 2 * math.pi * i / n + rng.uniform(-0.12, 0.12)
        r = rng.uniform(37, 43)
        x, y = cx + r * 1.05 * math.cos(a), cy + r * 0.95 * math.sin(a)
        pts.append((x, min(y, 92)))
    m0 = c.smooth(c.mask(polygon(pts)), 5)
    rock = from_mask(m0)
    m = c.part(rock, c.sphere(cx, cy, 44, STONE, light=(-0.4, -0.55)))
    # grainy surface
    grit = c.noise(rng, 60, tileable=True)
    c.paint(clip(m, grit.point(lambda v: max(0, v - 150) * 2)), (70, 68, 70), 0.45)
    c.paint(clip(m, grit.point(lambda v: max(0, 100 - v) * 2)), (236, 232, 222), 0.35)
    # facets catching the light
    c.paint(clip(c.mask(polygon([(20, 40), (36, 22), (52, 18), (44, 34), (26, 48)])), m),
          (238, 236, 228), 0.35)
    c.paint(clip(c.mask(polygon([(56, 70), (86, 58), (84, 80), (62, 88)])), m),
          (40, 38, 42), 0.3)
    # cracks with a lit lower lip
    for crack in ([(60, 20), (57, 30), (62, 38), (58, 47)],
                  [(18, 62), (28, 66), (34, 74)],
                  [(72, 62), (80, 70), (79, 80)]):
        c.line([(x + 0.7, y + 0.8) for x, y in crack], 1.0, (214, 210, 200), 0.6,
             clip_to=m)
        c.line(crack, 1.4, INK, 0.95, clip_to=m)
    c.glint(33, 30, 6, 3, -35, 0.5, 1.0, clip_to=m)
    return c


def draw_glimra(k=4):
    c = Canvas(TILE, TILE, k)
    cx, cy, r = 50, 50, 30
    # soft outer glow
    c.paint(c.soft(c.mask(ellipse(cx, cy, r + 10)), 5), (40, 220, 220), 0.55)
    c.paint(c.soft(c.mask(ellipse(cx, cy, r + 4)), 3), (120, 255, 240), 0.5)
    om = c.part(ellipse(cx, cy, r), c.sphere(cx, cy, r, BALL),
              ink=(6, 30, 44))
    # inner light swirl
    c.paint(clip(c.soft(c.mask(stroke(bezier((30, 60), (40, 76), (64, 74), (72, 54)), 3.5)), 1.5),
                      om), (190, 255, 250), 0.6)
    c.glint(40, 37, 10, 6, -35, 0.95, 0.8, clip_to=om)
    c.glint(36, 35, 3.5, 2.2, -35, 1.0, 0.3, clip_to=om)
    c.glint(64, 68, 6, 2.2, -40, 0.55, 0.6, clip_to=om)
    c.sparkle(78, 22, 7.5, (236, 255, 255))
    c.sparkle(22, 80, 4, (236, 255, 255))
    return c


def draw_bomb(k=4):
    c = Canvas(TILE, TILE, k)
    cx, cy, r = 42, 62, 32
    # neck of the bomb, tilted towards the top right
    a = math.radians(-50)
    ux, uy = math.cos(a), math.sin(a)          # outward direction
    vx, vy = -uy, ux                            # across
    base_x, base_y = cx + (r - 4) * ux, cy + (r - 4) * uy
    hw, ln = 8.5, 12
    neck = polygon([(base_x + vx * hw, base_y + vy * hw),
                    (base_x - vx * hw, base_y - vy * hw),
                    (base_x - vx * hw + ux * ln, base_y - vy * hw + uy * ln),
                    (base_x + vx * hw + ux * ln, base_y + vy * hw + uy * ln)])
    c.part(neck, c.linear(base_x - vx * hw, base_y - vy * hw, base_x + vx * hw,
                             base_y + vy * hw, STEEL))
    top_x, top_y = base_x + ux * ln, base_y + uy * ln
    # fuse
    fuse_pts = bezier((top_x, top_y), (top_x + 2, top_y - 9), (top_x + 12, top_y - 5),
                      (top_x + 12, top_y - 12))
    c.part(stroke(fuse_pts, 3.2), (214, 182, 120), line=1.8)
    for t in range(2, len(fuse_pts) - 2, 6):
        x, y = fuse_pts[t]
        c.paint(c.mask(ellipse(x, y, 0.8)), (120, 90, 50))
    # body
    bm = c.part(ellipse(cx, cy, r), c.sphere(cx, cy, r, [(0.0, (156, 164, 200)),
                                                          (0.25, (78, 80, 104)),
                                                          (0.7, (50, 50, 66)),
                                                          (1.0, (44, 42, 58))]))
    # cool rim light on the lower right so the body reads on the dark board
    rim = sub(c.mask(ellipse(cx, cy, r - 1)), c.mask(ellipse(cx - 3, cy - 3, r - 2)))
    c.paint(c.soft(rim, 0.6), (130, 140, 190), 0.8)
    c.glint(cx - 12, cy - 13, 8, 4.5, -40, 0.9, 0.8, clip_to=bm)
    c.glint(cx - 19, cy - 3, 2, 2, 0, 0.7, 0.3, clip_to=bm)
    # spark at the end of the fuse
    sx, sy = fuse_pts[-1]
    c.paint(c.soft(c.mask(ellipse(sx, sy, 14)), 3), (255, 170, 40), 0.7)
    c.part(polygon(star_points(sx, sy, 15, 6, 8, -90)), (255, 140, 24), line=1.8)
    c.paint(c.mask(polygon(star_points(sx, sy, 11, 4.5, 8, -67.5))), (255, 226, 70))
    c.paint(c.mask(ellipse(sx, sy, 4.2)), (255, 255, 230))
    for x, y, rr in ((sx - 15, sy + 4, 1.6), (sx + 3, sy + 16, 1.4), (sx - 9, sy - 11, 1.3)):
        c.part(ellipse(x, y, rr), (255, 220, 90), line=1.0)
    return c


def draw_kabal(k=4):
    c = Canvas(TILE, TILE, k)
    cx, cy, r = 51, 51, 31
    spikes = []
    n = 13
    for i in range(n):
        a = 2 * math.pi * i / n - math.pi / 2 + 0.12
        length = 46 if math.cos(a) > -0.3 else 42     # longer spikes at the back
        # tips lean towards the back of the head, as if combed by its stare
        tip_a = a + (0.18 if math.sin(a) < 0 else -0.18) * (1 if math.cos(a) > -0.5 else 0.3)
        half = math.pi / n * 0.95
        spikes.append([(cx + (r - 2) * math.cos(a - half), cy + (r - 2) * math.sin(a - half)),
                       (cx + length * math.cos(tip_a), cy + length * math.sin(tip_a)),
                       (cx + (r - 2) * math.cos(a + half), cy + (r - 2) * math.sin(a + half))])
    spike_shapes = [polygon(p) for p in spikes]
    head = ellipse(cx, cy, r)
    c.paint(c.mask(union(head, *spike_shapes), LINE), INK)
    spike_fill = c.sphere(cx, cy, 48, [(0.0, (64, 136, 52)), (0.55, (44, 110, 42)),
                                     (1.0, (214, 226, 120))], light=(0, 0))
    for s in spike_shapes:
        c.paint(c.mask(s), spike_fill)
    hm = c.part(head, c.sphere(cx, cy, r, SKIN_KABAL), line=1.6)
    # warts
    for x, y, rr in ((70, 40, 2.2), (74, 58, 1.8), (62, 72, 2.0), (66, 30, 1.4)):
        c.paint(c.mask(ellipse(x, y, rr)), (40, 110, 46))
        c.paint(c.mask(ellipse(x - 0.4, y - 0.4, rr * 0.6)), (160, 220, 110))
    c.glint(58, 33, 6, 3, 25, 0.45, 1.0, clip_to=hm)
    # angry eyes looking left
    for ex, ey, rx, ry in ((31, 47, 5.5, 6.5), (47, 46, 7.5, 8)):
        c.part(ellipse(ex, ey, rx, ry), c.sphere(ex, ey, ry, [(0.0, (255, 250, 160)),
                                                               (1.0, (236, 190, 30))]),
             line=1.8)
        c.paint(c.mask(ellipse(ex - rx * 0.35, ey + 1, rx * 0.3, ry * 0.62)), (170, 0, 0))
        c.paint(c.mask(ellipse(ex - rx * 0.35, ey + 1, rx * 0.13, ry * 0.5)), (16, 0, 0))
    # heavy brows slanting down toward the nose, clipped over the eyes
    c.line([(24, 37), (36, 43)], 3.2)
    c.line([(38, 42), (56, 35)], 3.4)
    # jagged mouth with teeth, at the lower left
    mouth = polygon([(24, 62), (34, 60), (50, 63), (52, 68), (44, 72), (30, 71)])
    mm = c.part(mouth, (90, 10, 20), line=1.8)
    teeth_up = [polygon([(x, 60), (x + 5, 62), (x + 2.5, 66)]) for x in (27, 33, 39, 45)]
    teeth_dn = [polygon([(x, 72), (x + 5, 71), (x + 2.5, 66.5)]) for x in (30, 37, 43)]
    for t in teeth_up + teeth_dn:
        c.part(t, WHITE, line=1.0, clip_to=mm)
    return c


def draw_sektor(k=4):
    c = Canvas(TILE, TILE, k)
    skin = c.sphere(58, 48, 36, SKIN_SEKTOR, light=(-0.3, -0.6))
    horn_fill = c.linear(40, 0, 90, 30, [(0.0, (250, 242, 214)), (0.6, (214, 196, 150)),
                                       (1.0, (150, 124, 84))])
    # far horn (behind)
    far_horn = polygon(taper_points(bezier((46, 30), (42, 12), (54, 2), (70, 4)), 10, 0.5))
    c.part(far_horn, c.linear(40, 0, 80, 30, [(0.0, (200, 186, 150)),
                                                  (1.0, (128, 104, 70))]))
    # lower jaw, dropped open
    jaw = polygon(ellipse_points(36, 72, 24, 8.5, -14, 48))
    c.part(jaw, c.sphere(40, 72, 26, SKIN_SEKTOR, light=(-0.3, -0.8), ry=10))
    # mouth cavity between the jaws
    cavity = polygon([(12, 58), (48, 58), (58, 70), (20, 74), (12, 66)])
    c.part(cavity, c.linear(0, 56, 0, 76, [(0.0, (40, 4, 14)), (1.0, (110, 16, 34))]),
              line=0)
    # lower fangs pointing up
    for x, h in ((16, 7), (24, 8), (32, 9), (40, 8)):
        yb = 72 - (x - 12) * 0.28
        c.part(polygon([(x - 2.8, yb), (x + 2.8, yb - 0.5), (x, yb - h)]), WHITE, line=1.1)
    # cranium + upper snout
    skull = union(ellipse(60, 46, 30, 27),
                  polygon([(40, 27), (22, 38), (7, 48), (8, 56), (14, 59), (50, 60)]))
    skull_m = c.smooth(c.mask(skull), 2.0)
    sm = c.part(from_mask(skull_m), skin)
    # upper fangs pointing down
    for x, h in ((13, 8), (21, 10), (29, 12), (37, 10), (45, 8)):
        c.part(polygon([(x - 3, 57.5), (x + 3, 57.5), (x + 0.5, 57.5 + h)]), WHITE,
             line=1.1)
    # near horn, sweeping back over the head
    near_horn = polygon(taper_points(bezier((58, 26), (58, 10), (76, 2), (94, 12)), 12, 0.5))
    hm = c.part(near_horn, horn_fill)
    for t in (0.25, 0.45, 0.65):
        pts = bezier((58, 26), (58, 10), (76, 2), (94, 12), 20)
        i = int(t * 20)
        (x0, y0), (x1, y1) = pts[i], pts[i + 1]
        dx, dy = x1 - x0, y1 - y0
        ln = math.hypot(dx, dy)
        nx, ny = -dy / ln, dx / ln
        w = 6 * (1 - t)
        c.line([(x0 + nx * w, y0 + ny * w), (x0 - nx * w, y0 - ny * w)], 1.0,
             (140, 112, 72), 0.9, clip_to=hm)
    c.glint(66, 30, 8, 3.5, 20, 0.35, 1.2, clip_to=sm)
    # nostril
    c.line([(13, 47), (17, 46)], 1.6)
    # glowing slit eye under a heavy brow
    c.part(polygon(ellipse_points(40, 42, 8, 5.5, -12, 40)),
         c.sphere(40, 42, 8, [(0.0, (255, 255, 190)), (1.0, (236, 210, 40))], light=(0, -0.3)),
         line=1.8)
    c.paint(c.mask(polygon(ellipse_points(38.5, 42.3, 1.4, 4.6, -12, 20))), (14, 0, 0))
    c.line([(29, 36), (50, 38.5)], 3.4)
    # cheek ridge
    c.line(bezier((52, 52), (58, 56), (66, 56), (72, 52)), 1.6, (110, 12, 26), 0.9)
    # the horns were drawn close to the top edge: move everything down a bit
    c.shift(0, 3)
    return c


