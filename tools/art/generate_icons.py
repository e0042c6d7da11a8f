#!/usr/bin/python3
"""Draw the launcher icons of the game and of its level editor, from the
board's own drawings.

Tovik, open-mouthed and facing right as he digs, comes out of a rounded
square of the dirt he eats, with a ball beside him; the smallest sizes keep
Tovik's head alone, which still reads at 16 pixels.  The pieces are those of
board.py, drawn here at a larger scale than on the board and left
transparent around them.

The sizes are the usual ones of the hicolor theme; each is reduced from one
800-pixel drawing with a box filter, and the output is deterministic.

Usage: generate_icons.py [OUTPUT_DIR]
       (default OUTPUT_DIR: the repository's data/icons/hicolor)
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from PIL import Image, ImageDraw  # noqa: E402

import board  # noqa: E402
import output  # noqa: E402
from canvas import Canvas  # noqa: E402
from output import save_png  # noqa: E402
from palette import INK  # noqa: E402

# The game's application id names the icon (CMakeLists.txt, data/).
APP_ID = "org.tovik.Tovik"
EDITOR_ID = APP_ID + ".Editeur"  # tovik-editeur, the level editor
SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
SMALL = 32          # this size and below: Tovik's head alone
K = 8               # pixels per unit: the icon is 100 units, drawn at 800 px


def rounded(c, inset, radius, outline=0):
    """A mask of the rounded square, or of its rim `outline` units wide."""
    m = c.blank()
    box = (inset * K, inset * K, c.W - 1 - inset * K, c.H - 1 - inset * K)
    if outline:
        ImageDraw.Draw(m).rounded_rectangle(box, radius=radius * K, outline=255,
                                            width=int(outline * K))
    else:
        ImageDraw.Draw(m).rounded_rectangle(box, radius=radius * K, fill=255)
    return m


def big_icon(tovik):
    c = Canvas(100, 100, K)
    inset, radius = 3.5, 17.5
    # the dirt, a little darker than on the board so that Tovik stands out
    dirt = board.draw_dirt(k=K).layer.convert("RGB").point(lambda v: int(v * 0.78))
    c.paint(rounded(c, inset, radius), dirt)
    c.paint(rounded(c, inset, radius, outline=3), INK)
    # the ball low on the right, then Tovik over it
    c.sprite(board.draw_glimra(k=K).layer, 55, 55, 40)
    c.sprite(tovik, 2, 1, 82.5)
    return c.layer


def editor_icon():
    """The level editor's launcher: four cells of the board, as a designer
    paints them, in the same rounded square, a ball laid over them."""
    c = Canvas(100, 100, K)
    inset, radius = 3.5, 17.5
    cells = Canvas(100, 100, K)
    for draw, x, y in ((board.draw_metal, 0, 0), (board.draw_dirt, 50, 0),
                       (board.draw_bricks, 0, 50), (board.draw_raine, 50, 50)):
        cells.sprite(draw(k=K).layer, x, y, 50)
    c.paint(rounded(c, inset, radius), cells.layer.convert("RGB"))
    c.paint(rounded(c, inset, radius, outline=3), INK)
    c.sprite(board.draw_glimra(k=K).layer, 27.5, 27.5, 45)
    return c.layer


def build(out_dir):
    tovik = board.draw_tovik(True, k=K).mirrored().layer
    big = big_icon(tovik)
    editor = editor_icon()
    written = []
    for size in SIZES:
        source = tovik if size <= SMALL else big
        for app_id, picture in ((APP_ID, source), (EDITOR_ID, editor)):
            folder = os.path.join(out_dir, "%dx%d" % (size, size), "apps")
            os.makedirs(folder, exist_ok=True)
            path = os.path.join(folder, app_id + ".png")
            save_png(picture.resize((size, size), Image.Resampling.BOX), path)
            written.append(path)
    return written


if __name__ == "__main__":
    sys.exit(output.run(sys.argv, __doc__, build, "data/icons/hicolor"))
