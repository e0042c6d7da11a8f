#!/usr/bin/python3
"""Draw the pictures of the game's other windows, procedurally, with Pillow.

The board pictures come from generate_board_art.py; this script draws the
rest, in the same cartoon style and with the same Canvas, one module per
window:

* splash.py, the splash screen: ui/images/wallpaper.jpg, then
  assets/demonspic1.jpg;
* instructions.py, the instructions window: the characters large
  (tovik_grand.jpg, raine_grand.jpg), a startled cat (chat.jpg), the
  enemies (kabal.jpg, sektor.jpg), the ball (boule.gif) and the pieces
  (terre.jpg, brique.jpg, metal.jpg, roche.gif, cle.gif, serrure.gif,
  bombe.gif), which are the board's own drawings reduced and matted on the
  window's light grey;
* ending.py, the ending window: Tovik in sunglasses (portrait.jpg) and Raine
  bursting (fin.gif).

Every random choice comes from a seeded random.Random, so running the
script again rewrites identical files (with the same Pillow build).

Usage: generate_screen_art.py [REPOSITORY_ROOT]
       (default: the repository holding this script)
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import ending  # noqa: E402
import instructions  # noqa: E402
import output  # noqa: E402
import splash  # noqa: E402

WINDOWS = (splash, instructions, ending)


def build(root):
    written = []
    for window in WINDOWS:
        written += window.write(root)
    return written


if __name__ == "__main__":
    sys.exit(output.run(sys.argv, __doc__, build, "."))
