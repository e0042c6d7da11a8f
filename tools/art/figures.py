"""The characters as the other windows show them, larger than on the board:
Tovik seen from the front with a small body, in several faces and poses,
and Raine, hungry or menacing."""

import math
import random

from board import ground_mound
from canvas import (Canvas, add, bezier, clip, ellipse, from_mask, oval, polygon, rrect, stroke,
                    union)
from palette import (BOOT, EYE_SHADE, EYE_WHITE, GOLD, INK, MOUTH, OVERALL, SKIN_RAINE,
                     SKIN_TOVIK, WHITE)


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
