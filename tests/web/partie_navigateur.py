#!/usr/bin/python3
"""Plays the twenty timed solutions in the browser's page, in headless
Chromium, as a player at the keyboard: slow, run by hand (after
scripts/web.sh --build), like tools/levels/partie_fenetre.py on the desktop.

    tests/web/partie_navigateur.py [N...]

For each level (all twenty by default), chooses it from the "Niveau" menu
with the keyboard (the roster lets the player choose any level), presses the
keys of assets/solutions/Level N.txt at their times after the board is
drawn, and reads the outcome: the next level drawn (won), the ending window
after level 20 (won), the box "FIN DE PARTIE" (a death), or nothing (not
won). Prints one line a level, then the table; exits 1 unless all are won."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import navigateur as n  # noqa: E402


def jouer(p, adresse, niveau):
    p.get(adresse)
    p.execute_script("localStorage.setItem('tovik/Utilisateur.txt', '\"Testeur\"\\r\\n\"20\"\\r\\n')")
    n.ouvrir_partie(p, adresse, "Testeur")
    if niveau > 1:
        nombre = n.js(p, "Tovik.plateaux.nombre")
        n.alt(p, "n")
        for _ in range(niveau - 1):
            n.touche(p, "ArrowDown")
        n.touche(p, "Enter")
        n.attendre(p, f"Tovik.étatJeu.niveau === {niveau} && Tovik.plateaux.nombre > {nombre}")
    retard = n.jouer_solution(p, os.path.join(n.RACINE, "assets", "solutions", f"Level {niveau}.txt"))
    fin = time.monotonic() + 4
    while time.monotonic() < fin:
        if n.js(p, f"Tovik.étatJeu.niveau === {niveau + 1}") or \
                n.js(p, "!document.getElementById('Fin').hidden"):
            return "gagné", retard
        if n.js(p, "Tovik.boîte !== null"):
            return "mort", retard
        time.sleep(0.05)
    return "pas gagné", retard


def main():
    niveaux = [int(a) for a in sys.argv[1:]] or list(range(1, 21))
    resultats = []
    with n.serveur() as adresse, n.chromium() as p:
        for niveau in niveaux:
            issue, retard = jouer(p, adresse, niveau)
            print(f"niveau {niveau} : {issue} (touche la plus en retard : {retard:.0f} ms)", flush=True)
            resultats.append((niveau, issue, retard))
    print("\n| Niveau | Issue | Retard max |\n|---|---|---|")
    for niveau, issue, retard in resultats:
        print(f"| {niveau} | {issue} | {retard:.0f} ms |")
    gagnes = sum(1 for _, i, _ in resultats if i == "gagné")
    print(f"\n{gagnes} sur {len(resultats)} gagnés")
    sys.exit(0 if gagnes == len(resultats) else 1)


if __name__ == "__main__":
    main()
