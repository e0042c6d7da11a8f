#!/usr/bin/env python3
"""The layers' check on small trees: a sound one passes, and each way of
breaking a layer is named with its file and line."""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

VERIFICATEUR = Path(__file__).resolve().parents[2] / "tools" / "couches" / "verifier_couches.py"

# A little house that keeps every rule, from the ground to the programs.
SAINE = {
    "platform/plateforme.h": "#include <string>\n",
    "platform/qt/plateforme_qt.cpp": '#include "platform/plateforme.h"\n#include <QWidget>\n',
    "platform/web/plateforme_web.cpp": '#include "platform/plateforme.h"\n#include <emscripten.h>\n',
    "platform/music/fluidsynth.cpp": "#include <fluidsynth.h>\n",
    "engine/jeu.h": '#include "platform/plateforme.h"\n',
    "levels/simulateur.cpp": '#include "engine/jeu.h"\n#include "platform/virtual/x.h"\n',
    "ui/form1.cpp": '#include "engine/jeu.h"\n#include "platform/qt/plateforme_qt.h"\n#include <QtWidgets/QMenu>\n',
    "editor/fenetre.cpp": '#include "ui/form1.h"\n#include "levels/recherche.h"\n',
    "app/main.cpp": '#include "ui/form1.h"\n#include <QApplication>\n',
    "app/main_web.cpp": '#include "platform/web/plateforme_web.h"\n#include <emscripten.h>\n',
    "tests/ui/test_form1.cpp": '#include "editor/fenetre.h"\n#include <QTest>\n#include <emscripten.h>\n',
    "build/moc_form1.cpp": '#include "tests/x.h"\n',
}

# One broken include each: the file, its lines, and the line at fault.
FAUTES = [
    ("engine/jeu.cpp", '#include "engine/jeu.h"\n#include "ui/form1.h"\n', 2),
    ("engine/cliche.cpp", "#include <QString>\n", 1),
    ("platform/virtual/x.cpp", '#include "platform/qt/plateforme_qt.h"\n', 1),
    ("platform/dossiers.cpp", '#include "engine/jeu.h"\n', 1),
    ("ui/plateau.cpp", "\n#include <emscripten/html5.h>\n", 2),
    ("levels/recherche.cpp", '#include "editor/plan.h"\n', 1),
    ("engine/musique.cpp", "#  include <fluidsynth.h>\n", 1),
    ("app/main_web.cpp", '#include "ui/textes.h"\n', 1),
    ("app/main.cpp", "#include <emscripten.h>\n", 1),
    ("nouveau/x.cpp", "", 1),
]


def écrire(racine: Path, fichiers: dict):
    for chemin, texte in fichiers.items():
        (racine / chemin).parent.mkdir(parents=True, exist_ok=True)
        (racine / chemin).write_text(texte, encoding="utf-8")


def vérifier(racine: Path):
    fait = subprocess.run([sys.executable, str(VERIFICATEUR), str(racine)],
                          capture_output=True, text=True, check=False)
    return fait.returncode, fait.stdout


class Couches(unittest.TestCase):
    def test_une_maison_saine_passe(self):
        with tempfile.TemporaryDirectory() as dossier:
            écrire(Path(dossier), SAINE)
            self.assertEqual(vérifier(Path(dossier)), (0, ""))

    def test_chaque_faute_est_nommee_a_sa_ligne(self):
        for chemin, texte, ligne in FAUTES:
            with self.subTest(chemin=chemin), tempfile.TemporaryDirectory() as dossier:
                écrire(Path(dossier), {**SAINE, chemin: texte})
                code, sortie = vérifier(Path(dossier))
                self.assertEqual(code, 1, sortie)
                self.assertEqual(sortie.splitlines(), [sortie.splitlines()[0]], sortie)
                self.assertTrue(sortie.startswith(f"{chemin}:{ligne}: "), sortie)

    def test_la_maison_du_jeu_tient_ses_couches(self):
        code, sortie = vérifier(VERIFICATEUR.parents[2])
        self.assertEqual(code, 0, sortie)


if __name__ == "__main__":
    unittest.main()
