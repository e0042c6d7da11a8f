"""The one drawing layer of the art generators: shapes, masks and a Canvas.

The look of every picture comes from here: bold ink outlines painted as a
grown mask under each fill, round shading, glints.  A canvas of w x h
"units" is drawn on w*k x h*k pixels and reduced with a box filter at the
end, which gives clean anti-aliasing; the board pictures are 100 x 100
units, so the board's pieces can be drawn again at any size for the other
windows and the icons, with exactly the same look.

A shape is a function shape(mask, grow, k) that paints 255 into an "L"
mask at scale k, grown by `grow` pixels: an outline is the grown shape in
ink under the shape itself.  Gradients are computed with ImageMath on float
images, so large canvases stay quick.  Nothing here draws at random: callers
pass seeded generators, so every picture regenerates byte for byte.
"""

import math
import struct

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageMath, ImageOps

from palette import BOARD, INK

LINE = 2.5      # the outline's width, in units


# ---------------------------------------------------------------------------
# Points.
# ---------------------------------------------------------------------------

def bezier(p0, p1, p2, p3, n=32):
    """Points of a cubic Bezier curve."""
    pts = []
    for i in range(n + 1):
        t = i / n
        a = (1 - t) ** 3
        b = 3 * (1 - t) ** 2 * t
        c = 3 * (1 - t) * t ** 2
        d = t ** 3
        pts.append((a * p0[0] + b * p1[0] + c * p2[0] + d * p3[0],
                    a * p0[1] + b * p1[1] + c * p2[1] + d * p3[1]))
    return pts


def wander(rng, x, y, steps, step, turn):
    """A wavy line from (x, y), like a root or a vein: it sets off in a random
    direction and turns at most `turn` radians at each of its `steps` steps.
    Returns its points and its last direction."""
    ang = rng.uniform(0, 2 * math.pi)
    pts = [(x, y)]
    for _ in range(steps):
        ang += rng.uniform(-turn, turn)
        x += step * math.cos(ang)
        y += step * math.sin(ang)
        pts.append((x, y))
    return pts, ang


def ellipse_points(cx, cy, rx, ry, angle=0.0, n=64):
    ca, sa = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    pts = []
    for i in range(n):
        t = 2 * math.pi * i / n
        x, y = rx * math.cos(t), ry * math.sin(t)
        pts.append((cx + x * ca - y * sa, cy + x * sa + y * ca))
    return pts


def star_points(cx, cy, r_out, r_in, n, rot=-90.0):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + 180.0 * i / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def taper_points(centre, w0, w1=0.0):
    """Outline of a stroke along `centre` whose width goes from w0 to w1."""
    left, right = [], []
    n = len(centre)
    for i, (x, y) in enumerate(centre):
        xa, ya = centre[max(i - 1, 0)]
        xb, yb = centre[min(i + 1, n - 1)]
        dx, dy = xb - xa, yb - ya
        ln = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / ln, dx / ln
        w = (w0 + (w1 - w0) * i / (n - 1)) / 2
        left.append((x + nx * w, y + ny * w))
        right.append((x - nx * w, y - ny * w))
    return left + right[::-1]


# ---------------------------------------------------------------------------
# Shapes.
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
    """Shape a with hole b; the hole shrinks as a grows, so outlines ring it."""
    def paint(m, g, k):
        a(m, g, k)
        hole = Image.new("L", m.size, 0)
        b(hole, -g, k)
        m.paste(0, (0, 0), hole)
    return paint


def from_mask(src):
    """A shape made from a ready mask of the canvas size (grown by blurring)."""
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


# ---------------------------------------------------------------------------
# Masks and colours.
# ---------------------------------------------------------------------------

def clip(m, c):
    """Mask m kept only where mask c is."""
    return ImageChops.multiply(m, c)


def add(*masks):
    """The union of masks."""
    out = masks[0]
    for m in masks[1:]:
        out = ImageChops.lighter(out, m)
    return out


def sub(a, b):
    """Mask a with mask b cut out."""
    return ImageChops.subtract(a, b)


def scaled(m, f):
    return m.point(lambda v: int(v * f + 0.5))


def colorize(l_img, stops):
    """Map an "L" image (0..255) through colour stops [(t, (r, g, b)), ...]."""
    luts = ([], [], [])
    for v in range(256):
        t = v / 255
        for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
            if t <= t1:
                f = 0.0 if t1 == t0 else max(0.0, (t - t0) / (t1 - t0))
                col = [c0[i] + (c1[i] - c0[i]) * f for i in range(3)]
                break
        else:
            col = stops[-1][1]
        for i in range(3):
            luts[i].append(int(round(col[i])))
    return Image.merge("RGB", [l_img.point(lut) for lut in luts])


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


def matted(layer, bg):
    """An RGBA drawing flattened over a plain colour, as RGB."""
    base = Image.new("RGBA", layer.size, tuple(bg) + (255,))
    base.alpha_composite(layer)
    return base.convert("RGB")


# ---------------------------------------------------------------------------
# The canvas.
# ---------------------------------------------------------------------------

class Shading:
    """A gradient coloured by stops, worked out only over the box a paint
    covers: most shapes are small on a large canvas, and each pixel comes
    out the same as over the whole canvas."""

    def __init__(self, canvas, expr, stops, **env):
        self.canvas, self.expr, self.stops, self.env = canvas, expr, stops, env

    def crop(self, box):
        return colorize(self.canvas.field(self.expr, box, **self.env), self.stops)


class Canvas:
    """An RGBA layer of w x h units drawn at k pixels per unit."""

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

    # -- fields and colour sources ------------------------------------------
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

    def field(self, expr, box=None, **env):
        """An "L" image from a float expression of x and y (0 -> 0, 1 -> 255),
        over the whole canvas or over `box` (pixels) alone."""
        x, y = self._coords()
        if box is not None:
            x, y = x.crop(box), y.crop(box)
        return ImageMath.eval("convert(min(max(%s, 0.0), 1.0) * 255.0 + 0.5, 'L')" % expr,
                              x=x, y=y, **env)

    def linear(self, x0, y0, x1, y1, stops):
        dx, dy = x1 - x0, y1 - y0
        return Shading(self, "((x - x0) * dx + (y - y0) * dy) / l2", stops,
                       x0=float(x0), y0=float(y0), dx=float(dx), dy=float(dy),
                       l2=float(dx * dx + dy * dy))

    def sphere(self, cx, cy, r, stops, light=(-0.45, -0.5), ry=None):
        """Round shading: stops[0] at the light spot, stops[-1] at the far rim."""
        ry = r if ry is None else ry
        lx, ly = cx + light[0] * r, cy + light[1] * ry
        span = 1.0 + math.hypot(*light)
        return Shading(self, "(((x - lx) / rx) ** 2 + ((y - ly) / ry) ** 2) ** 0.5", stops,
                       lx=float(lx), ly=float(ly), rx=float(r * span), ry=float(ry * span))

    def radial(self, cx, cy, rx, stops, ry=None):
        ry = rx if ry is None else ry
        return Shading(self, "(((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2) ** 0.5", stops,
                       cx=float(cx), cy=float(cy), rx=float(rx), ry=float(ry))

    def radial_mask(self, cx, cy, rx, ry=None, inner=0.0):
        """255 inside `inner`, falling to 0 at the ellipse rx, ry."""
        ry = rx if ry is None else ry
        return self.field("1.0 - ((((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2) ** 0.5 - i)"
                          " / (1.0 - i)",
                          cx=float(cx), cy=float(cy), rx=float(rx), ry=float(ry), i=float(inner))

    def ramp(self, x0, y0, x1, y1):
        """A linear 0..255 mask from (x0, y0) to (x1, y1)."""
        dx, dy = x1 - x0, y1 - y0
        return self.field("((x - x0) * dx + (y - y0) * dy) / l2", x0=float(x0), y0=float(y0),
                          dx=float(dx), dy=float(dy), l2=float(dx * dx + dy * dy))

    def noise(self, rng, cells_x, cells_y=None, tileable=False):
        """A smooth random field (an "L" image of the canvas size).

        A tileable field wraps round at the edges, so a board tile matches
        its neighbours.
        """
        cy = cells_x if cells_y is None else cells_y
        small = Image.frombytes("L", (cells_x, cy), rng.randbytes(cells_x * cy))
        if not tileable:
            return small.resize((self.W, self.H), Image.Resampling.BICUBIC)
        big = Image.new("L", (cells_x * 3, cy * 3))
        for i in range(3):
            for j in range(3):
                big.paste(small, (i * cells_x, j * cy))
        big = big.resize((self.W * 3, self.H * 3), Image.Resampling.BICUBIC)
        return big.crop((self.W, self.H, 2 * self.W, 2 * self.H))

    # -- painting -----------------------------------------------------------
    def paint(self, m, src, opacity=1.0):
        """Lay a colour, an RGB image or a Shading over the canvas through mask m."""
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
        """An outlined shape: ink first (grown), then the fill; returns its mask."""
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

    # -- moving the whole drawing -------------------------------------------
    def rotate(self, angle):
        """Turn the drawing about the canvas centre, counter-clockwise in degrees."""
        self.layer = self.layer.rotate(angle, resample=Image.Resampling.BICUBIC,
                                       center=(self.W / 2, self.H / 2))

    def shift(self, dx, dy):
        moved = Image.new("RGBA", self.layer.size, (0, 0, 0, 0))
        moved.alpha_composite(self.layer, (int(round(dx * self.k)), int(round(dy * self.k))))
        self.layer = moved

    def mirrored(self):
        """A copy of the canvas facing the other way."""
        other = Canvas(self.w, self.h, self.k)
        other.layer = ImageOps.mirror(self.layer)
        return other

    # -- results ------------------------------------------------------------
    def _size(self, size):
        return size or (int(round(self.w)), int(round(self.h)))

    def flat(self, size=None, bg=BOARD):
        """The drawing over a plain colour, reduced to `size` (default w x h)."""
        return matted(self.layer, bg).resize(self._size(size), Image.Resampling.BOX)

    def coverage(self, size=None):
        """How much of each reduced pixel the drawing covers (0 = bare)."""
        return self.layer.getchannel("A").resize(self._size(size), Image.Resampling.BOX)
