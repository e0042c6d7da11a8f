#!/usr/bin/python3
"""Draw the board pictures of the game, procedurally, with Pillow only.

Every picture is 100 x 100 pixels, drawn at 4x size (board.py) and reduced
with a box filter:

* opaque tiles as JPEG,
* sprites as palette GIFs whose (nearly) pure board-coloured pixels are
  made transparent, so their anti-aliased edges blend into the dark board.

The drawing is deterministic: running the script again rewrites
byte-identical files (with the same Pillow build).

Usage: generate_board_art.py [OUTPUT_DIR]
       (default OUTPUT_DIR: the repository's assets/ folder)
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from PIL import Image, ImageChops  # noqa: E402

import board  # noqa: E402
import output  # noqa: E402
from output import BOARD_JPEG, save_gif, save_jpeg  # noqa: E402
from palette import BOARD  # noqa: E402

# The nineteen pictures in the game's order: file name, drawing, its
# arguments, and whether it is the drawing turned to face right.
PICTURES = [
    ("metal2.JPG", board.draw_metal, (), False),
    ("brique2.JPG", board.draw_bricks, (), False),
    ("junk2.JPG", board.draw_dirt, (), False),
    ("blood.JPG", board.draw_blood, (), False),
    ("raine.JPG", board.draw_raine, (), False),
    ("tovikCloseL.gif", board.draw_tovik, (False,), False),
    ("tovikCloseR.gif", board.draw_tovik, (False,), True),
    ("tovikOpenL.gif", board.draw_tovik, (True,), False),
    ("tovikOpenR.gif", board.draw_tovik, (True,), True),
    ("key.gif", board.draw_key, (), False),
    ("lock.gif", board.draw_lock, (), False),
    ("rock.gif", board.draw_rock, (), False),
    ("glimra.GIF", board.draw_glimra, (), False),
    ("bomb.gif", board.draw_bomb, (), False),
    ("rainexplode.GIF", board.draw_rainexplode, (), False),
    ("kabalhead-L.gif", board.draw_kabal, (), False),
    ("kabalhead-R.gif", board.draw_kabal, (), True),
    ("sektorhead-L.gif", board.draw_sektor, (), False),
    ("sektorhead-R.gif", board.draw_sektor, (), True),
]
# Raine's burst takes the place of her opaque tile, so it stays opaque too.
OPAQUE_GIFS = {"rainexplode.GIF"}
NEAR_BOARD = 8      # the largest channel difference still counted as bare board


def bare_board(rgb, coverage):
    """255 where a pixel is (nearly) the pure board colour and the drawing
    covers less than half of it: those pixels become transparent."""
    diff = ImageChops.difference(rgb, Image.new("RGB", rgb.size, BOARD))
    r, g, b = diff.split()
    worst = ImageChops.lighter(ImageChops.lighter(r, g), b)
    near = worst.point(lambda v: 255 if v <= NEAR_BOARD else 0)
    bare = coverage.point(lambda v: 255 if v < 128 else 0)
    return ImageChops.multiply(near, bare)


def save(c, path):
    name = os.path.basename(path)
    rgb = c.flat()
    if name.lower().endswith(".jpg"):
        save_jpeg(rgb, path, BOARD_JPEG)
    elif name in OPAQUE_GIFS:
        save_gif(rgb, path)
    else:
        save_gif(rgb, path, clear=bare_board(rgb, c.coverage()), matte=BOARD)


def build(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    drawn = {}
    written = []
    for name, draw, args, facing_right in PICTURES:
        if (draw, args) not in drawn:
            drawn[draw, args] = draw(*args)
        c = drawn[draw, args]
        path = os.path.join(out_dir, name)
        save(c.mirrored() if facing_right else c, path)
        written.append(path)
    return written


if __name__ == "__main__":
    sys.exit(output.run(sys.argv, __doc__, build, "assets"))
