#!/usr/bin/python3
"""Regenerate pictures into a temporary folder and compare their bytes with
the committed files: the pictures are made here, never edited by hand, so
any difference means a generator changed what it draws.

Usage: check_art.py [board] [screen] [icons] [web_icons]
       (default: all four; exit status 1 when a picture differs)
"""

import filecmp
import os
import sys
import tempfile

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))



def board(tmp):
    import generate_board_art
    return generate_board_art.build(os.path.join(tmp, "assets"))


def screen(tmp):
    import generate_screen_art
    return generate_screen_art.build(tmp)


def icons(tmp):
    import generate_icons
    return generate_icons.build(os.path.join(tmp, "data", "icons", "hicolor"))


def web_icons(tmp):
    import generate_web_icons
    return generate_web_icons.build(os.path.join(tmp, "data", "icons", "web"))


GENERATORS = {"board": board, "screen": screen, "icons": icons, "web_icons": web_icons}


def main(argv):
    names = argv[1:] or list(GENERATORS)
    unknown = [n for n in names if n not in GENERATORS]
    if unknown:
        print(__doc__.strip())
        return 2
    differ = []
    count = 0
    with tempfile.TemporaryDirectory() as tmp:
        for name in names:
            for path in GENERATORS[name](tmp):
                rel = os.path.relpath(path, tmp)
                committed = os.path.join(ROOT, rel)
                count += 1
                if not (os.path.exists(committed)
                        and filecmp.cmp(path, committed, shallow=False)):
                    differ.append(rel)
    for rel in differ:
        print("differs:", rel)
    print("%d pictures regenerated, %d differ" % (count, len(differ)))
    return 1 if differ or count == 0 else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
