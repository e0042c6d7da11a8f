#!/usr/bin/python3
"""Checks of the twenty levels of the game, run by CTest.

The solutions are timed scripts (see fenetres.py), played in real time by
TOVIK_SIM --real-time on the virtual clock, as in the game's window.

    test_niveaux.py solutions TOVIK_SIM ASSETS
        Plays "ASSETS/solutions/Level N.txt" on level N with
        TOVIK_SIM --real-time --folder ASSETS --level N, for N = 1..20, in
        both timer phases; each must print "status: won" and the level
        N + 1. Each script must also be playable by hand: its keys at least
        100 ms apart.
    test_niveaux.py layout CHECKER ASSETS
        Runs the layout checker (tovik-check, or verifier_niveau.py, which
        runs the tovik-check named by TOVIK_CHECK) over the twenty level
        files: all must pass.
    test_niveaux.py checker CHECKER FIXTURES
        Runs the layout checker over small level files, each with one kind of
        problem, and checks that it prints exactly that problem's line; every
        rule of levels/verification.h has such a file.
    test_niveaux.py same TOVIK_CHECK DIR
        verifier_niveau.py restates no rule: run on TOVIK_CHECK, it prints
        exactly its lines and exits the same way, on every file of DIR one
        by one and all together, on a file named like an option and on a
        missing file; it hands the files to the checker it is given as they
        are, and without a checker it checks nothing.
    test_niveaux.py waits TOVIK_SIM ASSETS
        Each wait (two world steps or more between two keys) in each
        solution, one step (250 ms) longer, must still win (up to two steps
        longer on the teaching levels 1 to 8): no Sektor to catch, fall to
        meet or blast to wait for is a one-step window for a player who
        watches the board.
    test_niveaux.py late TOVIK_SIM ASSETS
        Each solution must still win with its keys up to 100 ms late (each
        key alone, every key, and a few random players), and with the
        player one step late anywhere else (up to two steps on levels 1 to
        8): no bomb to dodge needs the fastest pace.
    Both play each script in the two phases of the game's timers, which
    drift apart (see fenetres.py).
    test_niveaux.py timing TOVIK_SIM FIXTURES
        Runs those two checks over level files whose solutions need an action
        on one exact step, and checks that they find exactly that step.
    test_niveaux.py retime TOVIK_RETIME FIXTURES
        tovik-retime turns those levels' step scripts into their timed ones.
    test_niveaux.py look TOVIK_SIM ASSETS
        A first look: each solution must still win when the player has
        watched the board for 1, 2 or 3 s before his first key, in both
        timer phases; and after the 3 s look, each wait must still win one
        step shorter or one step longer (a window of 500 ms at least): no
        Sektor may hunt before the player has read the board.
    test_niveaux.py look-caught TOVIK_SIM FIXTURES
        That check finds the levels whose Sektors hunt from the first
        moment, as they were before they were held back.
    test_niveaux.py idle TOVIK_SIM ASSETS
        Nobody dies in the first 20 s of any level when the player does
        nothing, in both timer phases.
    test_niveaux.py memory TOVIK_SIM ASSETS TOVIK_CHECK
        At no world step of any solution does a rock, ball or key rest on a
        bomb: whether such a bomb goes off depends on the memory of the last
        fall, which the screen does not show, so no solution may depend on it.
        The boards are read by TOVIK_CHECK, whose warning that is.
    test_niveaux.py shortcuts TOVIK_SIM ASSETS TOVIK_RETIME
        The shortest known win of each level, a step script in raccourcis.txt
        beside this script, still wins, is no longer than the solution, and
        when it is far shorter (a route that may skip the level's idea) a note
        says why that route is acceptable. Both are measured in keys and
        world steps up to the win at a player's pace (the known win timed by
        TOVIK_RETIME; as a step script when it cannot be timed).
    test_niveaux.py shortcuts-caught TOVIK_SIM FIXTURES TOVIK_RETIME
        That check finds each kind of problem in small cases.
    test_niveaux.py dead-ends TOVIK_SIM ASSETS TOVIK_SOLVE
        The natural mistakes of impasses.txt (levels/), each a
        step script of what a first-timer does first: within 20 world steps
        after each, Tovik must be dead or the game must say the level is
        lost (tovik-sim's "lost:" line), and tovik-solve must then find no
        win; a mistake marked "winnable" must instead leave the level
        winnable (tovik-solve finds a win from there): no silent dead end.
    test_niveaux.py dead-ends-caught TOVIK_SIM FIXTURES TOVIK_SOLVE
        That check finds the silent dead ends of levels as they were, and a
        forgiven mistake that is not.
    test_niveaux.py solver TOVIK_SOLVE FIXTURES
        tovik-solve claims that it saw every reachable board only when it
        told every board apart (--exact).
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

# The level tools (tools/levels) and the designers' tables (levels/).
RACINE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUTILS = os.path.join(RACINE, "tools", "levels")
sys.path.insert(0, OUTILS)
import fenetres  # noqa: E402

LEVELS = 20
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


def solutions(sim, assets):
    failures = []
    for n in range(1, LEVELS + 1):
        try:
            keys, end = fenetres.read_solution(assets, n)
        except (OSError, ValueError) as e:
            failures.append(f"level {n}: no timed solution script ({e})")
            continue
        if not keys:
            failures.append(f"level {n}: the solution script has no key")
            continue
        gap, i = fenetres.closest_keys(keys)
        if gap is not None and gap < fenetres.PACE:
            failures.append(f"level {n}: keys {i + 1} and {i + 2} only {gap} ms apart")
        for phase in fenetres.PHASES:
            script = fenetres.write(keys, end)
            code, out, err = run([sim, "--real-time", "--enemy-phase", str(phase), "--folder",
                                  assets, "--level", str(n), script])
            status, level = report(out, "status"), report(out, "level")
            if code != 0 or status != "won" or level != str(n + 1):
                failures.append(f"level {n} (phase {phase}): exit {code}, status {status}, "
                                f"level {level} {err.strip()}")
            else:
                print(f"level {n} (phase {phase}): won at {report(out, 'time')} ms, "
                      f"{len(keys)} keys")
    return failures


def layout(checker, assets):
    paths = [os.path.join(assets, fenetres.level_name(n)) for n in range(1, LEVELS + 1)]
    code, out, err = run([checker] + paths)
    print(out, end="")
    failures = [] if code == 0 else [f"the checker exits {code} on the levels: {err.strip()}"]
    passed = [line for line in out.splitlines() if line.endswith(": ok")]
    if len(passed) != LEVELS:
        failures.append(f"{len(passed)} levels reported ok instead of {LEVELS}")
    return failures


# Each small level file, the rule of levels/verification.h it breaks (None:
# it breaks none), the exit status expected and the exact problem lines.
FIXTURES = [
    ("bon.txt", None, 0, []),
    ("dix_ennemis.txt", None, 0, []),
    ("rocher_sur_bombe.txt", "ObjetSurBombe", 0, []),  # only a warning
    ("pas_utf8.txt", "PasUtf8", 1, ["the file is not UTF-8 text"]),
    ("utf8_surlong.txt", "PasUtf8", 1, ["the file is not UTF-8 text"]),
    ("treize_lignes.txt", "NombreDeLignes", 1, ["13 rows instead of 12"]),
    ("onze_lignes.txt", "NombreDeLignes", 1, ["11 rows instead of 12"]),
    ("ligne_courte.txt", "LongueurDeLigne", 1, ["row 5 has 17 characters instead of 18"]),
    ("derniere_ligne_sans_fin.txt", "FinDeLigne", 1, ["row 12 is not ended by CR LF"]),
    ("fin_de_ligne_lf.txt", "FinDeLigne", 1,
     [f"row {r} is not ended by CR LF" for r in range(1, 13)]),
    ("caractere_inconnu.txt", "CaractèreInconnu", 1,
     ["row 5, column 6: unknown character 'h' (read as a bomb)"]),
    ("marque_d_ordre.txt", "CaractèreInconnu", 1, [
        "row 1 has 19 characters instead of 18",
        "row 1, column 1: unknown character '\\ufeff' (read as a bomb)",
    ]),
    ("objets_en_bas.txt", "ObjetEnBas", 1, [
        "row 12, column 3: a bomb in the bottom row",
        "row 12, column 5: a rock in the bottom row",
        "row 12, column 7: a ball in the bottom row",
        "row 12, column 12: a key in the bottom row",
    ]),
    ("onze_ennemis.txt", "TropDEnnemis", 1,
     ["11 enemies (Kabal and Sektor) instead of at most 10"]),
    ("sans_joueur.txt", "SansJoueur", 1, ["no player (H)"]),
    ("deux_joueurs.txt", "PlusieursJoueurs", 1, ["2 players (H) instead of one"]),
    ("raine_en_haut.txt", "RaineEnHaut", 1, ["row 1, column 5: a Raine in the top row"]),
    ("sans_boule.txt", "SansBoule", 1, ["no ball (7)"]),
    ("sans_raine.txt", "SansRaine", 1, ["no Raine (5)"]),
]
RULES = os.path.join(RACINE, "levels", "verification.h")


def rules():
    """The names of the rules the checker knows (Constat::Règle)."""
    with open(RULES, encoding="utf-8") as f:
        body = re.search(r"enum class Règle \{(.*?)\};", f.read(), re.S).group(1)
    return re.findall(r"^\s*(\w+)", body, re.M)


def checker_catches(checker, fixtures):
    failures = []
    untested = sorted(set(rules()) - {rule for _, rule, _, _ in FIXTURES})
    if not rules() or untested:
        failures.append(f"rules of {RULES} without a level file here: {untested or 'none read'}")
    for name, _, expected_code, expected in FIXTURES:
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
    rock = os.path.join(fixtures, "rocher_sur_bombe.txt")
    warned = run([checker, rock])[1]
    if warned != f"{rock}: warning: row 5, column 5: a rock resting on a bomb\n{rock}: ok\n":
        failures.append(f"rocher_sur_bombe.txt: {warned!r}, not the warning of the rock "
                        "resting on a bomb and ok")
    # A file that cannot be read, and a folder, which is no level file.
    for path, why in [(os.path.join(fixtures, "absent.txt"), "No such file or directory"),
                      (fixtures, "Is a directory")]:
        code, out, _ = run([checker, path])
        if code != 2 or out != f"{path}: cannot be read ({why})\n":
            failures.append(f"{path}: exit {code}, {out!r}; expected exit 2, cannot be read")
    return failures


VERIFIER = os.path.join(OUTILS, "verifier_niveau.py")


def relayed(check, arguments, cwd=None):
    """verifier_niveau.py run on check, and the exit, lines and errors."""
    return subprocess.run([sys.executable, VERIFIER] + arguments, capture_output=True,
                          text=True, cwd=cwd, env=dict(os.environ, TOVIK_CHECK=check))


def same_rules(check, folder):
    paths = sorted(os.path.join(folder, n) for n in os.listdir(folder)
                   if os.path.isfile(os.path.join(folder, n)))
    failures = []

    def compare(what, arguments, cwd=None):
        python = relayed(check, arguments, cwd)
        cpp = subprocess.run([check, "--"] + arguments, capture_output=True, text=True,
                             cwd=cwd)
        if (python.returncode, python.stdout) != (cpp.returncode, cpp.stdout):
            failures.append(f"{what}: verifier_niveau.py exits {python.returncode} with "
                            f"{python.stdout!r} {python.stderr.strip()}, tovik-check exits "
                            f"{cpp.returncode} with {cpp.stdout!r}")
        return python

    for path in paths + [os.path.join(folder, "absent.txt")]:
        compare(path, [path])
    whole = compare("all the files in one run", paths + [os.path.join(folder, "absent.txt")])
    if len(whole.stdout.splitlines()) < len(paths) + 1:
        failures.append(f"all the files in one run: only {whole.stdout!r}")
    # A level file may be named like an option: it is still a file.
    with tempfile.TemporaryDirectory() as d:
        shutil.copy(paths[0], os.path.join(d, "--help"))
        r = compare("a file named --help", ["--help", "--"], d)
        if not r.stdout.startswith("--help: ") or "--: cannot be read" not in r.stdout:
            failures.append(f"--help and -- not taken as files: {r.stdout!r}")
        # The files go to the checker as they are, and its lines and exit are
        # the tool's.
        standin = os.path.join(d, "checker")
        with open(standin, "w") as f:
            f.write("#!/bin/sh\nprintf '%s|' \"$@\"; echo; exit 5\n")
        os.chmod(standin, 0o755)
        r = relayed(standin, ["a b.txt", "-x"])
        if (r.returncode, r.stdout) != (5, "--|a b.txt|-x|\n"):
            failures.append(f"a checker's lines and exit not passed on: exit {r.returncode}, "
                            f"{r.stdout!r}")
        # Without a checker, nothing is checked.
        r = relayed(os.path.join(d, "absent"), paths[:1])
        if r.returncode != 2 or r.stdout or "TOVIK_CHECK" not in r.stderr:
            failures.append(f"no checker: exit {r.returncode}, {r.stdout!r} {r.stderr!r}")
    r = relayed(check, [])
    if (r.returncode, r.stdout, r.stderr) != (2, "", "usage: verifier_niveau.py LEVELFILE...\n"):
        failures.append(f"no file: exit {r.returncode}, {r.stdout!r} {r.stderr!r}")
    print(f"{len(paths) + 1} files, {len(failures)} differences")
    return failures


def timing(variants_of, sim, assets):
    failures = []
    for n in range(1, LEVELS + 1):
        try:
            keys, end = fenetres.read_solution(assets, n)
        except (OSError, ValueError) as e:
            failures.append(f"level {n}: no timed solution script ({e})")
            continue
        variants = variants_of(keys, end, slack(n), n)
        found = fenetres.lost(sim, os.path.join(assets, fenetres.level_name(n)), variants)
        failures += [f"level {n}: {line}" for line in found]
        if not found:
            print(f"level {n}: {len(variants)} scripts, all won")
    return failures


# Levels as they were before they were made fair, each solution with an action
# on one exact step (written for steps, then timed by tovik-retime), and
# exactly what the timing checks must find in them.
TIMING_FIXTURES = [
    # The first Sektor level: the Sektor had to be met on one exact step.
    ("sektor_d_un_pas.txt", "BGG.G......D.D..HGG.GGG.GGG.GGG.GG.BB.DDD.DDD.D.D..",
     "@20 B @120 G @220 G @320 G @1820 D @2070 D @2970 H @3070 G @3170 G @3270 G @3370 G "
     "@3470 G @3570 G @3670 G @3770 G @3870 G @3970 G @4070 G @4170 G @4270 G @4420 B "
     "@4520 B @4670 D @4770 D @4870 D @4970 D @5070 D @5170 D @5270 D @5720 D @6550",
     fenetres.wait_variants, [
        '1 step(s) longer wait before key 5 (D at 1820) (phase 0): dead',
    ]),
    # Two Sektors under one rock: one step more is fine while the world steps
    # first, lost when the Sektors step just before it.
    ("sektors_ennemis_d_abord.txt", "BBB.DD.........G.G.H.DDD.DDD.DDD.DDB.B.D.GG.G..",
     "@20 B @120 B @220 B @320 D @420 D @2570 G @2820 G @3670 H @3920 D @4020 D @4120 D "
     "@4220 D @4320 D @4420 D @4520 D @4620 D @4720 D @4820 D @4920 D @5020 B @5120 B "
     "@5370 D @5620 G @5720 G @6070 G @6900",
     fenetres.wait_variants, [
        '1 step(s) longer wait before key 6 (G at 2570) (phase 249): playing',
        '1 step(s) longer wait before key 8 (H at 3670) (phase 249): playing',
    ]),
    # A rock dropped on a Kabal: two moves out of the blast before the second
    # world step, the fastest pace.
    ("kabal_au_plus_vite.txt", "DDD.D.BBB.BBB.GD.D.BGG.GG.DDH.HHH.HHH.DDD.DDD.DD.BB.GGG.......G.BBB.BBB..",
     "@20 D @120 D @220 D @320 D @570 B @670 B @770 B @870 B @970 B @1070 B @1170 G "
     "@1270 D @1420 D @1870 B @1970 G @2070 G @2170 G @2270 G @2420 D @2520 D @2620 H "
     "@2720 H @2820 H @2920 H @3020 H @3120 H @3220 H @3320 D @3420 D @3520 D @3620 D "
     "@3720 D @3820 D @3920 D @4020 D @4170 B @4270 B @4620 G @4720 G @4820 G @6620 G "
     "@6870 B @6970 B @7070 B @7170 B @7270 B @7370 B @8050",
     fenetres.late_variants, [
        '1 step(s) late at key 13 (D at 1420) (phase 0): dead',
        '1 step(s) late at key 13 (D at 1420) (phase 249): dead',
    ]),
]


def timing_catches(sim, fixtures):
    failures = []
    for name, _, script, variants_of, expected in TIMING_FIXTURES:
        keys, end = fenetres.parse(script)
        found = fenetres.lost(sim, os.path.join(fixtures, name), variants_of(keys, end, 1))
        if found != expected:
            failures.append(f"{name}: found {found}; expected {expected}")
        else:
            print(f"{name}: as expected")
    return failures


def retime_catches(retime, fixtures):
    """tovik-retime turns the fixtures' step scripts into their timed ones."""
    failures = []
    for name, steps, script, _, _ in TIMING_FIXTURES:
        code, out, err = run([retime, os.path.join(fixtures, name), steps])
        if code != 0 or fenetres.parse(out) != fenetres.parse(script):
            failures.append(f"{name}: exit {code}, {err.strip()}, timed as {' '.join(out.split())}")
        else:
            print(f"{name}: as expected")
    code, out, err = run([retime, os.path.join(fixtures, "bon.txt"), "D.X"])
    if code != 2:
        failures.append(f"a script with X: exit {code}")
    return failures


# A first look: a new player watches the board this long before his first
# key (ms), and needs this many world steps for each timed move after it.
LOOKS = [1000, 2000, 3000]
LOOK_WINDOW = 2


def look_variants(keys, end):
    """The solution after each first look, and after the longest one each
    wait one step shorter and one step longer: (what, phase, script)."""
    variants = [(f"after a first look of {look} ms", fenetres.later(keys, end, 0, look))
                for look in LOOKS]
    looked, looked_end = fenetres.later(keys, end, 0, LOOKS[-1])
    # The look itself is the first wait.
    for i in [i for i in fenetres.waits(looked) if i > 0]:
        what = f"wait before key {i + 1} ({keys[i][1]}) after a first look of {LOOKS[-1]} ms"
        variants += [(f"{what} one step shorter", fenetres.later(looked, looked_end, i,
                                                                 -fenetres.STEP)),
                     (f"{what} one step longer", fenetres.later(looked, looked_end, i,
                                                                fenetres.STEP))]
    return fenetres.in_phases(variants)


def first_look_problems(sim, level_file, keys, end):
    """What a player who reads the board first loses, one line each: a
    look after which the solution no longer wins, or a wait after the
    longest look that wins neither one step shorter nor one step longer."""
    variants = look_variants(keys, end)
    ends = fenetres.play_all(sim, level_file, [(s, p) for _, p, s in variants])
    won = {(what, phase): e == "won" for (what, phase, _), e in zip(variants, ends)}
    found = [f"{what} (phase {phase}): {e}" for (what, phase, _), e in zip(variants, ends)
             if what.startswith("after") and e != "won"]
    if found:
        return found  # the waits after a look that loses say nothing more
    for what, phase in won:
        if what.endswith("one step shorter") and not won[(what, phase)] and \
                not won[(what.replace("shorter", "longer"), phase)]:
            found.append(f"{what[:-len(' one step shorter')]} (phase {phase}): a window of "
                         f"one step")
    return found


def first_look(sim, assets):
    failures = []
    for n in range(1, LEVELS + 1):
        keys, end = fenetres.read_solution(assets, n)
        found = first_look_problems(sim, os.path.join(assets, fenetres.level_name(n)), keys, end)
        failures += [f"level {n}: {line}" for line in found]
        if not found:
            print(f"level {n}: won after a first look, every wait {LOOK_WINDOW} steps wide")
    return failures


# A level as it was before its Sektor was held back, with its solution, and
# what the first-look check must find in it.
LOOK_FIXTURES = [
    ("sektor_sans_cage.txt",
     "@20 G @120 G @220 G @1820 D @2070 D @3720 G @3820 G @3920 G @4020 G @4120 G @4220 G "
     "@4320 G @4420 G @4520 G @4620 G @4720 G @4820 G @4920 G @5020 G @5170 B @5270 B "
     "@5370 B @5470 D @5570 D @5670 D @5770 D @5870 D @5970 D @6070 D @6520 D @7350",
     ["after a first look of 1000 ms (phase 0): dead",
      "after a first look of 1000 ms (phase 249): dead",
      "after a first look of 2000 ms (phase 0): dead",
      "after a first look of 2000 ms (phase 249): dead",
      "after a first look of 3000 ms (phase 0): dead",
      "after a first look of 3000 ms (phase 249): dead"]),
]


def first_look_caught(sim, fixtures):
    failures = []
    for name, script, expected in LOOK_FIXTURES:
        found = first_look_problems(sim, os.path.join(fixtures, name), *fenetres.parse(script))
        if found != expected:
            failures.append(f"{name}: found {found}; expected {expected}")
        else:
            print(f"{name}: as expected")
    return failures


IDLE_MS = 20000


def idle(sim, assets):
    failures = []
    for n in range(1, LEVELS + 1):
        level_file = os.path.join(assets, fenetres.level_name(n))
        ends = fenetres.play_all(sim, level_file, [(f"@{IDLE_MS}", p) for p in fenetres.PHASES])
        failures += [f"level {n}: {end} after 20 s of doing nothing (phase {phase})"
                     for phase, end in zip(fenetres.PHASES, ends) if end != "playing"]
    if not failures:
        print(f"{LEVELS} levels: nobody dies in 20 s of doing nothing")
    return failures


def resting_on_bombs(check, boards):
    """For each board (its rows), the cells of the rocks, balls and keys that
    rest on a bomb: the layout checker's warning, on the boards written as
    level files; None for a board the checker said nothing of."""
    with tempfile.TemporaryDirectory() as d:
        paths = [os.path.join(d, f"{i}.txt") for i in range(len(boards))]
        for path, board in zip(paths, boards):
            with open(path, "w", encoding="utf-8", newline="") as f:
                f.write("".join(row + "\r\n" for row in board))
        out = run([check] + paths)[1] if paths else ""
    cells, said = {path: [] for path in paths}, set()
    for line in out.splitlines():
        said.add(line.split(": ", 1)[0])
        m = re.fullmatch(r"(.*): warning: row (\d+), column (\d+): .* resting on a bomb", line)
        if m:
            cells[m.group(1)].append((int(m.group(2)), int(m.group(3))))
    return [cells[path] if path in said else None for path in paths]


def board_at(sim, level_file, keys, ms):
    """The board ms after the level was drawn, the keys before then pressed."""
    script = fenetres.write([(t, k) for t, k in keys if t <= ms], ms)
    lines = run([sim, "--real-time", level_file, script])[1].splitlines()
    return lines[lines.index("board:") + 1:] if "board:" in lines else []


def memory(sim, assets, check):
    failures = []
    for n in range(1, LEVELS + 1):
        keys, end = fenetres.read_solution(assets, n)
        level_file = os.path.join(assets, fenetres.level_name(n))
        # Just before each world step, when the last one has settled.
        moments = list(range(fenetres.STEP - 10, end + 1, fenetres.STEP))
        with fenetres.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
            boards = list(pool.map(lambda ms: board_at(sim, level_file, keys, ms), moments))
        found = [(ms, cells) for ms, b, cells in zip(moments, boards,
                                                     resting_on_bombs(check, boards))
                 if cells != [] or not b]
        if found:
            ms, cells = found[0]
            failures.append(f"level {n}: at {ms} ms " + (
                f"something rests on the bomb below {cells}" if cells
                else "no board" if cells == [] else f"{check} said nothing of the board"))
        else:
            print(f"level {n}: nothing rests on a bomb in {len(moments)} world steps")
    return failures


# A shortest known win smaller than this part of the solution, in keys and
# world steps, may skip the level's idea: it needs a note saying why it is
# acceptable.
FAR_SHORTER = 0.75
SHORTCUTS = os.path.join(RACINE, "levels", "raccourcis.txt")


def read_shortcuts(path):
    """{level: (step script, note)} from lines "N: SCRIPT" or "N: SCRIPT | NOTE"."""
    known = {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            head, _, rest = line.partition(":")
            script, _, note = rest.partition("|")
            if not head.strip().isdigit() or int(head) in known:
                raise ValueError(f"{path}, line {number}: not a new 'N: SCRIPT [| NOTE]'")
            known[int(head)] = ("".join(script.split()), note.strip())
    return known


def timed_size(sim, level_file, keys, end):
    """Keys and world steps of a timed script up to its win, or None."""
    out = run([sim, "--real-time", level_file, fenetres.write(keys, end)])[1]
    if report(out, "status") != "won":
        return None
    return len(keys) + -(-int(report(out, "time") or end) // fenetres.STEP)


def known_size(sim, retime, level_file, script):
    """The size of a step script timed at a player's pace, or of the step
    script itself (keys and '.') when it cannot be played at that pace."""
    code, out, _ = run([retime, level_file, script])
    size = timed_size(sim, level_file, *fenetres.parse(out)) if code == 0 else None
    return size if size is not None else sum(c in "GHDB." for c in script)


def shortcut_problems(sim, retime, level_file, solution, known, note):
    """What is wrong with the record of a level's shortest known win (a step
    script), against the size of its solution."""
    r = run([sim, level_file, known])
    end = report(r[1], "status") or f"exit {r[0]} {r[2].strip()}"
    if end != "won":
        return [f"the shortest known win does not win ({end})"]
    size = known_size(sim, retime, level_file, known)
    if solution < size:
        return [f"the solution ({solution} keys and steps) is shorter than the shortest "
                f"known win ({size}): record it"]
    if size < FAR_SHORTER * solution and not note:
        return [f"the shortest known win ({size} keys and steps) is far shorter than the "
                f"solution ({solution}) and no note says why that route is acceptable"]
    return []


def shortcuts(sim, assets, retime):
    failures = []
    try:
        known = read_shortcuts(SHORTCUTS)
    except (OSError, ValueError) as e:
        return [str(e)]
    for n in range(1, LEVELS + 1):
        if n not in known:
            failures.append(f"level {n}: no shortest known win in {SHORTCUTS}")
            continue
        script, note = known[n]
        level_file = os.path.join(assets, fenetres.level_name(n))
        size = timed_size(sim, level_file, *fenetres.read_solution(assets, n))
        if size is None:
            failures.append(f"level {n}: the solution does not win")
            continue
        found = shortcut_problems(sim, retime, level_file, size, script, note)
        failures += [f"level {n}: {line}" for line in found]
        if not found:
            print(f"level {n}: shortest known win "
                  f"{known_size(sim, retime, level_file, script)} keys and steps, solution "
                  f"{size}" + (f" ({note})" if note else ""))
    return failures


# (level, size of the solution, shortest known win, note, what the check says)
SHORTCUT_CASES = [
    ("bon.txt", 36, "DDD.DDD.DBB.BBB.BBB.", "",
     ["the shortest known win (22 keys and steps) is far shorter than the solution (36) and "
      "no note says why that route is acceptable"]),
    ("bon.txt", 36, "DDD.DDD.DBB.BBB.BBB.", "the detour is only a tour of the board", []),
    ("bon.txt", 28, "DDD.DDD.DBB.BBB.BBB.", "", []),
    ("bon.txt", 21, "DDD.DDD.DBB.BBB.BBB.", "",
     ["the solution (21 keys and steps) is shorter than the shortest known win (22): "
      "record it"]),
    ("bon.txt", 36, "DDD.DDD.DBB.BBB.", "", ["the shortest known win does not win (playing)"]),
]


def shortcuts_caught(sim, fixtures, retime):
    failures = []
    for name, solution, known, note, expected in SHORTCUT_CASES:
        found = shortcut_problems(sim, retime, os.path.join(fixtures, name), solution, known,
                                  note)
        if found != expected:
            failures.append(f"{name}, {solution}, {known}: found {found}; expected {expected}")
    if not failures:
        print(f"{len(SHORTCUT_CASES)} cases: as expected")
    return failures


# The natural mistakes of each level: "N: STEPSCRIPT | what the player does",
# and "| winnable" after it for a mistake the level forgives.
MISTAKES = os.path.join(RACINE, "levels", "impasses.txt")
# The world steps after a mistake within which the game must show the level
# lost: Tovik dead, or its line "lost: ...".
MISTAKE_STEPS = 20
# The boards tovik-solve may search for a win after a mistake.
MISTAKE_BOARDS = 100000
# The boards it searches to find the lost verdict wrong.
VERDICT_BOARDS = 20000


def read_mistakes(path):
    """[(level, step script, what, winnable), ...] from lines
    "N: SCRIPT | WHAT" or "N: SCRIPT | WHAT | winnable"."""
    mistakes = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            head, _, rest = line.partition(":")
            fields = [x.strip() for x in rest.split("|")]
            script = "".join(fields[0].split())
            what = fields[1] if len(fields) > 1 else ""
            winnable = fields[2:] == ["winnable"]
            if (not head.strip().isdigit() or not script or not what or
                    len(fields) > 3 or (len(fields) == 3 and not winnable)):
                raise ValueError(f"{path}, line {number}: not 'N: SCRIPT | WHAT [| winnable]'")
            mistakes.append((int(head), script, what, winnable))
    return mistakes


def solver_wins(solve, level_file, script, boards, exacts=([], ["--exact"])):
    """The winning script tovik-solve finds after script, or None."""
    for exact in exacts:
        r = run([solve, "--max-states", str(boards)] + exact + ["--start", script, level_file])
        if r[0] == 0 and r[1].startswith("won"):
            return r[1].strip().splitlines()[-1]
    return None


def dead_end(sim, solve, level_file, script, winnable, boards=MISTAKE_BOARDS):
    """None when the game shows a mistake that loses the level for what it
    is (Tovik dies, or the level is said lost, within MISTAKE_STEPS world
    steps), or when a mistake the level forgives can still be won after it;
    otherwise what is wrong."""
    r = run([sim, level_file, script + "." * MISTAKE_STEPS])
    status, lost = report(r[1], "status"), report(r[1], "lost")
    if status not in ("dead", "won", "playing"):
        return f"the mistake does not play (exit {r[0]} {r[2].strip()})"
    if lost is not None:
        # Said lost: the solver must find no win from there.
        win = solver_wins(solve, level_file, script + "." * MISTAKE_STEPS, VERDICT_BOARDS, ([],))
        if win:
            return f"said lost ({lost}) while tovik-solve wins: {win}"
    if winnable:
        if status == "dead" or lost is not None:
            return f"a mistake the level should forgive ends {lost or 'in death'}"
        if solver_wins(solve, level_file, script, boards) is None:
            return "a mistake the level should forgive: tovik-solve finds no win after it"
        return None
    if status == "dead" or lost is not None:
        return None
    return (f"a silent dead end: after {MISTAKE_STEPS} world steps Tovik lives and the "
            "game does not say the level is lost")


def check_mistakes(sim, solve, mistakes, level_file_of):
    with fenetres.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        found = list(pool.map(lambda m: dead_end(sim, solve, level_file_of(m[0]), m[1], m[3]),
                              mistakes))
    for (n, script, what, _), problem in zip(mistakes, found):
        print(f"level {n}, {what}: {problem or 'as it should'}")
    return [(n, what, problem) for (n, _, what, _), problem in zip(mistakes, found) if problem]


def dead_ends(sim, assets, solve):
    try:
        mistakes = read_mistakes(MISTAKES)
    except (OSError, ValueError) as e:
        return [str(e)]
    found = check_mistakes(sim, solve, mistakes,
                           lambda n: os.path.join(assets, fenetres.level_name(n)))
    return [f"level {n}, {what}: {problem}" for n, what, problem in found]


# Levels as they were, each with a natural mistake that left it lost, and
# one that did not; small searches are enough to show it. The check must
# find the dead ends the game does not tell, and not the ones it tells.
FIXTURE_BOARDS = 20000
MISTAKE_FIXTURES = [
    # Level 5: the rock pushed the wrong way fell down a shaft past the
    # Kabal; the game now says so...
    ("roche_perdue.txt", "DDD.DDD.DDD.BB.HG.GB.D....", False, None),
    # ...and the level forgave the rock pushed the other way.
    ("roche_perdue.txt", "DDD.DDD.DDD.BB.G....", True, None),
    # Level 13 (then 14): the key taken first freed Sektors that never
    # reached Tovik: no proof on the board, a silent dead end.
    ("cle_trop_tot.txt", "GGG.GG.BB.BB........", False, "a silent dead end"),
    # Level 12 (then 17): the ball waiting at the brick door was in the last
    # blast, once Tovik lit the fuse. The door opens only in a blast that
    # takes the ball, so the ball can never move again: the game now says so
    # before the fuse is lit.
    ("porte_de_brique.txt", "B.GGG.GGG.BBB.BB.G.D...B.G.G..", False, None),
    # Level 11: the key taken first drops the bomb onto Raine, and the game
    # says so.
    ("raine_soufflee.txt", "B.BB.BG.GG.GG........", False, None),
    # A mistake said forgiven that the level does not forgive.
    ("cle_trop_tot.txt", "GGG.GG.BB.BB........", True, "a mistake the level should forgive"),
]


def dead_ends_caught(sim, fixtures, solve):
    failures = []
    for name, script, winnable, expected in MISTAKE_FIXTURES:
        problem = dead_end(sim, solve, os.path.join(fixtures, name), script, winnable,
                           FIXTURE_BOARDS)
        found = (problem is None) if expected is None else (problem or "").startswith(expected)
        if not found:
            failures.append(f"{name}, {script}: {problem}; expected {expected or 'none'}")
        else:
            print(f"{name}, {script}: as expected")
    return failures


# (fixture, options, the start of the last line tovik-solve must print)
SOLVER_CASES = [
    # The ball is walled in: no search finds a win, and only the one that
    # tells dug from undug dirt may say it saw every board.
    ("boule_emmuree.txt", [], "no win among the "),
    ("boule_emmuree.txt", ["--rows"], "no win among the "),
    ("boule_emmuree.txt", ["--exact"], "no win: every board reachable was searched"),
    ("bon.txt", ["--exact"], "DDD.DDD.DBB.BBB.BBB."),
]


def solver_claims(solve, fixtures):
    failures = []
    for name, options, expected in SOLVER_CASES:
        code, out, err = run([solve] + options + [os.path.join(fixtures, name)])
        last = out.strip().splitlines()[-1] if out.strip() else err.strip()
        if not last.startswith(expected):
            failures.append(f"tovik-solve {' '.join(options)} {name}: {last!r}; "
                            f"expected {expected!r}...")
        else:
            print(f"tovik-solve {' '.join(options)} {name}: as expected")
    return failures


def main(argv):
    commands = {"solutions": solutions, "layout": layout, "checker": checker_catches,
                "same": same_rules,
                "waits": lambda sim, assets: timing(fenetres.wait_variants, sim, assets),
                "late": lambda sim, assets: timing(fenetres.late_variants, sim, assets),
                "timing": timing_catches, "retime": retime_catches, "idle": idle,
                "look": first_look, "look-caught": first_look_caught,
                "memory": memory, "shortcuts": shortcuts, "shortcuts-caught": shortcuts_caught,
                "dead-ends": dead_ends, "dead-ends-caught": dead_ends_caught,
                "solver": solver_claims}
    # shortcuts and shortcuts-caught take TOVIK_RETIME as well, dead-ends and
    # dead-ends-caught TOVIK_SOLVE, memory TOVIK_CHECK.
    extra = 1 if argv[1:2] in (["shortcuts"], ["shortcuts-caught"], ["dead-ends"],
                               ["dead-ends-caught"], ["memory"]) else 0
    if len(argv) != 4 + extra or argv[1] not in commands:
        print(__doc__, file=sys.stderr)
        return 2
    failures = commands[argv[1]](*argv[2:])
    for f in failures:
        print("FAILED:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
