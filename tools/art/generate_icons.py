#!/usr/bin/python3
"""Draw the game's launcher icon, from the board's own drawings.

Tovik, open-mouthed and facing right as he digs, comes out of a rounded
square of the dirt he eats, with a ball beside him; the smallest sizes keep
Tovik's head alone, which still reads at 16 pixels.  The drawings are those
of generate_board_art.py, taken before they are flattened over the board
colour, so the icon's edges are truly transparent.

The sizes are the usual ones of the hicolor theme; each is reduced from the
400-pixel drawing with a box filter, and the output is deterministic.

Usage: generate_icons.py [APPLICATION_ID [OUTPUT_DIR]]
       (defaults: org.tovik.Tovik, the repository's data/icons/hicolor)
"""

import os
import sys

from PIL import Image, ImageDraw, ImageOps

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generate_board_art as art  # noqa: E402

SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
SMALL = 32            # this size and below: Tovik's head alone
S = art.S             # the drawing's size (400 px)


def unflattened(draw, *args):
    """A board drawing as an RGBA layer, before it is matted on the board."""
    finish = art.finish
    art.finish = lambda layer, bg=art.BG: layer
    try:
        return draw(*args)
    finally:
        art.finish = finish


def rounded_mask(size, inset, radius):
    m = Image.new("L", (size, size), 0)
    ImageDraw.Draw(m).rounded_rectangle((inset, inset, size - 1 - inset, size - 1 - inset),
                                        radius=radius, fill=255)
    return m


def big_icon(tovik, dirt, ball):
    icon = Image.new("RGBA", (S, S), (0, 0, 0, 0))
    inset, radius = 14, 70
    # the dirt square, a little darker than on the board so Tovik stands out
    ground = dirt.convert("RGB").point(lambda v: int(v * 0.78))
    tile = Image.new("RGBA", (S, S), art.INK + (255,))
    tile.paste(ground.resize((S - 2 * inset, S - 2 * inset), Image.Resampling.LANCZOS),
               (inset, inset))
    icon.paste(tile, (0, 0), rounded_mask(S, inset, radius))
    # its dark rim, drawn as a ring
    ring = Image.new("L", (S, S), 0)
    ImageDraw.Draw(ring).rounded_rectangle((inset, inset, S - 1 - inset, S - 1 - inset),
                                           radius=radius, outline=255, width=12)
    icon.paste(Image.new("RGBA", (S, S), art.INK + (255,)), (0, 0), ring)
    # the ball, low on the right, then Tovik over it
    b = ball.resize((170, 170), Image.Resampling.LANCZOS)
    icon.alpha_composite(b, (S - 170 - 8, S - 170 - 8))
    t = tovik.resize((330, 330), Image.Resampling.LANCZOS)
    icon.alpha_composite(t, (8, 4))
    return icon


def build(app_id, out_dir):
    tovik = ImageOps.mirror(unflattened(art.draw_tovik, True))
    dirt = unflattened(art.draw_dirt)
    ball = unflattened(art.draw_glimra)
    big = big_icon(tovik, dirt, ball)
    written = []
    for size in SIZES:
        source = tovik if size <= SMALL else big
        pic = source.resize((size, size), Image.Resampling.BOX)
        folder = os.path.join(out_dir, f"{size}x{size}", "apps")
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, app_id + ".png")
        pic.save(path, optimize=True)
        written.append(path)
    return written


def main(argv):
    if len(argv) > 3 or (len(argv) >= 2 and argv[1] in ("-h", "--help")):
        print(__doc__.strip())
        return 0 if len(argv) == 2 else 2
    here = os.path.dirname(os.path.abspath(__file__))
    app_id = argv[1] if len(argv) >= 2 else "org.tovik.Tovik"
    default = os.path.normpath(os.path.join(here, "..", "..", "data", "icons", "hicolor"))
    out_dir = argv[2] if len(argv) == 3 else default
    for path in build(app_id, out_dir):
        print(path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
