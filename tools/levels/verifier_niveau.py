#!/usr/bin/python3
"""Checks the layout of level files of Tovik Owning Game.

    verifier_niveau.py LEVELFILE...

A level is twelve rows of eighteen characters, each row ended by CR LF, in
the alphabet 0-9 H C S. For each file it reports, one line a problem:
  - a wrong number of rows, a row of the wrong length, a row not ended by
    CR LF, a character outside the alphabet (the game would read it as a bomb);
  - a bomb, rock, ball or key in row 12 (the bottom row);
  - more than ten enemies (Kabal and Sektor together);
  - no player, or several players;
  - a Raine in row 1 (it could never be reached from above);
  - no ball, or no Raine;
and warns (without failing) of a rock, ball or key resting on a bomb, which
explodes as soon as something has fallen. Exits 1 when a file has a
problem, 2 when a file cannot be read, 0 otherwise. tovik-check (C++, the
rules the level editor shows) prints the same lines.
"""
import sys

ROWS, COLUMNS = 12, 18
ALPHABET = set("0123456789HCS")
OBJECTS = set("067C")  # bomb, rock, ball, key
ENEMIES = set("89")
MAX_ENEMIES = 10


def problems(data):
    """The problems and warnings of a level file's bytes, as two lists."""
    found, warnings = [], []
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError:
        return ["the file is not UTF-8 text"], warnings
    lines = text.split("\n")
    ended = lines[-1] == ""
    if ended:
        lines.pop()
    if len(lines) != ROWS:
        found.append(f"{len(lines)} rows instead of {ROWS}")
    rows = []
    for number, line in enumerate(lines, 1):
        if line.endswith("\r") and (ended or number < len(lines)):
            line = line[:-1]
        else:
            found.append(f"row {number} is not ended by CR LF")
            line = line.rstrip("\r")
        if len(line) != COLUMNS:
            found.append(f"row {number} has {len(line)} characters instead of {COLUMNS}")
        for column, char in enumerate(line, 1):
            if char not in ALPHABET:
                found.append(f"row {number}, column {column}: unknown character {char!r} (read as a bomb)")
        rows.append(line)

    cells = {(r, c): ch for r, line in enumerate(rows, 1) for c, ch in enumerate(line, 1)}
    players = [pos for pos, ch in cells.items() if ch == "H"]
    if not players:
        found.append("no player (H)")
    elif len(players) > 1:
        found.append(f"{len(players)} players (H) instead of one")
    enemies = sum(1 for ch in cells.values() if ch in ENEMIES)
    if enemies > MAX_ENEMIES:
        found.append(f"{enemies} enemies (Kabal and Sektor) instead of at most {MAX_ENEMIES}")
    if not any(ch == "7" for ch in cells.values()):
        found.append("no ball (7)")
    if not any(ch == "5" for ch in cells.values()):
        found.append("no Raine (5)")
    for (r, c), ch in sorted(cells.items()):
        if r == 1 and ch == "5":
            found.append(f"row 1, column {c}: a Raine in the top row")
        if r == ROWS and ch in OBJECTS:
            found.append(f"row {ROWS}, column {c}: {NAMES[ch]} in the bottom row")
        if ch in "67C" and cells.get((r + 1, c)) == "0":
            warnings.append(f"row {r}, column {c}: {NAMES[ch]} resting on a bomb")
    return found, warnings


NAMES = {"0": "a bomb", "6": "a rock", "7": "a ball", "C": "a key"}


def main(paths):
    if not paths:
        print("usage: verifier_niveau.py LEVELFILE...", file=sys.stderr)
        return 2
    status = 0
    for path in paths:
        try:
            with open(path, "rb") as f:
                data = f.read()
        except OSError as e:
            print(f"{path}: cannot be read ({e.strerror})")
            status = 2
            continue
        found, warnings = problems(data)
        for w in warnings:
            print(f"{path}: warning: {w}")
        for p in found:
            print(f"{path}: {p}")
        if found:
            status = max(status, 1)
        else:
            print(f"{path}: ok")
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
