#!/usr/bin/python3
"""Lay the board pictures out on one PNG to review them by eye.

Each picture is shown over the board colour at 100 x 100 and at 50 x 50,
with its file name underneath; below them, a small made-up board drawn
with 50 x 50 cells shows how the pieces read next to each other.

Usage: contact_sheet.py OUTPUT.png [ASSETS_DIR]
"""

import os
import sys

from PIL import Image, ImageDraw

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from generate_board_art import PICTURES  # noqa: E402
from palette import BOARD  # noqa: E402

NAMES = [name for name, *_ in PICTURES]

LEGEND = {
    "M": "metal2.JPG", "B": "brique2.JPG", "J": "junk2.JPG", "X": "blood.JPG",
    "W": "raine.JPG", "E": "rainexplode.GIF", "T": "tovikCloseR.gif", "t": "tovikOpenL.gif",
    "K": "key.gif", "L": "lock.gif", "R": "rock.gif", "G": "glimra.GIF", "O": "bomb.gif",
    "k": "kabalhead-L.gif", "s": "sektorhead-R.gif",
}
SCENE = [
    "MMMMMMMMMMMMMMMMM",
    "MJJJ RG JJB k JGM",
    "MJT  JJ sBB  tJEM",
    "MJJ OJRJJJJ XJJWM",
    "MBBBLBBJGK RJJJJM",
    "MMMMMMMMMMMMMMMMM",
]


def load_rgba(path):
    im = Image.open(path)
    return im.convert("RGBA")


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__.strip())
        return 2
    here = os.path.dirname(os.path.abspath(__file__))
    assets = argv[2] if len(argv) == 3 else os.path.join(here, "..", "..", "assets")
    cols = 5
    cell_w, cell_h = 170, 130
    rows = (len(NAMES) + cols - 1) // cols
    board_h = len(SCENE) * 50 + 20
    width = max(cols * cell_w, max(len(r) for r in SCENE) * 50 + 20)
    sheet = Image.new("RGB", (width, rows * cell_h + board_h), BOARD)
    d = ImageDraw.Draw(sheet)
    for i, name in enumerate(NAMES):
        x, y = (i % cols) * cell_w, (i // cols) * cell_h
        im = load_rgba(os.path.join(assets, name))
        big = Image.new("RGBA", (100, 100), BOARD + (255,))
        big.alpha_composite(im)
        small = big.resize((50, 50), Image.Resampling.LANCZOS)
        sheet.paste(big.convert("RGB"), (x + 6, y + 6))
        sheet.paste(small.convert("RGB"), (x + 112, y + 56))
        d.text((x + 6, y + 110), name, fill=(200, 200, 210))
    top = rows * cell_h + 10
    cache = {}
    for j, row in enumerate(SCENE):
        for i, ch in enumerate(row):
            name = LEGEND.get(ch)
            if name is None:
                continue
            if name not in cache:
                cache[name] = load_rgba(os.path.join(assets, name)).resize(
                    (50, 50), Image.Resampling.LANCZOS)
            cell = Image.new("RGBA", (50, 50), BOARD + (255,))
            cell.alpha_composite(cache[name])
            sheet.paste(cell.convert("RGB"), (10 + i * 50, top + j * 50))
    sheet.save(argv[1])
    print(argv[1])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
