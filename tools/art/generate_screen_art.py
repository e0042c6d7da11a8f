#!/usr/bin/python3
"""Draw the pictures of the game's other windows, procedurally, with Pillow.

The board pictures come from generate_board_art.py; this script draws the
rest, in the same cartoon style (bold dark outlines, simple round shading,
glints), with the helpers of art_canvas.py:

* the splash screen: ui/images/wallpaper.jpg, then assets/demonspic1.jpg;
* the instructions window: the characters large (tovik_grand.jpg,
  raine_grand.jpg), a startled cat (chat.jpg), the enemies (kabal.jpg,
  sektor.jpg), the ball (boule.gif) and the pieces (terre.jpg, brique.jpg,
  metal.jpg, roche.gif, cle.gif, serrure.gif, bombe.gif), which are the
  board's own drawings reduced and matted on the window's light grey;
* the ending window: Tovik in sunglasses (portrait.jpg) and Raine bursting
  (fin.gif).

Everything is drawn here; every random choice comes from a seeded
random.Random, so running the script again rewrites identical files (with
the same Pillow build).

Usage: generate_screen_art.py [REPOSITORY_ROOT]
       (default: the repository holding this script)
"""

import math
import os
import random
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from PIL import Image, ImageChops, ImageOps  # noqa: E402

import art_canvas as ac  # noqa: E402
import generate_board_art as gba  # noqa: E402
from art_canvas import (INK, WINDOW, Canvas, ellipse, rrect, polygon, oval,  # noqa: E402
                        stroke, tapered, union, from_mask, clip, add, sub, bezier,
                        star_points, mix, shade)

SKIN_TOVIK = gba.SKIN_TOVIK
SKIN_RAINE = gba.SKIN_RAINE
MOUTH = gba.MOUTH
STEEL = gba.STEEL
GOLD = gba.GOLD
WHITE = gba.WHITE
EYE_WHITE = gba.EYE_WHITE
EYE_SHADE = [(0.0, EYE_WHITE), (1.0, (214, 206, 196))]
OVERALL = [(0.0, (150, 186, 255)), (0.4, (62, 100, 200)), (1.0, (26, 38, 100))]
BOOT = [(0.0, (214, 164, 112)), (0.4, (128, 80, 42)), (1.0, (60, 32, 16))]
CAPE = [(0.0, (255, 120, 110)), (0.4, (210, 34, 40)), (1.0, (104, 8, 26))]
BALL = [(0.0, (220, 255, 250)), (0.35, (60, 220, 226)), (0.8, (14, 120, 150)),
        (1.0, (10, 70, 110))]
DIRT = [(0.0, (62, 38, 22)), (0.45, (112, 72, 40)), (0.8, (140, 94, 54)), (1.0, (160, 112, 66))]
JPEG_QUALITY = 90


# ---------------------------------------------------------------------------
# Tovik, seen from the front, with a small body (canvas 120 x 150 units).
# ---------------------------------------------------------------------------

TOVIK_W, TOVIK_H = 120, 150


def skin_at(c, x, y, r):
    return c.sphere(x, y, r, SKIN_TOVIK)


def arm(c, pts, hand, hand_r=6.0):
    """An arm along pts ending in a round mitten at `hand`."""
    x0, y0 = pts[0]
    c.part(stroke(pts, 8.0), skin_at(c, (x0 + hand[0]) / 2, (y0 + hand[1]) / 2, 14))
    return c.part(ellipse(hand[0], hand[1], hand_r), skin_at(c, hand[0], hand[1], hand_r))


def thumb_up(c, hx, hy):
    """A fist seen from the side, thumb up."""
    c.part(stroke([(hx - 1, hy - 4), (hx - 1.5, hy - 15)], 6.4),
           skin_at(c, hx - 2, hy - 12, 6))
    c.paint(c.mask(oval(hx - 1.2, hy - 15.6, 1.8, 1.4)), (255, 226, 170), 0.9)
    fist = c.part(rrect(hx - 8.5, hy - 6, hx + 7.5, hy + 8, 4.5), skin_at(c, hx, hy, 9))
    for dy in (-2.2, 1.4, 5.0):
        c.line([(hx - 8.5, hy + dy), (hx - 1.0, hy + dy)], 1.2, INK, 0.9, clip_to=fist)
    c.glint(hx + 3.5, hy - 3, 2.2, 1.2, 20, 0.6, 0.3, clip_to=fist)


def tovik_eye(c, ex, ey, rx, ry, look=(0.0, 0.1), lid=0.0, lid_tilt=0.0):
    em = c.part(ellipse(ex, ey, rx, ry), c.sphere(ex, ey, ry, EYE_SHADE), line=2.0)
    px, py = ex + look[0] * rx * 0.42, ey + look[1] * ry * 0.4
    c.paint(clip(c.mask(ellipse(px, py, rx * 0.55, ry * 0.5)), em), (24, 14, 30))
    c.paint(clip(c.mask(ellipse(px - rx * 0.18, py - ry * 0.18, rx * 0.2)), em), WHITE)
    if lid > 0:
        y_lid = ey - ry + 2 * ry * lid
        pts = [(ex - rx - 2, ey - ry - 3), (ex + rx + 2, ey - ry - 3),
               (ex + rx + 2, y_lid - lid_tilt), (ex - rx - 2, y_lid + lid_tilt)]
        lm = clip(c.mask(polygon(pts)), em)
        c.paint(lm, c.linear(0, ey - ry, 0, y_lid, [(0.0, (255, 214, 90)), (1.0, (236, 150, 30))]))
        c.line([(ex - rx - 0.5, y_lid + lid_tilt), (ex + rx + 0.5, y_lid - lid_tilt)], 2.0,
               clip_to=c.mask(ellipse(ex, ey, rx + 1.2, ry + 1.2)))
    return em


def happy_mouth(c, left, right, bottom, tongue=True, teeth=True, bottom_x=None):
    """A D-shaped open mouth: a nearly straight upper lip, a round lower one."""
    (x0, y0), (x1, y1) = left, right
    bx = (x0 + x1) / 2 if bottom_x is None else bottom_x
    top = bezier((x0, y0), (x0 + (x1 - x0) * 0.3, y0 + (y1 - y0) * 0.3 + 1.5),
                 (x0 + (x1 - x0) * 0.7, y0 + (y1 - y0) * 0.7 + 1.5), (x1, y1), 16)
    low = bezier((x1, y1), (x1 - 2, bottom), (x0 + 2, bottom), (x0, y0), 24)
    pts = top + low[1:]
    mm = c.part(polygon(pts), c.linear(0, min(y0, y1), 0, bottom, MOUTH))
    if tongue:
        c.part(ellipse(bx + 1, bottom - 3, (x1 - x0) * 0.3, 5.5),
               c.sphere(bx, bottom - 5, 10, [(0.0, (255, 150, 160)), (1.0, (200, 64, 90))],
                        ry=6), line=1.4, clip_to=mm)
    if teeth:
        tm = c.mask(polygon([(x0, y0 - 3), (x1, y1 - 3), (x1, y1 + 4.2), (x0, y0 + 4.2)]))
        c.paint(clip(tm, mm), WHITE)
        c.line([(x0, y0 + 4.4), (x1, y1 + 4.4)], 1.2, INK, 1.0, clip_to=mm)
        n = 4
        for i in range(1, n):
            t = i / n
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            c.line([(x, y), (x, y + 4.2)], 0.9, (120, 110, 120), 1.0, clip_to=mm)
        c.line(pts[:len(top)], 2.0)
    return mm


def sunglasses(c):
    frame_col = (30, 26, 40)
    lens_src = c.linear(0, 36, 0, 58, [(0.0, (36, 26, 66)), (0.45, (90, 40, 110)),
                                       (0.8, (236, 110, 70)), (1.0, (255, 200, 90))])
    lenses = []
    for x0, x1 in ((33, 57.5), (62.5, 87)):
        pts = [(x0, 37.5), (x1, 37.5), (x1 - 0.5, 49), (x1 - 6, 56.5), (x0 + 6, 56.5),
               (x0 + 0.5, 49)]
        lm = c.smooth(c.mask(polygon(pts)), 1.5)
        lenses.append(lm)
    both = add(*lenses)
    # arms to the ears and the bridge
    c.part(stroke([(33.5, 41), (21, 47)], 2.6), frame_col, line=1.4)
    c.part(stroke([(86.5, 41), (99, 47)], 2.6), frame_col, line=1.4)
    c.part(from_mask(both), lens_src, line=3.0, ink=frame_col)
    c.part(stroke([(56.5, 40.5), (60, 39.2), (63.5, 40.5)], 2.8), frame_col, line=1.2)
    # top bar of the frame
    c.line([(33, 38.2), (57.5, 38.2)], 2.8, frame_col)
    c.line([(62.5, 38.2), (87, 38.2)], 2.8, frame_col)
    # reflections
    for x in (38, 67.5):
        c.paint(clip(c.mask(polygon([(x, 56), (x + 6, 56), (x + 16, 39), (x + 10, 39)])), both),
                (255, 255, 255), 0.35)
        c.paint(clip(c.mask(polygon([(x + 11, 56), (x + 13, 56), (x + 23, 39), (x + 21, 39)])),
                     both), (255, 255, 255), 0.3)
    c.glint(40, 42, 3.5, 1.4, -20, 0.95, 0.3)
    c.sparkle(84, 40, 5.5, (255, 255, 255), 1.0)


def tovik_figure(face="smile", pose="wave", cape=False, k=4):
    c = Canvas(TOVIK_W, TOVIK_H, k)
    X = 60
    feet_apart = pose in ("hips", "cheer")
    # ---- cape, behind everything
    if cape:
        pts = ([(44, 98), (76, 98)] + bezier((76, 98), (92, 102), (108, 112), (117, 128), 12) +
               [(112, 134), (114, 146), (102, 141), (94, 149), (83, 142), (72, 148), (61, 141),
                (50, 146)] + bezier((50, 146), (40, 136), (38, 120), (44, 98), 10))
        cm = c.part(from_mask(c.smooth(c.mask(polygon(pts)), 1.0)),
                    c.linear(60, 98, 110, 146, [(0.0, (236, 60, 56)), (0.5, (190, 26, 36)),
                                                (1.0, (110, 10, 28))]))
        for fold in (bezier((74, 102), (84, 118), (88, 130), (94, 146)),
                     bezier((66, 104), (70, 120), (72, 132), (72, 146)),
                     bezier((84, 104), (98, 116), (104, 126), (110, 136))):
            c.line(fold, 2.6, (110, 8, 26), 0.8, clip_to=cm)
        c.line(bezier((80, 101), (94, 106), (104, 114), (112, 126)), 1.6, (255, 150, 140), 0.7,
               clip_to=cm)
    # ---- raised arms go behind the head
    if pose == "cheer":
        arm(c, [(44, 104), (30, 94), (19, 76)], (16, 68), 7.0)
        arm(c, [(76, 104), (90, 94), (101, 76)], (104, 68), 7.0)
    # ---- legs and boots
    for side in (-1, 1):
        hip_x = X + side * 8
        foot_x = X + side * (13 if feet_apart else 9)
        c.part(stroke([(hip_x, 122), (foot_x, 136)], 10.0),
               c.sphere(foot_x, 128, 12, OVERALL))
    for side in (-1, 1):
        fx = X + side * (15 if feet_apart else 11)
        bm = c.part(union(ellipse(fx + side * 1.5, 141, 10, 6), rrect(fx - 8, 137, fx + 8, 143, 2)),
                    c.sphere(fx, 139, 10, BOOT))
        c.line([(fx - 9, 144.2), (fx + 11 * side if side > 0 else fx + 9, 144.2)], 1.4,
               (40, 22, 12), 0.9, clip_to=bm)
        c.glint(fx - 3, 137.5, 3.5, 1.2, -10, 0.5, 0.4, clip_to=bm)
    # ---- torso in blue overalls
    tm = c.part(ellipse(X, 113, 21, 18), c.sphere(X, 110, 22, OVERALL))
    bib = rrect(X - 11, 98, X + 11, 118, 3)
    bm = c.part(bib, c.linear(0, 98, 0, 118, [(0.0, (120, 160, 240)), (1.0, (54, 84, 176))]),
                line=1.3, clip_to=tm)
    c.part(rrect(X - 5, 106, X + 5, 113, 1.5), (70, 104, 200), line=1.0, clip_to=bm)
    for bx in (X - 8, X + 8):
        c.part(ellipse(bx, 101, 2.2), c.sphere(bx, 101, 2.2, GOLD), line=1.0)
    c.line(bezier((X - 19, 120), (X - 10, 127), (X + 10, 127), (X + 19, 120)), 1.2,
           (20, 28, 80), 0.6, clip_to=tm)
    # ---- arms in front of the body
    if pose == "wave":
        arm(c, [(43, 104), (35, 114), (33, 123)], (33, 127), 6.0)
        arm(c, [(77, 104), (92, 98), (101, 82)], (104, 76), 7.0)
        for r, op in ((10, 0.8), (13.5, 0.55)):
            c.line(bezier((104 + r * 0.55, 76 - r * 0.8), (104 + r * 0.9, 76 - r * 0.45),
                          (104 + r, 76), (104 + r * 0.9, 76 + r * 0.35), 10), 1.6, INK, op)
    elif pose == "hips":
        arm(c, [(43, 103), (29, 110), (39, 120)], (40, 119.5), 5.5)
        arm(c, [(77, 103), (91, 110), (81, 120)], (80, 119.5), 5.5)
    elif pose == "thumb":
        arm(c, [(43, 103), (29, 110), (39, 120)], (40, 119.5), 5.5)
        c.part(stroke([(77, 104), (93, 113), (92, 104)], 8.0), skin_at(c, 86, 108, 14))
        thumb_up(c, 92, 100)
    # ---- head
    for ex in (20.5, 99.5):
        c.part(ellipse(ex, 58, 7.5, 10), c.sphere(ex, 58, 10, SKIN_TOVIK))
        c.paint(c.mask(ellipse(ex + (1 if ex < X else -1), 58, 3.5, 6)), (226, 120, 30))
    curl = stroke(bezier((X + 4, 18), (X + 2, 6), (X + 16, 2), (X + 18, 10)), 4.0)
    c.part(curl, (214, 112, 20))
    hm = c.part(ellipse(X, 56, 40), c.sphere(X, 56, 40, SKIN_TOVIK))
    c.glint(X + 16, 28, 9, 4.5, 25, 0.55, 1.2, clip_to=hm)
    # freckles and blush
    for sx in (-1, 1):
        for fx, fy in ((22, 66), (26, 63), (27, 69)):
            c.paint(c.mask(ellipse(X + sx * fx, fy, 1.1)), (206, 110, 30))
        c.paint(c.soft(c.mask(ellipse(X + sx * 25, 71, 6.5, 3.8)), 1.2), (255, 110, 80), 0.45)
    # ---- faces
    if face == "smile":
        for ex in (X - 14, X + 14):
            tovik_eye(c, ex, 47, 10, 12.5, look=(0.0, 0.15))
        c.line(bezier((X - 22, 31), (X - 19, 27), (X - 11, 26), (X - 6, 29)), 2.4)
        c.line(bezier((X + 6, 29), (X + 11, 26), (X + 19, 27), (X + 22, 31)), 2.4)
        happy_mouth(c, (X - 15, 70), (X + 15, 70), 88)
    elif face == "hero":
        for ex in (X - 14, X + 14):
            tovik_eye(c, ex, 47, 10, 12.5, look=(0.5, -0.15), lid=0.15,
                      lid_tilt=1.2 if ex < X else -1.2)
        c.line([(X - 24, 31), (X - 15, 30.5), (X - 5, 34)], 3.0)
        c.line([(X + 5, 34), (X + 15, 30.5), (X + 24, 31)], 3.0)
        happy_mouth(c, (X - 15, 73), (X + 17, 69), 86, tongue=False, bottom_x=X + 2)
        c.line(bezier((X + 18, 66), (X + 20, 68), (X + 20, 70), (X + 18.5, 72)), 1.6)
        c.line(bezier((X - 16, 70), (X - 18, 72), (X - 18, 74), (X - 16.5, 76)), 1.6)
    elif face == "joy":
        for ex in (X - 14, X + 14):
            c.line(bezier((ex - 9, 50), (ex - 6, 40), (ex + 6, 40), (ex + 9, 50)), 3.2)
        c.line(bezier((X - 24, 30), (X - 20, 24), (X - 12, 23), (X - 6, 27)), 2.4)
        c.line(bezier((X + 6, 27), (X + 12, 23), (X + 20, 24), (X + 24, 30)), 2.4)
        happy_mouth(c, (X - 18, 64), (X + 18, 64), 92)
    elif face == "cool":
        c.line(bezier((X - 25, 33), (X - 18, 31.5), (X - 10, 31.5), (X - 5, 33)), 3.0)
        c.line(bezier((X + 5, 30), (X + 10, 22), (X + 20, 21), (X + 26, 27)), 3.0)
        sunglasses(c)
        happy_mouth(c, (X - 10, 76), (X + 20, 67), 84, tongue=False, bottom_x=X + 8)
        c.line(bezier((X + 20, 63.5), (X + 23, 65.5), (X + 23.5, 68), (X + 21.5, 71)), 1.6)
    return c


# ---------------------------------------------------------------------------
# Raine (canvas 100 x 100 units, like the board's tile).
# ---------------------------------------------------------------------------

def ground_mound(c, rng, top=86):
    shape = polygon([(-4, 104), (-4, top + 4), (10, top), (26, top + 2), (50, top),
                     (74, top + 2), (90, top), (104, top + 4), (104, 104)])
    c.part(shape, c.linear(0, top, 0, 100, [(0.0, (150, 104, 62)), (1.0, (90, 56, 32))]))
    for _ in range(18):
        x, y = rng.uniform(2, 98), rng.uniform(top + 5, 99)
        c.paint(c.mask(ellipse(x, y, rng.uniform(0.7, 1.4), 0.8)),
                rng.choice([(60, 36, 20), (180, 136, 88)]), 0.9)


def raine_figure(mood="hungry", k=4):
    rng = random.Random(1201 if mood == "hungry" else 1202)
    c = Canvas(100, 100, k)
    menace = mood == "menace"
    skin = SKIN_RAINE if not menace else [(0.0, (226, 130, 206)), (0.4, (156, 56, 144)),
                                          (1.0, (60, 16, 70))]
    body = union(ellipse(50, 58, 44, 38), rrect(6, 58, 94, 94, 4))
    m = c.part(body, c.sphere(50, 52, 46, skin, light=(-0.35, -0.55)))
    # mottled skin
    n = c.noise(rng, 14, 14)
    c.paint(clip(m, n.point(lambda v: max(0, v - 150) * 2)), (110, 34, 112), 0.35)
    c.paint(clip(m, n.point(lambda v: max(0, 100 - v) * 2)), (250, 180, 230), 0.25)
    for x, y, r in ((20, 52, 2.6), (80, 60, 2.2), (72, 80, 2.8), (28, 80, 2.0), (86, 44, 1.6),
                    (14, 70, 1.8), (60, 88, 1.6), (40, 86, 1.4)):
        c.paint(c.mask(ellipse(x + 0.5, y + 0.6, r)), (104, 40, 108), 0.7)
        c.paint(c.mask(ellipse(x - 0.3, y - 0.3, r * 0.8)), (222, 130, 204), 0.9)
    # wide mouth opening upwards
    c.part(ellipse(50, 30, 36, 16), c.sphere(50, 30, 36, [(0.0, (255, 190, 214)),
                                                        (0.5, (234, 104, 150)),
                                                        (1.0, (150, 40, 90))], ry=16))
    throat_stops = ([(0.0, (255, 230, 120)), (0.3, (255, 110, 30)), (0.7, (150, 20, 30)),
                     (1.0, (90, 10, 40))] if menace else
                    [(0.0, (20, 2, 10)), (0.6, (70, 8, 36)), (1.0, (130, 26, 64))])
    tm = c.part(ellipse(50, 31, 28, 10.5), c.sphere(50, 34, 28, throat_stops, light=(0, 0),
                                                   ry=10.5), line=1.6)
    if not menace:
        c.part(ellipse(50, 39, 13, 6), c.sphere(50, 37, 13, [(0.0, (255, 150, 170)),
                                                           (1.0, (190, 60, 96))], ry=6),
               line=1.2, clip_to=tm)
    tooth_h = 7.5 if menace else 5
    for x in (28, 36, 44, 56, 64, 72):
        yb = 31 + 10.5 * math.sqrt(max(0.0, 1 - ((x - 50) / 28) ** 2))
        c.part(polygon([(x - 3, yb + 0.5), (x + 3, yb + 0.5), (x, yb - tooth_h)]), WHITE, line=1.0)
    for x in (33, 41.5, 50, 58.5, 67) if menace else (33, 50, 67):
        yt = 31 - 10.5 * math.sqrt(max(0.0, 1 - ((x - 50) / 28) ** 2))
        c.part(polygon([(x - 3, yt - 0.5), (x + 3, yt - 0.5), (x, yt + tooth_h - 0.5)]), WHITE,
               line=1.0)
    c.glint(30, 22, 7, 2.4, -15, 0.7, 0.4)
    if menace:
        # glowing eyes under angry lids
        for ex, sgn in ((34, 1), (66, -1)):
            em = c.part(ellipse(ex, 62, 8.5, 8), c.sphere(ex, 62, 9, [(0.0, (255, 255, 200)),
                                                                      (0.5, (255, 214, 40)),
                                                                      (1.0, (220, 90, 10))],
                                                      light=(0, 0)))
            c.paint(clip(c.mask(ellipse(ex, 62.5, 1.5, 6.5)), em), (20, 0, 0))
            lid = polygon([(ex - 11, 50), (ex + 11, 50), (ex + 11, 59 + 4 * sgn),
                           (ex - 11, 59 - 4 * sgn)])
            c.paint(clip(c.mask(lid), em), (120, 40, 120))
            c.line([(ex - 10, 59 - 4 * sgn), (ex + 10, 59 + 4 * sgn)], 2.8)
        c.line(bezier((38, 80), (44, 77), (56, 77), (62, 80)), 2.0)
    else:
        for ex in (34, 66):
            c.part(ellipse(ex, 62, 8, 9), c.sphere(ex, 62, 9, [(0.0, EYE_WHITE),
                                                              (1.0, (200, 190, 210))]))
            c.part(ellipse(ex + 0.5, 57.5, 4, 4.6), (30, 10, 40), line=0)
            c.paint(c.mask(ellipse(ex - 0.8, 56, 1.4)), WHITE)
            c.line(bezier((ex - 9, 58), (ex - 5, 52), (ex + 5, 52), (ex + 9, 58)), 2.2)
        for ex in (20, 80):
            c.paint(c.soft(c.mask(ellipse(ex, 72, 6, 3.5)), 1.2), (255, 130, 170), 0.5)
        c.line(bezier((42, 78), (46, 81), (54, 81), (58, 78)), 1.8)
        # the tip of the tongue licking the lip
        c.part(union(ellipse(79, 38, 4.2, 5.5), stroke([(74, 34), (79, 39)], 5)),
               c.sphere(78, 37, 6, [(0.0, (255, 170, 180)), (1.0, (210, 70, 100))]), line=1.4)
        c.line([(78.5, 36), (79.5, 41)], 0.9, (170, 50, 80), 0.8)
    ground_mound(c, rng)
    return c


# ---------------------------------------------------------------------------
# A startled cat (canvas 100 x 100 units).
# ---------------------------------------------------------------------------

CAT_FUR = [(0.0, (200, 200, 214)), (0.45, (128, 126, 146)), (1.0, (64, 60, 80))]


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


# ---------------------------------------------------------------------------
# Small helpers for the scenes.
# ---------------------------------------------------------------------------

def flatten(layer_rgba, bg):
    base = Image.new("RGBA", layer_rgba.size, tuple(bg) + (255,))
    base.alpha_composite(layer_rgba)
    return base.convert("RGB")


def save_jpeg(img, path):
    img.convert("RGB").save(path, format="JPEG", quality=JPEG_QUALITY, subsampling=0,
                            optimize=False)


# ---------------------------------------------------------------------------
# Pieces shared by the scenes.
# ---------------------------------------------------------------------------

_board_cache = {}


def board_piece(name, *args, k=4):
    """A board picture's RGBA drawing (cached, so each is drawn once per k)."""
    key = (name, args, k)
    if key not in _board_cache:
        _board_cache[key] = ac.board_layer(name, *args, k=k)
    return _board_cache[key]


def sprite_k(scene, units, canvas_units=100):
    """The drawing scale a sprite needs to be laid `units` wide on `scene`."""
    return max(2, int(math.ceil(scene.k * units / canvas_units)))


def board_sprite(scene, name, x, y, size, *args, opacity=1.0):
    scene.sprite(board_piece(name, *args, k=sprite_k(scene, size)), x, y, size, opacity=opacity)


def ball(scene, cx, cy, size):
    """The board's glowing ball, centred on (cx, cy), `size` units for its 100."""
    board_sprite(scene, "glimra", cx - size / 2, cy - size / 2, size)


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
    return colorize_l(n, stops)


def colorize_l(img, stops):
    return ac.colorize(img, stops)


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


def save_light_gif(layer, size, path, fit=None, threshold=16):
    """A transparent GIF matted on the window's light grey.

    `layer` is a large RGBA drawing.  With `fit` (w, h) the drawing is scaled
    to that box and centred in `size`; otherwise it is stretched to `size`.
    """
    w, h = size
    if fit:
        fw, fh = fit
        big = Image.new("RGBA", (layer.width * w // fw, layer.height * h // fh), (0, 0, 0, 0))
        big.paste(layer, ((big.width - layer.width) // 2, (big.height - layer.height) // 2))
        layer = big
    rgb = flatten(layer, WINDOW).resize(size, Image.Resampling.BOX)
    alpha = layer.getchannel("A").resize(size, Image.Resampling.BOX)
    q = rgb.quantize(colors=255, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    pal = q.getpalette()[:255 * 3]
    pal += [0] * (255 * 3 - len(pal))
    pal += list(WINDOW)
    q.putpalette(pal)
    q.paste(255, (0, 0, w, h), alpha.point(lambda v: 255 if v < threshold else 0))
    q.info["transparency"] = 255
    q.save(path, format="GIF", transparency=255, optimize=False)


def save_scene_gif(img, path):
    q = img.convert("RGB").quantize(colors=256, method=Image.Quantize.MEDIANCUT,
                                    dither=Image.Dither.FLOYDSTEINBERG)
    q.save(path, format="GIF", optimize=False)


def light_icon(layer, size, fit=None):
    """A board drawing on the window's light grey, as an RGB picture."""
    w, h = size
    if fit:
        fw, fh = fit
        big = Image.new("RGBA", (layer.width * w // fw, layer.height * h // fh), (0, 0, 0, 0))
        big.paste(layer, ((big.width - layer.width) // 2, (big.height - layer.height) // 2))
        layer = big
    return flatten(layer, WINDOW).resize(size, Image.Resampling.BOX)


# ---------------------------------------------------------------------------
# The instructions window.
# ---------------------------------------------------------------------------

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


def enemy_icon(name, size, flip=False):
    lay = board_piece(name, k=4)
    if flip:
        lay = ImageOps.mirror(lay)
    w, h = size
    c = Canvas(w, h, 8, color=WINDOW)
    side = min(w, h) - 1
    c.paint(c.soft(c.mask(ellipse(w / 2, h - 3.2, side * 0.36, 2.2)), 0.8), (60, 56, 70), 0.3)
    c.sprite(lay, (w - side) / 2, (h - side) / 2 - 1.5, side)
    return c.flat()


# ---------------------------------------------------------------------------
# The ending window.
# ---------------------------------------------------------------------------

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


# ---------------------------------------------------------------------------
# The splash screen.  Both pictures are drawn for the splash window's shape
# (653 x 438) and squeezed to 1024 x 768, so that the window, which
# stretches them over itself, shows everything round as round.  Two areas
# are kept dark and quiet for the red labels drawn over them.
# ---------------------------------------------------------------------------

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
        src = colorize_l(Image.blend(grain, blotch, 0.5),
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
        x, y = rng.uniform(0, c.w), rng.uniform(0, c.h)
        ang = rng.uniform(0, 2 * math.pi)
        pts = [(x, y)]
        for _ in range(8):
            ang += rng.uniform(-0.6, 0.6)
            x += 10 * math.cos(ang)
            y += 10 * math.sin(ang)
            pts.append((x, y))
        c.line(pts, 5.0, (44, 28, 16), 0.8, clip_to=m)
        c.line(pts, 2.4, (190, 150, 100), 0.8, clip_to=m)
    # the ceiling sinks into darkness
    if darkness:
        c.paint(clip(m, c.ramp(0, c.h * 0.55, 0, 0)), (8, 6, 12), darkness)
    return m


def metal_column(c, x, y0, count, size, lock_at=None):
    tile = board_piece("metal", k=sprite_k(c, size))
    lock = board_piece("lock", k=sprite_k(c, size)) if lock_at is not None else None
    for i in range(count):
        if i == lock_at:
            c.sprite(tile, x, y0 + i * size, size)
            c.sprite(lock, x, y0 + i * size, size)
        else:
            c.sprite(tile, x, y0 + i * size, size)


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
    metal = board_piece("metal", k=sprite_k(c, 64))
    for i in range(n_tiles):
        c.sprite(metal, i * 64 - 6, 704, 64)
    metal_column(c, -6, -12, 11, 64, lock_at=7)
    bricks = board_piece("bricks", k=sprite_k(c, 64))
    for i in range(4):
        c.sprite(bricks, W - 58, 448 + i * 64, 64)
    # the mound Tovik stands on
    mound = polygon(bezier((360, 700), (420, 620), (720, 620), (790, 700), 30))
    mm = c.part(mound, dirt_texture(c, rng, 1.1), line=3.0)
    crumbs(c, rng, mm, 120, (380, 630, 780, 700), size=2.0)
    # pieces lying around
    board_sprite(c, "rock", 150, 560, 110)
    board_sprite(c, "bomb", 268, 596, 86)
    board_sprite(c, "key", 800, 612, 74)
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
    dim = ac.multiplied(img, Image.merge("RGB", (g, g, g)))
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
    kab = ImageOps.mirror(board_piece("kabal", k=sprite_k(c, 430)))
    c.sprite(ac.shadow_of(kab, (255, 40, 30), blur=24, opacity=0.55), -50, 160, 430)
    c.sprite(ominous(kab), -50, 160, 430)
    sek = board_piece("sektor", k=sprite_k(c, 470))
    c.sprite(ac.shadow_of(sek, (255, 40, 30), blur=26, opacity=0.55), 706, 352, 470)
    c.sprite(ominous(sek), 706, 352, 470)
    for x, y, r in ((-50 + 69 * 4.3, 160 + 47 * 4.3, 30), (-50 + 53 * 4.3, 160 + 46 * 4.3, 36),
                    (706 + 40 * 4.7, 352 + 45 * 4.7, 40)):
        c.paint(c.radial_mask(x, y, r), (255, 230, 90), 0.6)
    # Raine in the middle, her maw aglow
    c.paint(c.soft(c.mask(ellipse(572, 730, 260, 30)), 14), (0, 0, 0), 0.6)
    rf = raine_figure("menace", k=sprite_k(c, 470))
    c.sprite(ac.shadow_of(rf.layer, (255, 50, 30), blur=30, opacity=0.5), 337, 318, 470)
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


# ---------------------------------------------------------------------------

def build(root):
    images = os.path.join(root, "ui", "images")
    assets = os.path.join(root, "assets")
    os.makedirs(images, exist_ok=True)
    os.makedirs(assets, exist_ok=True)
    written = []

    def out(folder, name):
        path = os.path.join(folder, name)
        written.append(path)
        return path

    # splash screen
    save_jpeg(draw_wallpaper(), out(images, "wallpaper.jpg"))
    save_jpeg(draw_demons(), out(assets, "demonspic1.jpg"))
    # instructions window
    save_jpeg(draw_tovik_grand(), out(images, "tovik_grand.jpg"))
    save_jpeg(draw_raine_grand(), out(images, "raine_grand.jpg"))
    save_jpeg(draw_chat(), out(images, "chat.jpg"))
    save_jpeg(enemy_icon("kabal", (43, 51)), out(images, "kabal.jpg"))
    save_jpeg(enemy_icon("sektor", (44, 49)), out(images, "sektor.jpg"))
    save_light_gif(board_piece("glimra"), (58, 50), out(images, "boule.gif"), fit=(50, 50))
    for name, piece, size in (("terre.jpg", "dirt", (31, 31)), ("brique.jpg", "bricks", (31, 31)),
                              ("metal.jpg", "metal", (29, 28))):
        save_jpeg(light_icon(board_piece(piece), size), out(images, name))
    for name, piece, size in (("roche.gif", "rock", (25, 25)), ("cle.gif", "key", (24, 25)),
                              ("serrure.gif", "lock", (25, 25)), ("bombe.gif", "bomb", (24, 25))):
        save_light_gif(board_piece(piece), size, out(images, name))
    # ending window
    save_jpeg(draw_portrait(), out(images, "portrait.jpg"))
    save_scene_gif(draw_fin(), out(images, "fin.gif"))
    return written


def main(argv):
    if len(argv) > 2 or (len(argv) == 2 and argv[1] in ("-h", "--help")):
        print(__doc__.strip())
        return 0 if len(argv) == 2 else 2
    here = os.path.dirname(os.path.abspath(__file__))
    root = argv[1] if len(argv) == 2 else os.path.normpath(os.path.join(here, "..", ".."))
    for path in build(root):
        print(path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
