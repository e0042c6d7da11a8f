#!/usr/bin/python3
"""The timing windows of the winning scripts, a level designer's aid.

    fenetres.py TOVIK_SIM ASSETS [N...]

For each level N (all twenty by default) it plays variants of
"ASSETS/solutions/Level N.txt" on "ASSETS/Level N.txt" with TOVIK_SIM and
prints:
  - for each wait of two or more '.', every length of that wait that still
    wins, the rest of the script unchanged: the window a player has there;
  - each place where a player one step late (one more '.' before the first
    key, between two keys of one step, or after a lone '.') no longer wins.
A player does not act on an exact world step: a window should be two steps
wide at least. Everything is played in both orders of the world tick and
the enemy step, for the game's two timers drift apart: the order of
tovik-sim ('.' is the world tick, then the enemy step) and the other one.
"""
import os
import re
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

LEVELS = 20


def world_first(script):
    return script


def enemies_first(script):
    """The script with the enemy step before the world tick at each '.'."""
    return script.replace(".", "ew")


ORDERS = [("world first", world_first), ("enemies first", enemies_first)]


def read_solution(assets, n):
    with open(os.path.join(assets, "solutions", f"Level {n}.txt"), encoding="utf-8") as f:
        return "".join(f.read().split())


def play(sim, level_file, script):
    """'won', 'dead' or 'playing' at the end of the script, or an error text."""
    r = subprocess.run([sim, level_file, script], capture_output=True, text=True)
    for line in r.stdout.splitlines():
        if line.startswith("status:"):
            return line.split(":", 1)[1].strip()
    return f"exit {r.returncode} {r.stderr.strip()}"


def play_all(sim, level_file, scripts):
    """The end of each script, played side by side."""
    with ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        return list(pool.map(lambda s: play(sim, level_file, s), scripts))


def waits(script):
    """The waits of two or more '.', as (start, end) slices."""
    return [m.span() for m in re.finditer(r"\.{2,}", script)]


def with_wait(script, wait, steps):
    start, end = wait
    return script[:start] + "." * steps + script[end:]


def late_places(script):
    """Where one more '.' makes the player one step late, but for the waits
    of two or more '.': before the first key, between two keys pressed in
    one step, and after a lone '.'. Each place is the index the '.' goes in."""
    places = [0] if script[:1] not in ("", ".") else []
    for i in range(1, len(script)):
        keys = script[i - 1] != "." and script[i] != "."
        lone = script[i - 1] == "." and script[i] != "." and (i < 2 or script[i - 2] != ".")
        if keys or lone:
            places.append(i)
    if script.endswith(".") and not script.endswith(".."):
        places.append(len(script))
    return places


def late(script, place, steps=1):
    return script[:place] + "." * steps + script[place:]


def spans(numbers):
    """1, 3-10: a sorted list of whole numbers, runs written as ranges."""
    out, numbers = [], sorted(numbers)
    i = 0
    while i < len(numbers):
        j = i
        while j + 1 < len(numbers) and numbers[j + 1] == numbers[j] + 1:
            j += 1
        out.append(str(numbers[i]) if i == j else f"{numbers[i]}-{numbers[j]}")
        i = j + 1
    return ", ".join(out) if out else "none"


def report(sim, assets, n, longest=6):
    script = read_solution(assets, n)
    level_file = os.path.join(assets, f"Level {n}.txt")
    print(f"level {n}: {script}")
    for wait in waits(script):
        start, end = wait
        tried = list(range(0, end - start + longest + 1))
        line = f"  wait of {end - start} after \"{script[max(0, start - 12):start]}\":"
        for name, order in ORDERS:
            ends = play_all(sim, level_file, [order(with_wait(script, wait, k)) for k in tried])
            line += f" wins with {spans(k for k, e in zip(tried, ends) if e == 'won')} ({name});"
        print(line.rstrip(";"))
    lost = []
    places = late_places(script)
    for name, order in ORDERS:
        ends = play_all(sim, level_file, [order(late(script, p)) for p in places])
        lost += [f"  one step late after \"{script[max(0, p - 12):p]}\": {e} ({name})"
                 for p, e in zip(places, ends) if e != "won"]
    print("\n".join(lost) if lost else "  one step late anywhere else: still wins")


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        levels = [int(a) for a in argv[3:]] or list(range(1, LEVELS + 1))
    except ValueError:
        print(__doc__, file=sys.stderr)
        return 2
    for n in levels:
        report(argv[1], argv[2], n)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
