#!/usr/bin/python3
"""Plays the timed solutions in the real game, in its real window, as a
player at the keyboard would: a level designer's and tester's check.

    partie_fenetre.py [--display :11] [--runs 3] [--late MS] [--seed S]
                      [--game build/tovik] [--assets assets] [--shots DIR] [N...]

For each level N (all twenty by default), RUNS times: starts the game under
Xvfb (and openbox when it is there) on DISPLAY, closes the splash, gives the player's name,
chooses level N from the "&Niveau" menu (the roster of a copy of the
program's folder lets the player choose any level), then presses the keys of
"ASSETS/solutions/Level N.txt" with xdotool at their times after that choice,
each key up to MS ms late at random with --late (never before the key before
it). The outcome is read from the screen: the box "FIN DE PARTIE" (a death),
the ending window after level 20, or the board: the board of level N + 1 (the
level was won) or of level N still (not won), told apart by comparing the
window with pictures of both boards taken as they were chosen from the menu.
Prints one line a run, then a table of the wins of each level. Needs Xvfb,
xdotool, ImageMagick's import and Pillow (scripts/install-deps.sh).
Exits 1 unless every run was won.
"""
import argparse
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

from PIL import Image, ImageChops, ImageStat

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fenetres  # noqa: E402

ICI = os.path.dirname(os.path.abspath(__file__))
RACINE = os.path.dirname(os.path.dirname(ICI))
NOM = "Joueur"
TOUCHES = {"G": "Left", "H": "Up", "D": "Right", "B": "Down"}


def xdotool(*args, check=False):
    r = subprocess.run(["xdotool", *args], capture_output=True, text=True)
    if check and r.returncode != 0:
        raise RuntimeError(f"xdotool {' '.join(args)}: {r.stderr.strip()}")
    return r.stdout.strip()


def fenetre(*critere, delai=20.0):
    """The id of the first visible window that matches, waiting for it."""
    fin = time.monotonic() + delai
    while time.monotonic() < fin:
        ids = xdotool("search", "--onlyvisible", *critere).split()
        if ids:
            return ids[0]
        time.sleep(0.02)
    return None


def photo(id_fenetre, chemin):
    subprocess.run(["import", "-window", id_fenetre, chemin], check=True,
                   capture_output=True)
    return Image.open(chemin).convert("RGB")


def photo_posee(id_fenetre, chemin):
    """The window once a choice from the menu is over: the menu closed and
    the level drawn, two photos 0.15 s apart alike (enemies may still move)."""
    time.sleep(0.3)
    avant = photo(id_fenetre, chemin)
    for _ in range(20):
        time.sleep(0.15)
        apres = photo(id_fenetre, chemin)
        if ressemblance(avant, apres) > 0.97:
            return apres
        avant = apres
    return avant


def ressemblance(a, b):
    """The share of 25 x 25 blocks of two pictures that look alike."""
    if a.size != b.size:
        return 0.0
    diff = ImageChops.difference(a, b).convert("L")
    blocs = semblables = 0
    for y in range(0, a.size[1] - 24, 25):
        for x in range(0, a.size[0] - 24, 25):
            blocs += 1
            if ImageStat.Stat(diff.crop((x, y, x + 25, y + 25))).mean[0] < 12:
                semblables += 1
    return semblables / max(blocs, 1)


def choisir_niveau(id_fenetre, n):
    """Chooses level n from the "&Niveau" menu; the moment of the choice."""
    xdotool("windowfocus", "--sync", id_fenetre)
    xdotool("key", "alt+n")
    time.sleep(0.25)  # the menu opens on its first item
    if n > 1:
        xdotool("key", "--delay", "15", *(["Down"] * (n - 1)))
    xdotool("key", "Return")
    return time.monotonic()


class Partie:
    """One game in a copy of the program's folder."""

    def __init__(self, jeu, dossier, maison):
        self.proc = subprocess.Popen([jeu], env=dict(os.environ, HOME=maison,
                                                     XDG_RUNTIME_DIR=maison),
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        splash = fenetre("--pid", str(self.proc.pid))
        if not splash:
            raise RuntimeError("no splash")
        xdotool("windowfocus", "--sync", splash)
        xdotool("key", "Return")
        invite = fenetre("--name", "PRÉNOM DU JOUEUR")
        if not invite:
            raise RuntimeError("no name prompt")
        xdotool("windowfocus", "--sync", invite)
        xdotool("key", "ctrl+a")
        xdotool("type", "--delay", "0", NOM)
        xdotool("key", "Return")
        self.fenetre = fenetre("--name", f"Tovik Owning Game ---> {NOM}")
        if not self.fenetre:
            raise RuntimeError("no main window")

    def fin(self):
        self.proc.kill()
        self.proc.wait()


def jouer(args, dossier, maison, n, retard, alea, photos):
    """One run of level n: 'won', 'dead', 'not won' or an error, and the
    latest a key was sent after its time (ms)."""
    keys, end = fenetres.read_solution(args.assets, n)
    retards = [alea.randint(0, retard) if retard else 0 for _ in keys]
    prevus, dernier = [], 0
    for (t, k), r in zip(keys, retards):
        dernier = max(dernier, t + r)
        prevus.append((dernier, k))
    partie = Partie(os.path.join(dossier, os.path.basename(args.game)), dossier, maison)
    try:
        # Both boards as the menu draws them, then level n afresh for the play.
        references = {}
        for m in (n, n + 1) if n < fenetres.LEVELS else ():
            choisir_niveau(partie.fenetre, m)
            references[m] = photo_posee(partie.fenetre, os.path.join(photos, f"ref{m}.png"))
        t0 = choisir_niveau(partie.fenetre, n)
        pire = 0.0
        for t, k in prevus:
            attente = t0 + t / 1000 - time.monotonic()
            if attente > 0:
                time.sleep(attente)
            pire = max(pire, (time.monotonic() - t0) * 1000 - t)
            subprocess.run(["xdotool", "key", TOUCHES[k]])
        attente = t0 + (end + max(retards, default=0)) / 1000 + 0.3 - time.monotonic()
        if attente > 0:
            time.sleep(attente)
        if fenetre("--name", "FIN DE PARTIE", delai=0.3):
            return "dead", pire
        if n == fenetres.LEVELS:
            return ("won" if fenetre("--name", "THE END", delai=1.0) else "not won"), pire
        vue = photo(partie.fenetre, os.path.join(photos, f"fin{n}.png"))
        suivant, meme = ressemblance(vue, references[n + 1]), ressemblance(vue, references[n])
        return ("won" if suivant > meme and suivant > 0.7 else "not won"), pire
    finally:
        partie.fin()


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("--display", default=":11")
    p.add_argument("--runs", type=int, default=3)
    p.add_argument("--late", type=int, default=0)
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--game", default=os.path.join(RACINE, "build", "tovik"))
    p.add_argument("--assets", default=os.path.join(RACINE, "assets"))
    p.add_argument("--shots", default=None, help="keep the screenshots in this folder")
    p.add_argument("levels", nargs="*", type=int)
    args = p.parse_args()
    niveaux = args.levels or list(range(1, fenetres.LEVELS + 1))

    temp = tempfile.mkdtemp(prefix="tovik-fenetre-")
    serveurs = []
    try:
        os.environ["DISPLAY"] = args.display
        serveurs.append(subprocess.Popen(["Xvfb", args.display, "-screen", "0", "1280x900x24",
                                          "-nolisten", "tcp"], stdout=subprocess.DEVNULL,
                                         stderr=subprocess.DEVNULL))
        for _ in range(100):
            if subprocess.run(["xdotool", "getdisplaygeometry"],
                              capture_output=True).returncode == 0:
                break
            time.sleep(0.05)
        else:
            raise RuntimeError(f"no X server on {args.display}")
        if shutil.which("openbox"):  # title bars, as on a desktop; not needed
            serveurs.append(subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL,
                                             stderr=subprocess.DEVNULL))
            time.sleep(0.5)

        # The program's folder, its roster letting the player choose any level.
        dossier = os.path.join(temp, "programme")
        os.makedirs(dossier)
        shutil.copy2(args.game, dossier)
        shutil.copytree(os.path.join(os.path.dirname(args.game), "assets"),
                        os.path.join(dossier, "assets"))
        for n in range(1, fenetres.LEVELS + 1):  # the levels being checked
            shutil.copy2(os.path.join(args.assets, fenetres.level_name(n)),
                         os.path.join(dossier, "assets", fenetres.level_name(n)))
        maison = os.path.join(temp, "maison")
        os.makedirs(maison, mode=0o700)
        photos = args.shots or os.path.join(temp, "photos")
        os.makedirs(photos, exist_ok=True)
        alea = random.Random(args.seed)

        gagnes = {}
        for n in niveaux:
            for essai in range(1, args.runs + 1):
                with open(os.path.join(dossier, "assets", "Utilisateur.txt"), "w",
                          encoding="utf-8", newline="") as f:
                    f.write(f'"{NOM}"\r\n"{fenetres.LEVELS}"\r\n')
                debut = time.monotonic()
                try:
                    issue, pire = jouer(args, dossier, maison, n, args.late, alea, photos)
                except RuntimeError as e:
                    issue, pire = f"error: {e}", 0.0
                charge = os.getloadavg()[0]
                print(f"level {n} run {essai}: {issue} ({time.monotonic() - debut:.1f} s, "
                      f"keys at most {pire:.0f} ms after their time, load {charge:.2f})",
                      flush=True)
                gagnes.setdefault(n, []).append(issue == "won")
        print(f"\n| level | won ({'up to ' + str(args.late) + ' ms late' if args.late else 'on time'}) |")
        print("|---|---|")
        for n in niveaux:
            print(f"| {n} | {sum(gagnes[n])}/{len(gagnes[n])} |")
        return 0 if all(all(v) for v in gagnes.values()) else 1
    finally:
        for s in reversed(serveurs):
            s.terminate()
            s.wait()
        shutil.rmtree(temp, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
