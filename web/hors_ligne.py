#!/usr/bin/python3
"""Writes the page's service worker (hors_ligne.js) into the built page's
folder: the list of every file the page has there and, as its version, a
hash of all of them, so that the worker changes whenever the page does.

    hors_ligne.py MODELE DOSSIER_DE_LA_PAGE"""
import hashlib
import json
import os
import sys

NOM = "hors_ligne.js"


def main(modele, dossier):
    fichiers = []
    for racine, _, noms in os.walk(dossier):
        for nom in noms:
            chemin = os.path.relpath(os.path.join(racine, nom), dossier).replace(os.sep, "/")
            if chemin != NOM and not nom.startswith("."):
                fichiers.append(chemin)
    fichiers.sort()
    empreinte = hashlib.sha256()
    for chemin in fichiers:
        empreinte.update(chemin.encode() + b"\0")
        with open(os.path.join(dossier, chemin), "rb") as f:
            empreinte.update(hashlib.sha256(f.read()).digest())
    with open(modele, encoding="utf-8") as f:
        texte = f.read()
    texte = texte.replace("@VERSION@", empreinte.hexdigest()[:16])
    texte = texte.replace("@FICHIERS@", json.dumps(fichiers, ensure_ascii=False))
    with open(os.path.join(dossier, NOM), "w", encoding="utf-8") as f:
        f.write(texte)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
