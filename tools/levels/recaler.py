#!/usr/bin/python3
"""From a winning step script to a timed solution that passes the real-time
checks, a level designer's aid.

    recaler.py TOVIK_SIM TOVIK_RETIME LEVELFILE STEPSCRIPT [SLACK]

1. Splits every step of three keys or more ("DDD." becomes "DD.D."): a
   player at 100 ms a key presses two keys between two world steps, not
   three. A split that loses the level in step mode (in both orders of the
   world and the enemy steps) is tried again with one '.' less in the next
   wait, then after the first key; a step that cannot be split stays.
2. Times the script with tovik-retime.
3. Runs the checks of niveaux.retards and niveaux.attentes on it (SLACK
   steps late, 1 by default, 2 for the teaching levels 1 to 8); while some
   variant loses, tries one more '.' around the first keys it names (with one
   less in the next wait, or not), and keeps the change that loses least.
Prints the timed script on stdout and what still loses on stderr; exits 0
when nothing does. The result belongs in assets/solutions/ once it passes.
"""
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fenetres  # noqa: E402


SEMENCE, TIRAGES = 1000, 24


class Recalage:
    def __init__(self, sim, retime, level_file, slack):
        self.sim, self.retime, self.level_file, self.slack = sim, retime, level_file, slack

    def gagne_en_pas(self, script):
        for ordre in (fenetres_pas_monde, fenetres_pas_ennemis):
            r = subprocess.run([self.sim, self.level_file, ordre(script)],
                               capture_output=True, text=True)
            if "status: won" not in r.stdout:
                return False
        return True

    def minuter(self, script):
        r = subprocess.run([self.retime, self.level_file, script], capture_output=True,
                           text=True)
        return r.stdout if r.returncode == 0 else None

    def pertes(self, script):
        """The timed script and what of the checks it loses, or (None, None)."""
        if not self.gagne_en_pas(script):
            return None, None
        minute = self.minuter(script)
        if minute is None:
            return None, None
        keys, end = fenetres.parse(minute)
        variants = [("the solution", p, fenetres.write(keys, end)) for p in fenetres.PHASES]
        variants += fenetres.late_variants(keys, end, self.slack)
        variants += fenetres.wait_variants(keys, end, self.slack)
        # More random players than the checks have, so that the checks pass
        # with room to spare.
        self.hasards = fenetres.random_lateness(len(keys), SEMENCE, TIRAGES)
        variants += fenetres.in_phases([(f"player {d + 1} late at random",
                                         fenetres.delayed(keys, end, v))
                                        for d, v in enumerate(self.hasards)])
        perdues = fenetres.lost(self.sim, self.level_file, variants)
        return minute, [self.nommer(ligne, keys, end) for ligne in perdues]

    def nommer(self, ligne, keys, end):
        """A random player's loss named after the first key whose lateness
        makes it lose (the keys after it on time)."""
        m = re.match(r"(player|random lateness) (\d+)(?: late at random)? \(phase (\d+)\)", ligne)
        if not m:
            return ligne
        tirages = (self.hasards if m.group(1) == "player"
                   else fenetres.random_lateness(len(keys), 0))  # those of late_variants
        retards, phase = tirages[int(m.group(2)) - 1], int(m.group(3))

        def perd(k):
            script = fenetres.write(*fenetres.delayed(keys, end,
                                                       retards[:k] + [0] * (len(keys) - k)))
            return fenetres.play(self.sim, self.level_file, script, phase) != "won"

        bas, haut = 0, len(keys)
        while bas < haut:
            milieu = (bas + haut) // 2
            if perd(milieu):
                haut = milieu
            else:
                bas = milieu + 1
        return f"{ligne} from key {max(bas, 1)} (on)"

    def couper(self, script):
        """Every step of three keys or more split, where the level allows."""
        i = 0
        while True:
            m = re.search(r"(?<![GHDB])([GHDB]{3,})\.", script[i:])
            if not m:
                return script
            a, b = i + m.start(1), i + m.end(1)
            pas = script[a:b]
            for essai in avec_compensation([script[:a] + pas[:c] + "." + pas[c:] + script[b:]
                                            for c in (2, 1)], b + 1):
                if self.gagne_en_pas(essai):
                    script = essai
                    break
            i = a + 1

    def reparer(self, script, tours=12):
        minute, perdues = self.pertes(script)
        if minute is None:
            raise SystemExit("recaler.py: the step script does not win")
        for _ in range(tours):
            if not perdues:
                break
            meilleur = None
            for k in touches_nommees(perdues)[:3]:
                for essai in autour(script, k):
                    m2, p2 = self.pertes(essai)
                    if m2 is not None and (meilleur is None or len(p2) < len(meilleur[2])):
                        meilleur = (essai, m2, p2)
                if meilleur and len(meilleur[2]) < len(perdues):
                    break
            if not meilleur or len(meilleur[2]) >= len(perdues):
                break
            script, minute, perdues = meilleur
        return minute, perdues


def fenetres_pas_monde(script):
    return script


def fenetres_pas_ennemis(script):
    return script.replace(".", "ew")


def avec_compensation(scripts, debut):
    """Each script, then the same with one '.' less in its next wait."""
    out = []
    for s in scripts:
        out.append(s)
        attente = re.search(r"\.{2,}", s[debut:])
        if attente:
            q = debut + attente.start()
            out.append(s[:q] + s[q + 1:])
    return out


def position(script, k):
    """Where the k-th key (from 1) of a step script is."""
    n = 0
    for i, c in enumerate(script):
        if c in "GHDB":
            n += 1
            if n == k:
                return i
    return None


def touches_nommees(perdues):
    out = []
    for ligne in perdues:
        m = re.search(r"key (\d+) \(", ligne)
        if m and int(m.group(1)) not in out:
            out.append(int(m.group(1)))
    return out


def autour(script, k):
    """One more '.' before or after the keys k - 1, k, k + 1, each also with
    one '.' less in the wait after it."""
    essais = []
    for kk in (k, k - 1, k + 1):
        p = position(script, kk)
        if p is not None:
            for q in (p, p + 1):
                essais += avec_compensation([script[:q] + "." + script[q:]], q + 1)
    return essais


def main(argv):
    if len(argv) not in (5, 6):
        print(__doc__, file=sys.stderr)
        return 2
    sim, retime, level_file, script = argv[1:5]
    slack = int(argv[5]) if len(argv) == 6 else 1
    r = Recalage(sim, retime, level_file, slack)
    script = "".join(script.split())
    coupe = r.couper(script)
    minute, perdues = r.reparer(coupe)
    print(minute, end="")
    for ligne in perdues:
        print("still loses:", ligne, file=sys.stderr)
    return 1 if perdues else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
