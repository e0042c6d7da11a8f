#!/usr/bin/python3
"""Checks of the twenty levels of the game, run by CTest.

    tests_niveaux.py solutions TOVIK_SIM ASSETS
        Plays "ASSETS/solutions/Level N.txt" on level N with
        TOVIK_SIM --folder ASSETS --level N, for N = 1..20; each must print
        "status: won" and the level N + 1. Each script must also be
        playable by hand: at most three keys between two world steps.
    tests_niveaux.py layout CHECKER ASSETS
        Runs the layout checker over the twenty level files: all must pass.
    tests_niveaux.py checker CHECKER FIXTURES
        Runs the layout checker over small level files, each with one kind of
        problem, and checks that it finds exactly that problem.
    tests_niveaux.py waits TOVIK_SIM ASSETS
        Each wait of two or more '.' in each solution, one step longer, must
        still win (up to two steps longer on the teaching levels 1 to 8): no
        Sektor to catch, fall to meet or blast to wait for is a one-step
        window for a player who watches the board.
    tests_niveaux.py late TOVIK_SIM ASSETS
        Each solution must still win with the player one step late anywhere
        else (before the first key, between two keys of one step, after a
        lone '.'; up to two steps on levels 1 to 8): no bomb to dodge needs
        the fastest pace.
    Both play each script in the two orders of the world tick and the enemy
    step, for the game's two timers drift apart (see fenetres.py).
    tests_niveaux.py timing TOVIK_SIM FIXTURES
        Runs those two checks over level files whose solutions need an action
        on one exact step, and checks that they find exactly that step.
"""
import os
import subprocess
import sys

import fenetres

LEVELS = 20
MAX_KEYS = 3  # keys a player can press in the 250 ms of a world step
# The steps a player may be late at a wait or at a key and still win: the
# teaching levels forgive more.
SLACK = [(range(1, 9), 2), (range(9, LEVELS + 1), 1)]


def slack(n):
    return next(steps for levels, steps in SLACK if n in levels)


def run(command):
    r = subprocess.run(command, capture_output=True, text=True)
    return r.returncode, r.stdout, r.stderr


def report(text, key):
    """The value of 'key: value' in a tovik-sim report, or None."""
    for line in text.splitlines():
        if line.startswith(key + ":"):
            return line.split(":", 1)[1].strip()
    return None


def keys_between_steps(script):
    """The longest run of arrow keys with no world step between them."""
    longest = current = 0
    for step in script:
        if step in "GHDB":
            current += 1
            longest = max(longest, current)
        elif step in ".w":
            current = 0
    return longest


def solutions(sim, assets):
    failures = []
    for n in range(1, LEVELS + 1):
        path = os.path.join(assets, "solutions", f"Level {n}.txt")
        try:
            with open(path, encoding="utf-8") as f:
                script = "".join(f.read().split())
        except OSError as e:
            failures.append(f"level {n}: no solution script ({e.strerror})")
            continue
        if not script:
            failures.append(f"level {n}: the solution script is empty")
            continue
        if keys_between_steps(script) > MAX_KEYS:
            failures.append(f"level {n}: {keys_between_steps(script)} keys in a row without a world step")
        code, out, err = run([sim, "--folder", assets, "--level", str(n), script])
        status, level = report(out, "status"), report(out, "level")
        if code != 0 or status != "won" or level != str(n + 1):
            failures.append(f"level {n}: exit {code}, status {status}, level {level} {err.strip()}")
        else:
            print(f"level {n}: won, {len(script)} steps")
    return failures


def layout(checker, assets):
    paths = [os.path.join(assets, f"Level {n}.txt") for n in range(1, LEVELS + 1)]
    code, out, err = run([checker] + paths)
    print(out, end="")
    failures = [] if code == 0 else [f"the checker exits {code} on the levels: {err.strip()}"]
    passed = [line for line in out.splitlines() if line.endswith(": ok")]
    if len(passed) != LEVELS:
        failures.append(f"{len(passed)} levels reported ok instead of {LEVELS}")
    return failures


# Each small level file, the exit status expected and the exact problem lines.
FIXTURES = [
    ("bon.txt", 0, []),
    ("dix_ennemis.txt", 0, []),
    ("rocher_sur_bombe.txt", 0, []),  # only a warning
    ("treize_lignes.txt", 1, ["13 rows instead of 12"]),
    ("onze_lignes.txt", 1, ["11 rows instead of 12"]),
    ("ligne_courte.txt", 1, ["row 5 has 17 characters instead of 18"]),
    ("derniere_ligne_sans_fin.txt", 1, ["row 12 is not ended by CR LF"]),
    ("fin_de_ligne_lf.txt", 1, [f"row {r} is not ended by CR LF" for r in range(1, 13)]),
    ("caractere_inconnu.txt", 1, ["row 5, column 6: unknown character 'h' (read as a bomb)"]),
    ("objets_en_bas.txt", 1, [
        "row 12, column 3: a bomb in the bottom row",
        "row 12, column 5: a rock in the bottom row",
        "row 12, column 7: a ball in the bottom row",
        "row 12, column 12: a key in the bottom row",
    ]),
    ("onze_ennemis.txt", 1, ["11 enemies (Kabal and Sektor) instead of at most 10"]),
    ("sans_joueur.txt", 1, ["no player (H)"]),
    ("deux_joueurs.txt", 1, ["2 players (H) instead of one"]),
    ("raine_en_haut.txt", 1, ["row 1, column 5: a Raine in the top row"]),
    ("sans_boule.txt", 1, ["no ball (7)"]),
]


def checker_catches(checker, fixtures):
    failures = []
    for name, expected_code, expected in FIXTURES:
        path = os.path.join(fixtures, name)
        code, out, err = run([checker, path])
        prefix = path + ": "
        lines = [l[len(prefix):] for l in out.splitlines() if l.startswith(prefix)]
        found = [l for l in lines if l != "ok" and not l.startswith("warning: ")]
        if code != expected_code or found != expected or (expected_code == 0 and "ok" not in lines):
            failures.append(f"{name}: exit {code}, reported {found} {err.strip()}; "
                            f"expected exit {expected_code}, {expected}")
        else:
            print(f"{name}: as expected")
    warned = run([checker, os.path.join(fixtures, "rocher_sur_bombe.txt")])[1]
    if "warning: row 5, column 5: a rock resting on a bomb" not in warned:
        failures.append("rocher_sur_bombe.txt: no warning of the rock resting on a bomb")
    code, out, _ = run([checker, os.path.join(fixtures, "absent.txt")])
    if code != 2 or "cannot be read" not in out:
        failures.append(f"a missing file: exit {code}, {out.strip()}")
    return failures


def late_variants(script, steps):
    """The scripts of a player one to steps steps late anywhere but at a wait
    of two or more '.', each with what it is, in both timer orders; and the
    solution itself in the order tovik-sim does not play."""
    out = [("the solution", "enemies first", fenetres.enemies_first(script))]
    for place in fenetres.late_places(script):
        for extra in range(1, steps + 1):
            what = f"{extra} step(s) late after \"{script[max(0, place - 12):place]}\""
            out += [(what, name, order(fenetres.late(script, place, extra)))
                    for name, order in fenetres.ORDERS]
    return out


def wait_variants(script, steps):
    """The scripts with one wait of two or more '.' one to steps steps
    longer, each with what it is, in both timer orders."""
    out = []
    for wait in fenetres.waits(script):
        start, end = wait
        for extra in range(1, steps + 1):
            what = (f"the wait of {end - start} after \"{script[max(0, start - 12):start]}\" "
                    f"{extra} step(s) longer")
            out += [(what, name, order(fenetres.with_wait(script, wait, end - start + extra)))
                    for name, order in fenetres.ORDERS]
    return out


def lost(sim, level_file, variants):
    """What of the variants does not win, one line each."""
    ends = fenetres.play_all(sim, level_file, [s for _, _, s in variants])
    return [f"{what} ({order}): {end}"
            for (what, order, _), end in zip(variants, ends) if end != "won"]


def timing(variants_of, sim, assets):
    failures = []
    for n in range(1, LEVELS + 1):
        try:
            script = fenetres.read_solution(assets, n)
        except OSError as e:
            failures.append(f"level {n}: no solution script ({e.strerror})")
            continue
        variants = variants_of(script, slack(n))
        found = lost(sim, os.path.join(assets, f"Level {n}.txt"), variants)
        failures += [f"level {n}: {line}" for line in found]
        if not found:
            print(f"level {n}: {len(variants)} scripts, all won")
    return failures


# Levels as they were before they were made fair, each solution with an action
# on one exact step, and exactly what the timing checks must find in them.
TIMING_FIXTURES = [
    # The first Sektor level: the Sektor had to be met on one exact step.
    ("sektor_d_un_pas.txt", "BGG.G......D.D..HGG.GGG.GGG.GGG.GG.BB.DDD.DDD.D.D..", wait_variants, [
        'the wait of 6 after "BGG.G" 1 step(s) longer (world first): dead',
        'the wait of 6 after "BGG.G" 1 step(s) longer (enemies first): dead',
    ]),
    # Two Sektors under one rock: one step more is fine while the world steps
    # first, deadly when the Sektors step first.
    ("sektors_ennemis_d_abord.txt", "BBB.DD.........G.G.H.DDD.DDD.DDD.DDB.B.D.GG.G..", wait_variants, [
        'the wait of 9 after "BBB.DD" 1 step(s) longer (enemies first): dead',
    ]),
    # A rock dropped on a Kabal: two moves out of the blast before the second
    # world step, the fastest pace.
    ("kabal_au_plus_vite.txt",
     "DDD.D.BBB.BBB.GD.D.BGG.GG.DDH.HHH.HHH.DDD.DDD.DD.BB.GGG.......G.BBB.BBB..", late_variants, [
        '1 step(s) late after ".BBB.BBB.GD." (world first): dead',
        '1 step(s) late after ".BBB.BBB.GD." (enemies first): dead',
    ]),
]


def timing_catches(sim, fixtures):
    failures = []
    for name, script, variants_of, expected in TIMING_FIXTURES:
        found = lost(sim, os.path.join(fixtures, name), variants_of(script, 1))
        if found != expected:
            failures.append(f"{name}: found {found}; expected {expected}")
        else:
            print(f"{name}: as expected")
    return failures


def main(argv):
    commands = {"solutions": solutions, "layout": layout, "checker": checker_catches,
                "waits": lambda sim, assets: timing(wait_variants, sim, assets),
                "late": lambda sim, assets: timing(late_variants, sim, assets),
                "timing": timing_catches}
    if len(argv) != 4 or argv[1] not in commands:
        print(__doc__, file=sys.stderr)
        return 2
    failures = commands[argv[1]](argv[2], argv[3])
    for f in failures:
        print("FAILED:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
