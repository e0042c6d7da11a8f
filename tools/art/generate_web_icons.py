#!/usr/bin/python3
"""Draw the browser page's app icons: the launcher's big icon (Tovik out of
his rounded square of dirt, generate_icons.py) at the two sizes a web app's
manifest names, 192 and 512 pixels, each reduced from the same 800-pixel
drawing with a box filter; the output is deterministic.

Usage: generate_web_icons.py [OUTPUT_DIR]
       (default OUTPUT_DIR: the repository's data/icons/web)
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from PIL import Image  # noqa: E402

import board  # noqa: E402
import generate_icons  # noqa: E402
import output  # noqa: E402
from output import save_png  # noqa: E402

SIZES = (192, 512)


def build(out_dir):
    tovik = board.draw_tovik(True, k=generate_icons.K).mirrored().layer
    big = generate_icons.big_icon(tovik)
    os.makedirs(out_dir, exist_ok=True)
    written = []
    for size in SIZES:
        path = os.path.join(out_dir, "tovik-%d.png" % size)
        save_png(big.resize((size, size), Image.Resampling.BOX), path)
        written.append(path)
    return written


if __name__ == "__main__":
    sys.exit(output.run(sys.argv, __doc__, build, "data/icons/web"))
