#!/usr/bin/python3
"""The browser page's budgets, in Debian's headless Chromium (bench/README.md).

    bench/page_web.py [RUNS]      (after scripts/web.sh --build)

- download: every file of build-web/page/, each compressed with gzip -9 as a
  server would send it (the MP3 gains nothing), added up; and what the
  first visit really asks the site for, the service worker's first fill of
  its cache included (every file it serves, compressed the same way, once
  per request);
- first board: from the page's opening (its navigation start) to the first
  board drawn, the splash closed with a letter and the name typed as soon
  as each shows; median of RUNS (5) fresh browsers. The budget is on the
  page's own time: the time the page waited for the player (from ready for
  the splash's key to the key, from the name box shown to its answer, which
  the driver's round trips make long) is left out; both are printed; the
  same with Chromium's CPU slowed 4 times (a low-end phone);
- idle CPU: the browser's processes together over 20 s in level 1 with the
  music playing (not muted), less the same browser over 20 s on an empty
  page, once the service worker has filled its cache. Exits 1 when a
  budget is missed."""
import gzip
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import navigateur as n  # noqa: E402

TCK = os.sysconf("SC_CLK_TCK")
echec = False


def verifier(nom, valeur, limite, unite):
    global echec
    ok = valeur <= limite
    echec |= not ok
    print(f"{'budget met:   ' if ok else 'BUDGET MISSED:'} {nom}: {valeur:.3f} {unite} (limit {limite} {unite})")


def compresse(chemin):
    with open(chemin, "rb") as fh:
        octets = fh.read()
    return len(octets), min(len(octets), len(gzip.compress(octets, 9)))


def telechargement():
    total = brut = 0
    for racine, _, fichiers in os.walk(n.PAGE):
        for f in fichiers:
            b, c = compresse(os.path.join(racine, f))
            brut += b
            total += c
    print(f"download: {brut / 1048576:.2f} MiB as files, {total / 1048576:.2f} MiB compressed")
    return total / 1048576


def premiere_visite():
    """What the first visit asks the site for, until the service worker has
    stored the page: the requests' files, compressed, added up."""
    demandes = []
    with n.serveur(demandes=demandes) as adresse, n.chromium() as p:
        n.ouvrir_partie(p, adresse, "Zoé")
        n.attendre(p, "Tovik.son.source !== null", delai=10)
        n.attendre(p, "navigator.serviceWorker.controller !== null", delai=30)
        time.sleep(1)
    total = 0
    for chemin in demandes:
        fichier = os.path.join(n.PAGE, chemin.lstrip("/") or "index.html")
        if os.path.isfile(fichier):
            total += compresse(fichier)[1]
    print(f"first visit: {len(demandes)} requests, {total / 1048576:.2f} MiB compressed")
    return total / 1048576


def premier_plateau(adresse, runs, ralenti=1):
    premiers, propres = [], []
    for _ in range(runs):
        with n.chromium() as p:
            if ralenti > 1:
                p.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": ralenti})
            n.ouvrir_partie(p, adresse, "Zoé")
            premier = n.js(p, "Tovik.plateaux.premier")
            m = n.js(p, "Tovik.marques")
            joueur = max(0, m["touche"] - m["prêt"]) + (m["réponse"] - m["saisie"])
            premiers.append(premier / 1000)
            propres.append((premier - joueur) / 1000)
    facon = f", CPU slowed {ralenti} times" if ralenti > 1 else ""
    for nom, v in ((f"first board after opening, answers included{facon}", premiers),
                   (f"first board after opening, the page's own time{facon}", propres)):
        print(f"{nom}: min / median / max {min(v):.3f} / {statistics.median(v):.3f} / {max(v):.3f} s")
    return statistics.median(propres)


def processus_du_profil(profil):
    """The pids of the browser's processes: those started with its profile,
    and their children."""
    tous = {}
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                ligne = f.read()
            with open(f"/proc/{pid}/stat") as f:
                parent = int(f.read().rsplit(")", 1)[1].split()[1])
        except OSError:
            continue
        tous[int(pid)] = (parent, profil.encode() in ligne)
    choisis = {p for p, (_, a) in tous.items() if a}
    change = True
    while change:
        change = False
        for p, (parent, _) in tous.items():
            if parent in choisis and p not in choisis:
                choisis.add(p)
                change = True
    return choisis


def tics(pids):
    t = 0
    for p in pids:
        try:
            with open(f"/proc/{p}/stat") as f:
                champs = f.read().rsplit(")", 1)[1].split()
            t += int(champs[11]) + int(champs[12])
        except OSError:
            pass
    return t


def cpu(profil, duree=20):
    pids = processus_du_profil(profil)
    a = tics(pids)
    time.sleep(duree)
    return (tics(processus_du_profil(profil)) - a) * 100 / TCK / duree


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 5
    verifier("download, compressed", telechargement(), 3, "MiB")
    verifier("first visit with the service worker's fill, compressed", premiere_visite(), 3, "MiB")
    with n.serveur() as adresse:
        verifier("first board (the page's own time), median", premier_plateau(adresse, runs), 1.0, "s")
        verifier("first board, CPU slowed 4 times (the page's own time), median",
                 premier_plateau(adresse, runs, ralenti=4), 3.0, "s")

        import tempfile
        with tempfile.TemporaryDirectory(prefix="tovik-bench-") as profil:
            with n.chromium(profil=profil, muet=False) as p:
                p.get("data:text/html,<title>vide</title>")
                time.sleep(3)
                vide = cpu(profil)
                n.ouvrir_partie(p, adresse, "Zoé")
                n.attendre(p, "Tovik.son.source !== null", delai=10)
                # The service worker's first fill of its cache done: what
                # follows is the game alone.
                n.attendre(p, "navigator.serviceWorker.controller !== null", delai=30)
                time.sleep(3)
                jeu = cpu(profil)
        print(f"idle CPU of the browser: empty page {vide:.2f} %, level 1 with music {jeu:.2f} % of a core")
        verifier("idle CPU above an empty page", jeu - vide, 3, "% of a core")
    sys.exit(1 if echec else 0)


if __name__ == "__main__":
    main()
