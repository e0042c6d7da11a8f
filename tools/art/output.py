"""Writing the finished pictures: JPEG, GIF and PNG, the same way everywhere.

The options are fixed (no optimiser passes, no chroma subsampling, no
dithering unless asked) so that a picture regenerates byte for byte with
the same Pillow build.
"""

import os

from PIL import Image

BOARD_JPEG = 95     # the board's tiles are small and seen all the time
WINDOW_JPEG = 90


def save_jpeg(img, path, quality):
    img.convert("RGB").save(path, format="JPEG", quality=quality, subsampling=0,
                            optimize=False)


def save_gif(img, path, clear=None, matte=None, dither=False):
    """A palette GIF of an RGB picture.

    With `clear` (an "L" mask, 255 where the picture is see-through) the
    picture keeps 255 colours and palette entry 255 is the transparent one,
    holding `matte`, the colour it stands for where transparency is not
    shown.
    """
    method = Image.Quantize.MEDIANCUT
    dither = Image.Dither.FLOYDSTEINBERG if dither else Image.Dither.NONE
    rgb = img.convert("RGB")
    if clear is None:
        rgb.quantize(colors=256, method=method, dither=dither).save(
            path, format="GIF", optimize=False)
        return
    q = rgb.quantize(colors=255, method=method, dither=dither)
    pal = q.getpalette()[:255 * 3]
    pal += [0] * (255 * 3 - len(pal))
    pal += list(matte)
    q.putpalette(pal)
    q.paste(255, (0, 0) + q.size, clear)
    q.info["transparency"] = 255
    q.save(path, format="GIF", transparency=255, optimize=False)


def save_png(img, path):
    img.save(path, format="PNG", optimize=True)


def run(argv, usage, build, default):
    """The generators' command line: one optional folder to write into
    (`default`, relative to the repository's root, when none is given), or
    -h/--help for the usage. Prints every file written."""
    if len(argv) > 2 or (len(argv) == 2 and argv[1] in ("-h", "--help")):
        print(usage.strip())
        return 0 if len(argv) == 2 else 2
    root = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    for path in build(argv[1] if len(argv) == 2 else os.path.join(root, default)):
        print(path)
    return 0
