#!/usr/bin/python3
"""Checks the layout of level files of Tovik Owning Game.

    verifier_niveau.py LEVELFILE...

The rules are those the level editor shows, written once in C++
(levels/verification.h): this runs tovik-check on the files, which prints one
line a problem ("FILE: row 5 has 17 characters instead of 18"), one line a
warning ("FILE: warning: ...", a rock, ball or key resting on a bomb), and
"FILE: ok" for a file without a problem. Exits 1 when a file has a problem,
2 when a file cannot be read, 0 otherwise.

tovik-check is the one named by the environment variable TOVIK_CHECK, or
else the one of the build beside this source tree (build/tovik-check, built
by scripts/build.sh); without it nothing is checked and this exits 2.
"""
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def checker():
    """The path of tovik-check."""
    return os.environ.get("TOVIK_CHECK") or os.path.join(ROOT, "build", "tovik-check")


def main(paths):
    if not paths:
        print("usage: verifier_niveau.py LEVELFILE...", file=sys.stderr)
        return 2
    check = checker()
    try:
        # Its lines and its exit code are this tool's; after "--" every
        # argument is a file, as here.
        os.execv(check, [check, "--"] + paths)
    except OSError as e:
        print(f"verifier_niveau.py: cannot run {check} ({e.strerror}); build it with "
              "scripts/build.sh or name it in TOVIK_CHECK", file=sys.stderr)
        return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
