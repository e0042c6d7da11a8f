"""Drawing helpers for the screen pictures: a supersampled canvas of any size.

This is the board generator's way of drawing (generate_board_art.py: bold
ink outlines painted as a grown mask under each fill, round shading,
glints), carried over to canvases that are not 100 x 100 and drawn at any
supersampling factor.  Coordinates are given in "units"; a canvas of
w x h units is drawn on w*k x h*k pixels and reduced at the end.

Gradients are computed with ImageMath on float images, so large canvases
stay quick; nothing here draws at random, callers pass seeded generators.

The module also lends the board's own drawing functions a bigger canvas
(`board_layer`), so the pieces and heads of the board can be reused at
any size with exactly the same look.
"""

import contextlib
import math
import struct

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageMath

import generate_board_art as gba

INK = gba.INK
LINE = gba.LINE
BOARD = gba.BG
WINDOW = (0xF0, 0xF0, 0xF0)     # the light grey of the game's other windows

bezier = gba.bezier
ellipse_points = gba.ellipse_points
star_points = gba.star_points
taper_points = gba.taper_points
colorize = gba.colorize


# ---------------------------------------------------------------------------
# Shapes: functions shape(mask, grow_px, k) painting 255 into an "L" mask.
# ---------------------------------------------------------------------------

def ellipse(cx, cy, rx, ry=None):
    ry = rx if ry is None else ry

    def paint(m, g, k):
        box = [(cx - rx) * k - g, (cy - ry) * k - g, (cx + rx) * k + g, (cy + ry) * k + g]
        if box[2] > box[0] and box[3] > box[1]:
            ImageDraw.Draw(m).ellipse(box, fill=255)
    return paint


def rrect(x0, y0, x1, y1, r=0.0):
    def paint(m, g, k):
        box = [x0 * k - g, y0 * k - g, x1 * k + g, y1 * k + g]
        if box[2] > box[0] and box[3] > box[1]:
            rad = max(r * k + g, 0)
            rad = min(rad, (box[2] - box[0]) / 2, (box[3] - box[1]) / 2)
            ImageDraw.Draw(m).rounded_rectangle(box, radius=rad, fill=255)
    return paint


def polygon(pts):
    def paint(m, g, k):
        pp = [(x * k, y * k) for x, y in pts]
        d = ImageDraw.Draw(m)
        d.polygon(pp, fill=255)
        if g > 0:
            for a, b in zip(pp, pp[1:] + pp[:1]):
                d.line([a, b], fill=255, width=int(round(2 * g)))
            for x, y in pp:
                d.ellipse([x - g, y - g, x + g, y + g], fill=255)
    return paint


def oval(cx, cy, rx, ry, angle=0.0, n=64):
    """A tilted ellipse."""
    return polygon(ellipse_points(cx, cy, rx, ry, angle, n))


def stroke(pts, width):
    """A polyline with round joints and ends, `width` units wide."""
    def paint(m, g, k):
        pp = [(x * k, y * k) for x, y in pts]
        w = width * k + 2 * g
        if w <= 0:
            return
        r = w / 2
        d = ImageDraw.Draw(m)
        d.line(pp, fill=255, width=max(1, int(round(w))), joint="curve")
        for x, y in pp:
            d.ellipse([x - r, y - r, x + r, y + r], fill=255)
    return paint


def tapered(pts, w0, w1=0.0):
    """A stroke along pts whose width goes from w0 to w1."""
    return polygon(taper_points(pts, w0, w1))


def union(*shapes):
    def paint(m, g, k):
        for s in shapes:
            s(m, g, k)
    return paint


def minus(a, b):
    """Shape a with hole b."""
    def paint(m, g, k):
        a(m, g, k)
        hole = Image.new("L", m.size, 0)
        b(hole, -g, k)
        m.paste(0, (0, 0), hole)
    return paint


def from_mask(src):
    """A shape made from a ready mask of the canvas size."""
    def paint(m, g, k):
        if g > 0:
            grown = src.filter(ImageFilter.GaussianBlur(g / 1.5)).point(
                lambda v: 255 if v > 16 else 0)
            grown = ImageChops.lighter(grown, src)
        elif g < 0:
            grown = src.filter(ImageFilter.GaussianBlur(-g / 1.5)).point(
                lambda v: 255 if v > 239 else 0)
        else:
            grown = src
        m.paste(255, (0, 0), grown)
    return paint


def clip(m, c):
    return ImageChops.multiply(m, c)


def add(*masks):
    out = masks[0]
    for m in masks[1:]:
        out = ImageChops.lighter(out, m)
    return out


def sub(a, b):
    return ImageChops.subtract(a, b)


def scaled(m, f):
    return m.point(lambda v: int(v * f + 0.5))


def mix(c0, c1, t):
    return tuple(int(round(a + (b - a) * t)) for a, b in zip(c0, c1))


def shade(c, f):
    return tuple(max(0, min(255, int(round(v * f)))) for v in c)


# ---------------------------------------------------------------------------
# The canvas.
# ---------------------------------------------------------------------------

class Canvas:
    def __init__(self, w, h, k=4, color=None):
        self.w, self.h, self.k = w, h, k
        self.W, self.H = int(round(w * k)), int(round(h * k))
        if color is None:
            self.layer = Image.new("RGBA", (self.W, self.H), (0, 0, 0, 0))
        else:
            self.layer = Image.new("RGBA", (self.W, self.H), tuple(color) + (255,))
        self._x = self._y = None

    # -- masks --------------------------------------------------------------
    def blank(self, v=0):
        return Image.new("L", (self.W, self.H), v)

    def mask(self, shape, grow=0.0):
        m = self.blank()
        shape(m, grow * self.k, self.k)
        return m

    def soft(self, m, radius):
        if radius <= 0:
            return m
        return m.filter(ImageFilter.GaussianBlur(radius * self.k))

    def smooth(self, m, radius):
        """Round the corners of a mask (blur, then threshold)."""
        return self.soft(m, radius).point(lambda v: 255 if v >= 128 else 0)

    # -- fields and colour sources ---------------------------------------------
    def _coords(self):
        if self._x is None:
            k = self.k
            row = struct.pack("=%df" % self.W, *[(i + 0.5) / k for i in range(self.W)])
            col = struct.pack("=%df" % self.H, *[(j + 0.5) / k for j in range(self.H)])
            self._x = Image.frombytes("F", (self.W, 1), row).resize(
                (self.W, self.H), Image.Resampling.NEAREST)
            self._y = Image.frombytes("F", (1, self.H), col).resize(
                (self.W, self.H), Image.Resampling.NEAREST)
        return self._x, self._y

    def field(self, expr, **env):
        """An "L" image from a float expression of x and y (0 -> 0, 1 -> 255)."""
        x, y = self._coords()
        return ImageMath.eval("convert(min(max(%s, 0.0), 1.0) * 255.0 + 0.5, 'L')" % expr,
                              x=x, y=y, **env)

    def linear(self, x0, y0, x1, y1, stops):
        dx, dy = x1 - x0, y1 - y0
        ln2 = float(dx * dx + dy * dy)
        f = self.field("((x - x0) * dx + (y - y0) * dy) / l2",
                       x0=float(x0), y0=float(y0), dx=float(dx), dy=float(dy), l2=ln2)
        return colorize(f, stops)

    def sphere(self, cx, cy, r, stops, light=(-0.45, -0.5), ry=None):
        """Round shading: stops[0] at the light spot, stops[-1] at the far rim."""
        ry = r if ry is None else ry
        lx, ly = cx + light[0] * r, cy + light[1] * ry
        span = 1.0 + math.hypot(*light)
        f = self.field("(((x - lx) / rx) ** 2 + ((y - ly) / ry) ** 2) ** 0.5",
                       lx=float(lx), ly=float(ly), rx=float(r * span), ry=float(ry * span))
        return colorize(f, stops)

    def radial(self, cx, cy, rx, stops, ry=None):
        ry = rx if ry is None else ry
        f = self.field("(((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2) ** 0.5",
                       cx=float(cx), cy=float(cy), rx=float(rx), ry=float(ry))
        return colorize(f, stops)

    def radial_mask(self, cx, cy, rx, ry=None, inner=0.0):
        """255 inside `inner`, falling to 0 at the ellipse rx, ry."""
        ry = rx if ry is None else ry
        f = self.field("1.0 - ((((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2) ** 0.5 - i)"
                       " / (1.0 - i)",
                       cx=float(cx), cy=float(cy), rx=float(rx), ry=float(ry), i=float(inner))
        return f

    def ramp(self, x0, y0, x1, y1):
        """A linear 0..255 mask from (x0, y0) to (x1, y1)."""
        dx, dy = x1 - x0, y1 - y0
        return self.field("((x - x0) * dx + (y - y0) * dy) / l2", x0=float(x0), y0=float(y0),
                          dx=float(dx), dy=float(dy), l2=float(dx * dx + dy * dy))

    def noise(self, rng, cells_x, cells_y=None):
        """Smooth random field (an "L" image of the canvas size)."""
        cy = cells_x if cells_y is None else cells_y
        small = Image.frombytes("L", (cells_x, cy), rng.randbytes(cells_x * cy))
        return small.resize((self.W, self.H), Image.Resampling.BICUBIC)

    # -- painting -------------------------------------------------------------------
    def paint(self, m, src, opacity=1.0):
        box = m.getbbox()
        if box is None:
            return
        mm = m.crop(box)
        if opacity < 1.0:
            mm = scaled(mm, opacity)
        if isinstance(src, tuple):
            top = Image.new("RGB", mm.size, tuple(src[:3]))
        else:
            top = src.crop(box).convert("RGB")
        top.putalpha(mm)
        self.layer.alpha_composite(top, box[:2])

    def part(self, shape, src, line=LINE, ink=INK, clip_to=None):
        """An outlined shape: ink first (grown), then the fill."""
        if line:
            m = self.mask(shape, line)
            if clip_to is not None:
                m = clip(m, clip_to)
            self.paint(m, ink)
        m = self.mask(shape)
        if clip_to is not None:
            m = clip(m, clip_to)
        self.paint(m, src)
        return m

    def line(self, pts, width, color=INK, opacity=1.0, clip_to=None):
        m = self.mask(stroke(pts, width))
        if clip_to is not None:
            m = clip(m, clip_to)
        self.paint(m, color, opacity)

    def glint(self, cx, cy, rx, ry, angle=0.0, opacity=0.9, blur=0.6, color=(255, 255, 255),
              clip_to=None):
        m = self.soft(self.mask(oval(cx, cy, rx, ry, angle)), blur)
        if clip_to is not None:
            m = clip(m, clip_to)
        self.paint(m, color, opacity)

    def glow(self, cx, cy, r, color, opacity=0.6, blur=None, ry=None):
        blur = r * 0.4 if blur is None else blur
        self.paint(self.soft(self.mask(ellipse(cx, cy, r, ry)), blur), color, opacity)

    def sparkle(self, cx, cy, r, color=(255, 255, 255), line_w=1.2, rot=-90.0):
        self.part(polygon(star_points(cx, cy, r, r * 0.28, 4, rot)), color, line=line_w)

    def fill(self, src, opacity=1.0):
        self.paint(self.blank(255), src, opacity)

    def sprite(self, img, x, y, w, h=None, opacity=1.0):
        """Lay an RGBA picture over the canvas, top-left at (x, y), w units wide."""
        if h is None:
            h = w * img.height / img.width
        size = (max(1, int(round(w * self.k))), max(1, int(round(h * self.k))))
        if size != img.size:
            img = img.convert("RGBa").resize(size, Image.Resampling.LANCZOS).convert("RGBA")
        if opacity < 1.0:
            img = img.copy()
            img.putalpha(scaled(img.getchannel("A"), opacity))
        top = Image.new("RGBA", self.layer.size, (0, 0, 0, 0))
        top.paste(img, (int(round(x * self.k)), int(round(y * self.k))))
        self.layer.alpha_composite(top)

    # -- results --------------------------------------------------------------------
    def image(self, size=None):
        """The drawing as an RGBA picture reduced to `size` (default w x h)."""
        size = size or (int(round(self.w)), int(round(self.h)))
        return self.layer.convert("RGBa").resize(size, Image.Resampling.BOX).convert("RGBA")

    def flat(self, size=None, bg=BOARD):
        base = Image.new("RGBA", self.layer.size, tuple(bg) + (255,))
        base.alpha_composite(self.layer)
        size = size or (int(round(self.w)), int(round(self.h)))
        return base.convert("RGB").resize(size, Image.Resampling.BOX)


def shadow_of(img, color=(0, 0, 0), blur=0.0, opacity=1.0):
    """The silhouette of an RGBA picture in one colour."""
    a = img.getchannel("A")
    if blur:
        a = a.filter(ImageFilter.GaussianBlur(blur))
    if opacity < 1.0:
        a = scaled(a, opacity)
    out = Image.new("RGBA", img.size, tuple(color) + (0,))
    out.putalpha(a)
    return out


def multiplied(img, m_rgb):
    """Multiply an RGBA picture's colours by an RGB image of the same size."""
    rgb = ImageChops.multiply(img.convert("RGB"), m_rgb)
    rgb.putalpha(img.getchannel("A"))
    return rgb


# ---------------------------------------------------------------------------
# The board's drawings on a bigger canvas.
# ---------------------------------------------------------------------------

@contextlib.contextmanager
def board_scale(k):
    """Let generate_board_art draw on a 100*k canvas and hand back its layer."""
    saved = (gba.K, gba.S, gba.finish, gba.sphere, gba.linear)
    helper = Canvas(gba.TILE, gba.TILE, k)
    gba.K, gba.S = k, gba.TILE * k
    gba.finish = lambda layer, bg=gba.BG: layer
    gba.sphere = helper.sphere
    gba.linear = helper.linear
    try:
        yield
    finally:
        gba.K, gba.S, gba.finish, gba.sphere, gba.linear = saved


def board_layer(name, *args, k=4):
    """The RGBA drawing of one board picture (draw_<name>) at 100*k pixels."""
    with board_scale(k):
        return getattr(gba, "draw_" + name)(*args)
