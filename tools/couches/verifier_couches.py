#!/usr/bin/env python3
"""Checks the house's layers: every source file includes only from its own
folder and the layers below it, and names only the toolkits it is written for.

    verifier_couches.py [TREE]

TREE is the top of the source tree (the folder above this script's by
default). Each file that breaks a rule is printed as "path:line: why"; the exit
status is 1 when there is one, 0 otherwise. The tests and the benchmarks stand
above everything and are not checked.

From the ground up: the platform's neutral files; its music and its three
toolkits (the desktop's Qt, the headless fake, the browser's Emscripten); the
engine, which knows no toolkit; the levels' tools (on the headless toolkit) and
the game's windows (on Qt); the editor; the programs.
"""
import os
import re
import sys
from pathlib import Path

# The folders each folder may include from, besides its own.
COUCHES = {
    "platform": [],
    "platform/music": ["platform"],
    "platform/qt": ["platform", "platform/music"],
    "platform/virtual": ["platform"],
    "platform/web": ["platform"],
    "engine": ["platform"],
    "levels": ["engine", "platform", "platform/virtual"],
    "ui": ["engine", "platform", "platform/qt"],
    "editor": ["ui", "levels", "engine", "platform", "platform/qt"],
    "tools/options": [],
    "tools/sim": ["tools/options", "levels", "engine", "platform", "platform/virtual"],
    "tools/levels": ["tools/options", "levels", "engine", "platform", "platform/virtual"],
    # The desktop's and the browser's entry points share a folder, not a toolkit.
    "app/main.cpp": ["ui", "engine", "platform", "platform/qt"],
    "app/main_web.cpp": ["engine", "platform", "platform/web"],
}

# A toolkit's headers, and the only places that may name them.
BOITES_A_OUTILS = {
    "Qt": (re.compile(r"^(Q[A-Z]\w*|Qt\w*(/.*)?)$"),
           ["platform/qt", "ui", "editor", "app/main.cpp"]),
    "Emscripten": (re.compile(r"^emscripten(\.h|/.*)$"), ["platform/web", "app/main_web.cpp"]),
    "FluidSynth": (re.compile(r"^fluidsynth(\.h|/.*)$"), ["platform/music"]),
}

# Above every layer: they may include anything.
AU_DESSUS = ("tests/", "bench/")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def couche_de(chemin: str) -> str | None:
    """The entry of COUCHES that governs a file: the file itself, or its
    nearest folder that has one."""
    if chemin in COUCHES:
        return chemin
    dossier = str(Path(chemin).parent)
    while dossier not in ("", "."):
        if dossier in COUCHES:
            return dossier
        dossier = str(Path(dossier).parent)
    return None


def sources(racine: Path):
    """The tree's C++ files, without the build folders and Git's own."""
    for dossier, sous_dossiers, fichiers in os.walk(racine):
        sous_dossiers[:] = sorted(d for d in sous_dossiers if not d.startswith(("build", ".")))
        for fichier in sorted(fichiers):
            if fichier.endswith((".cpp", ".h")):
                yield Path(dossier) / fichier


def fautes(racine: Path):
    for source in sources(racine):
        chemin = source.relative_to(racine).as_posix()
        if chemin.startswith(AU_DESSUS):
            continue
        couche = couche_de(chemin)
        if couche is None:
            yield f"{chemin}:1: ce dossier n'a pas de place parmi les couches (COUCHES de {Path(__file__).name})"
            continue
        sienne = str(Path(couche).parent) if couche.endswith((".cpp", ".h")) else couche
        permises = set(COUCHES[couche]) | {sienne}
        texte = source.read_text(encoding="utf-8", errors="replace")
        for numéro, ligne in enumerate(texte.splitlines(), 1):
            trouvé = INCLUDE.match(ligne)
            if not trouvé:
                continue
            guillemet, inclus = trouvé.groups()
            if guillemet == '"':
                dossier = str(Path(inclus).parent)
                if dossier not in permises:
                    yield f"{chemin}:{numéro}: {couche} n'inclut pas \"{inclus}\" ({dossier} n'est pas une couche sous la sienne)"
                continue
            for boîte, (motif, connaisseurs) in BOITES_A_OUTILS.items():
                if motif.match(inclus) and couche not in connaisseurs:
                    yield f"{chemin}:{numéro}: {couche} ne connaît pas {boîte} (<{inclus}>)"


def main() -> int:
    racine = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2]
    trouvées = list(fautes(racine))
    for faute in trouvées:
        print(faute)
    return 1 if trouvées else 0


if __name__ == "__main__":
    sys.exit(main())
