#!/usr/bin/python3
"""The timing windows of the winning scripts, in real time, a level
designer's aid.

    fenetres.py TOVIK_SIM ASSETS [--look MS] [N...]

The solutions "ASSETS/solutions/Level N.txt" are timed scripts: each key
with the moment it is pressed, in ms after the level was drawn ("@1200 D"),
played by TOVIK_SIM --real-time on the virtual clock as in the game's
window: the world and the enemies step every 250 ms, a move takes its
slides, a flash its 200 ms. For each level N (all twenty by default) it
plays variants of the solution on "ASSETS/Level N.txt" and prints:
  - for each wait (two world steps or more between two keys), every length
    of that wait that still wins, the rest of the script played that much
    later: the window a player has there;
  - each key that, pressed 100 ms late (a player's slowness), or with the
    player one world step (250 ms) late from there on, no longer wins.
With --look, the player first watches the board for MS ms: every key comes
that much later (a first look, as a new player's). A player does not act on
an exact world step: a window should be two steps wide at least. Everything is played in both phases of the two timers: the
enemies stepping with the world (after it), and just before it, for the
game's two timers drift apart.
"""
import os
import random
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

LEVELS = 20
STEP = 250  # ms between two world steps
PACE = 100  # the shortest time between two keys of a solution
LATE = 100  # how late any key of a player may come
WAIT = 2 * STEP  # a longer time between two keys is a wait
# The enemy timer's phase after the world's: stepping together (the world
# first) and one ms before the world's next step.
PHASES = [0, STEP - 1]


def parse(text):
    """A timed script as ([(ms, key), ...], end)."""
    keys, now = [], 0
    for word in text.split():
        if word[0] in "@+":
            n = int(word[1:])
            now = n if word[0] == "@" else now + n
        else:
            keys += [(now, k) for k in word]
    return keys, now


def write(keys, end, sep=" "):
    return sep.join([f"@{t} {k}" for t, k in keys] + [f"@{end}"])


def level_name(n):
    """The file name of level n, the game's own: its solution has the same."""
    return f"Level {n}.txt"


def read_solution(assets, n):
    with open(os.path.join(assets, "solutions", level_name(n)), encoding="utf-8") as f:
        return parse(f.read())


def closest_keys(keys):
    """The shortest time between two keys, and the first of them."""
    gaps = [(keys[i + 1][0] - keys[i][0], i) for i in range(len(keys) - 1)]
    return min(gaps) if gaps else (None, None)


def play(sim, level_file, script, phase, folder=None):
    """'won', 'dead' or 'playing' at the end of the script, or an error text."""
    where = ["--folder", folder, "--level", level_file] if folder else [level_file]
    r = subprocess.run([sim, "--real-time", "--enemy-phase", str(phase)] + where + [script],
                       capture_output=True, text=True)
    for line in r.stdout.splitlines():
        if line.startswith("status:"):
            return line.split(":", 1)[1].strip()
    return f"exit {r.returncode} {r.stderr.strip()}"


def play_all(sim, level_file, runs):
    """The end of each (script, phase), played side by side."""
    with ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        return list(pool.map(lambda run: play(sim, level_file, *run), runs))


def later(keys, end, i, ms):
    """The player ms later from key i on (i = len(keys): at the end)."""
    return keys[:i] + [(t + ms, k) for t, k in keys[i:]], end + ms


def delayed(keys, end, lateness):
    """Each key as late as its lateness; no key overtakes the one before."""
    out, last = [], 0
    for (t, k), extra in zip(keys, lateness):
        last = max(last, t + extra)
        out.append((last, k))
    return out, end + max(lateness, default=0)


def waits(keys):
    """The indices of the keys that come after a wait (the first key too
    when the level is watched for two steps before it)."""
    return [i for i in range(len(keys))
            if keys[i][0] - (keys[i - 1][0] if i else 0) >= WAIT]


DRAWS = 12  # random players in the checks


def random_lateness(n, seed, draws=DRAWS):
    """The lateness of each of n keys for a few random players."""
    rnd = random.Random(seed)
    return [[rnd.randint(0, LATE) for _ in range(n)] for _ in range(draws)]


def slow_variants(keys, end, seed, draws=DRAWS):
    """The player up to LATE ms late: each key alone, every key, and a few
    random players, each with what it is."""
    n = len(keys)
    out = [(f"key {i + 1} ({keys[i][1]} at {keys[i][0]}) {LATE} ms late",
            delayed(keys, end, [LATE if j == i else 0 for j in range(n)])) for i in range(n)]
    out.append((f"every key {LATE} ms late", delayed(keys, end, [LATE] * n)))
    for d, lateness in enumerate(random_lateness(n, seed, draws)):
        out.append((f"random lateness {d + 1}", delayed(keys, end, lateness)))
    return out


def step_late_variants(keys, end, places, steps):
    """The player one to steps world steps late from each place on."""
    return [(f"{s} step(s) late at key {i + 1} ({keys[i][1]} at {keys[i][0]})"
             if i < len(keys) else f"{s} step(s) late at the end",
             later(keys, end, i, s * STEP)) for i in places for s in range(1, steps + 1)]


def in_phases(variants):
    """Each variant as a script in each phase: (what, phase, script)."""
    return [(what, phase, write(*ke)) for what, ke in variants for phase in PHASES]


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


def report(sim, assets, n, longest=6, look=0):
    keys, end = later(*read_solution(assets, n), 0, look)
    level_file = os.path.join(assets, level_name(n))
    print(f"level {n}: {len(keys)} keys, {end} ms" +
          (f", after a first look of {look} ms" if look else ""))
    for i in waits(keys):
        gap = keys[i][0] - (keys[i - 1][0] if i else 0)
        # Lengths of the wait in world steps, the rest played that much
        # earlier or later.
        tried = list(range(1, gap // STEP + longest + 1))
        line = f"  wait of {gap} ms before key {i + 1} ({keys[i][1]}):"
        for phase in PHASES:
            runs = [(write(*later(keys, end, i, k * STEP - gap)), phase) for k in tried]
            ends = play_all(sim, level_file, runs)
            line += (f" wins with {spans(k for k, e in zip(tried, ends) if e == 'won')} steps"
                     f" (phase {phase});")
        print(line.rstrip(";"))
    places = [i for i in range(len(keys) + 1) if i not in waits(keys)]
    variants = slow_variants(keys, end, n) + step_late_variants(keys, end, places, 1)
    runs = in_phases(variants)
    ends = play_all(sim, level_file, [(s, p) for _, p, s in runs])
    lost = [f"  {what} (phase {p}): {e}" for (what, p, _), e in zip(runs, ends) if e != "won"]
    print("\n".join(lost) if lost else "  late anywhere else: still wins")


def main(argv):
    rest, look = argv[3:], 0
    try:
        if rest[:1] == ["--look"]:
            look, rest = int(rest[1]), rest[2:]
        levels = [int(a) for a in rest] or list(range(1, LEVELS + 1))
    except (ValueError, IndexError):
        print(__doc__, file=sys.stderr)
        return 2
    if len(argv) < 3 or look < 0:
        print(__doc__, file=sys.stderr)
        return 2
    for n in levels:
        report(argv[1], argv[2], n, look=look)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))


def late_variants(keys, end, steps, seed=0):
    """The player up to 100 ms late at every key, or one to steps world
    steps late anywhere but at a wait, each with what it is, in both timer
    phases; and the solution itself in the phase the other checks do not
    play alone."""
    places = [i for i in range(len(keys) + 1) if i not in waits(keys)]
    return in_phases(slow_variants(keys, end, seed) +
                              step_late_variants(keys, end, places, steps))


def wait_variants(keys, end, steps, seed=0):
    """The scripts with one wait one to steps world steps longer, each with
    what it is, in both timer phases."""
    variants = [(what.replace("late at", "longer wait before"), ke) for what, ke in
                step_late_variants(keys, end, waits(keys), steps)]
    return in_phases(variants)


def lost(sim, level_file, variants):
    """What of the variants does not win, one line each."""
    ends = play_all(sim, level_file, [(s, p) for _, p, s in variants])
    return [f"{what} (phase {phase}): {end}"
            for (what, phase, _), end in zip(variants, ends) if end != "won"]
