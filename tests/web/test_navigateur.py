#!/usr/bin/python3
"""The browser's page played in Debian's headless Chromium, as a player at
the keyboard: the splash, the name, level 1's timed solution up to level 2,
the music started by the first key, a death and its question (which Escape
does not close), a level lost said over the board, the menus by their access
keys, and the roster kept in the browser across a reload and a second tab.

    tests/web/test_navigateur.py     (after scripts/web.sh --build)
"""
import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import navigateur as n  # noqa: E402

SOLUTIONS = os.path.join(n.RACINE, "assets", "solutions")
CLE = "tovik/Utilisateur.txt"


def boite(p):
    """The open box: (title, text, buttons), or None."""
    return n.js(p, """Tovik.boîte && [document.getElementById('boiteTitre').textContent,
        document.getElementById('boiteTexte').textContent,
        [...document.getElementById('boiteBoutons').children].map(b => b.textContent)]""")


def niveaux_actifs(p):
    return n.js(p, "[...document.querySelectorAll('.MnuLevel')].filter(b => !b.disabled).length")


def touches(p, suite, ecart=0.06):
    for t in suite:
        n.touche(p, t)
        time.sleep(ecart)


class Navigateur(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls._serveur = n.serveur()
        cls.adresse = cls._serveur.__enter__()
        cls._chromium = n.chromium()
        cls.p = cls._chromium.__enter__()

    @classmethod
    def tearDownClass(cls):
        cls._chromium.__exit__(None, None, None)
        cls._serveur.__exit__(None, None, None)

    def setUp(self):
        # Each case starts from an empty roster, in one tab.
        p = self.p
        while len(p.window_handles) > 1:
            p.switch_to.window(p.window_handles[-1])
            p.close()
        p.switch_to.window(p.window_handles[0])
        p.get(self.adresse)
        p.execute_script("localStorage.clear()")

    def registre(self):
        return n.js(self.p, f"localStorage.getItem('{CLE}')")

    def quitter(self):
        """Fichier > Quitter by the access keys, then Oui: the roster saved."""
        p = self.p
        n.alt(p, "f")
        self.assertEqual(n.js(p, "document.activeElement.textContent"), "Nouvelle Partie")
        n.touche(p, "q")
        n.attendre(p, "Tovik.boîte")
        self.assertEqual(boite(p), ["FIN DE PARTIE", "Êtes vous bien sur de vouloir quitter?",
                                    ["Oui", "Non"]])
        n.touche(p, "Enter")
        n.attendre(p, "Tovik.terminé")

    def test_niveau_1_joue_au_clavier_jusqu_au_niveau_2(self):
        p = self.p
        n.ouvrir_partie(p, self.adresse, "Zoé")
        self.assertEqual(n.js(p, "document.title"), "Tovik Owning Game ---> Zoé")
        self.assertEqual(n.js(p, "Tovik.étatJeu.niveau"), 1)
        self.assertEqual(niveaux_actifs(p), 1)
        # The board is the page's largest canvas.
        self.assertEqual(n.js(p, """[...document.querySelectorAll('canvas')].sort((a, b) =>
            b.width * b.height - a.width * a.height)[0].id"""), "plateau")
        # The first key (the splash's letter) started the music: a looping
        # source plays on a running audio context, and its clock moves.
        n.attendre(p, "Tovik.son.source !== null", delai=10)
        self.assertEqual(n.js(p, "Tovik.son.ctx.state"), "running")
        self.assertTrue(n.js(p, "Tovik.son.source.loop"))
        self.assertAlmostEqual(n.js(p, "Tovik.son.fin - Tovik.son.début"), 60.0, places=2)
        t0 = n.js(p, "Tovik.son.ctx.currentTime")
        time.sleep(0.3)
        self.assertGreater(n.js(p, "Tovik.son.ctx.currentTime"), t0 + 0.1)

        n.jouer_solution(p, os.path.join(SOLUTIONS, "Level 1.txt"))
        n.attendre(p, "Tovik.étatJeu.niveau === 2", delai=5)
        self.assertEqual(niveaux_actifs(p), 2)

        # Musique > Arrêter, then Démarrer, from the keyboard.
        n.alt(p, "m")
        n.touche(p, "a")
        n.attendre(p, "Tovik.son.source === null")
        n.alt(p, "m")
        n.touche(p, "d")
        n.attendre(p, "Tovik.son.source !== null")

        self.quitter()
        self.assertEqual(self.registre(), '"Zoé"\r\n"2"\r\n')
        self.assertTrue(n.js(p, "Tovik.son.source === null"))

    def test_une_mort_pose_sa_question_qu_echap_ne_ferme_pas(self):
        p = self.p
        # A roster as a returning player left it: this one reached level 5.
        p.execute_script(f"localStorage.setItem('{CLE}', '\"Kamikaze\"\\r\\n\"5\"\\r\\n')")
        n.ouvrir_partie(p, self.adresse, "Kamikaze")
        self.assertEqual(niveaux_actifs(p), 5)
        # Niveau > Niveau 5 from the keyboard: Alt+N, four times down, Enter.
        n.alt(p, "n")
        touches(p, ["ArrowDown"] * 4, 0.02)
        self.assertEqual(n.js(p, "document.activeElement.textContent"), "Niveau 5")
        n.touche(p, "Enter")
        n.attendre(p, "Tovik.étatJeu.niveau === 5")
        départ = n.js(p, "[Tovik.étatJeu.ligne, Tovik.étatJeu.colonne]")
        # Right along the top, then down the shaft onto the Kabal.
        touches(p, ["D"] * 7 + ["B"] * 6)
        n.attendre(p, "Tovik.boîte", delai=5)
        titre, texte, boutons = boite(p)
        self.assertEqual((titre, boutons), ("FIN DE PARTIE", ["Oui", "Non"]))
        self.assertIn("MORT PIQUÉ", texte)
        # No way out but an answer: Escape, the arrows and Tab leave it open
        # and the arrows reach neither the board nor the buttons.
        for t in ["Escape", "ArrowLeft", "ArrowDown", "Escape"]:
            n.touche(p, t)
        time.sleep(0.6)
        self.assertIsNotNone(boite(p))
        self.assertEqual(n.js(p, "document.activeElement.textContent"), "Oui")
        # Oui: the level starts again.
        n.touche(p, "Enter")
        n.attendre(p, "!Tovik.boîte")
        n.attendre(p, f"Tovik.étatJeu.ligne === {départ[0]} && Tovik.étatJeu.colonne === {départ[1]}")
        self.assertEqual(n.js(p, "Tovik.étatJeu.niveau"), 5)

    def test_un_niveau_perdu_le_dit_sur_le_plateau(self):
        p = self.p
        p.execute_script(f"localStorage.setItem('{CLE}', '\"Zoé\"\\r\\n\"19\"\\r\\n')")
        n.ouvrir_partie(p, self.adresse, "Zoé")
        n.alt(p, "n")
        touches(p, ["ArrowDown"] * 18, 0.02)
        n.touche(p, "Enter")
        n.attendre(p, "Tovik.étatJeu.niveau === 19")
        self.assertTrue(n.js(p, "document.getElementById('impasse').hidden"))
        # The first ball pushed left, into the corner.
        touches(p, ["D", "D", "H", "B", "B", "G"], 0.12)
        n.attendre(p, "!document.getElementById('impasse').hidden", delai=5)
        self.assertEqual(n.js(p, "document.getElementById('impasseRaison').textContent"),
                         "Cette boule ne peut plus rejoindre Raine")
        self.assertIn("Auto-Destruction", n.js(p, "document.getElementById('impasse').textContent"))
        # The frame stands on cell (4, 2) of the board, which the canvas
        # draws as large as fits, centred; the band lies below it.
        cadre, bande, zone = n.js(p, """['impasseCase', 'impasse', 'zone'].map(id => {
            const r = document.getElementById(id).getBoundingClientRect();
            return [r.left, r.top, r.width, r.height]; })""")
        k = min(zone[2] / 18, zone[3] / 12)
        gauche, haut = zone[0] + (zone[2] - 18 * k) / 2, zone[1] + (zone[3] - 12 * k) / 2
        for obtenu, attendu in zip(cadre, [gauche + k, haut + 3 * k, k, k]):
            self.assertAlmostEqual(obtenu, attendu, delta=1.5)
        self.assertGreater(bande[1], haut + 6 * k)
        # The game goes on under it; Auto-Destruction starts the level again
        # and takes the band away.
        self.assertFalse(n.js(p, "Tovik.boîte"))
        # Alt+A reaches Auteur, A again Auto-Destruction, Enter chooses it.
        n.alt(p, "a")
        n.touche(p, "a")
        self.assertEqual(n.js(p, "document.activeElement.textContent"), "Auto-Destruction")
        n.touche(p, "Enter")
        n.attendre(p, "Tovik.boîte")
        n.touche(p, "Enter")
        n.attendre(p, "document.getElementById('impasse').hidden", delai=5)
        self.assertTrue(n.js(p, "document.getElementById('impasseCase').hidden"))

    def test_le_registre_survit_a_un_rechargement_et_a_un_second_onglet(self):
        p = self.p
        n.ouvrir_partie(p, self.adresse, "Zoé")
        n.jouer_solution(p, os.path.join(SOLUTIONS, "Level 1.txt"))
        n.attendre(p, "Tovik.étatJeu.niveau === 2", delai=5)
        # Reloaded without quitting (the desktop's close button): the level
        # won is kept, and the same player finds it in the level menu.
        n.ouvrir_partie(p, self.adresse, "Zoé")
        self.assertEqual(self.registre(), '"Zoé"\r\n"2"\r\n')
        self.assertEqual(niveaux_actifs(p), 2)
        self.assertEqual(n.js(p, "Tovik.étatJeu.niveauMax"), 2)

        # A second tab, another player, saved first; then the first tab's
        # save keeps him.
        premier = p.current_window_handle
        p.switch_to.new_window("tab")
        n.ouvrir_partie(p, self.adresse, "Léa")
        self.assertEqual(niveaux_actifs(p), 1)
        self.quitter()
        self.assertEqual(self.registre(), '"Zoé"\r\n"2"\r\n"Léa"\r\n"1"\r\n')
        p.switch_to.window(premier)
        self.quitter()
        self.assertEqual(self.registre(), '"Zoé"\r\n"2"\r\n"Léa"\r\n"1"\r\n')

    def test_fenetres_et_menus(self):
        p = self.p
        n.ouvrir_partie(p, self.adresse, "Zoé")
        # Every menu of the bar, in order, with its access key.
        self.assertEqual(n.js(p, "[...document.querySelectorAll('#menus .entree > button')].map(b => b.textContent)"),
                         ["Fichier", "Niveau", "Solution", "Instructions", "Auteur",
                          "Auto-Destruction", "Musique"])
        self.assertEqual(n.js(p, "document.querySelectorAll('#MnuSolution + .menu button').length"), 20)
        # Alt and a letter open a menu; the arrows walk the bar, Escape
        # leaves the keyboard on the bar, a second Escape gives it back.
        n.alt(p, "f")
        n.touche(p, "ArrowRight")
        self.assertEqual(n.js(p, "document.activeElement.textContent"), "Niveau 1")
        n.touche(p, "Escape")
        self.assertEqual(n.js(p, "document.activeElement.id"), "MnuLevelGlobal")
        n.touche(p, "ArrowRight")
        self.assertEqual(n.js(p, "document.activeElement.id"), "MnuSolution")
        n.touche(p, "Escape")
        self.assertEqual(n.js(p, "document.activeElement.id"), "plateau")
        # The author's message: an OK box that Escape closes. Auteur and
        # Auto-Destruction share their access key: it moves between them.
        n.alt(p, "a")
        self.assertEqual(n.js(p, "document.activeElement.id"), "MnuAuteur")
        n.touche(p, "Enter")
        n.attendre(p, "Tovik.boîte")
        self.assertIn("Mathis Verlaine", boite(p)[1])
        n.touche(p, "Escape")
        n.attendre(p, "!Tovik.boîte")
        # The instructions, over the page; Retour hides them.
        n.alt(p, "i")
        n.attendre(p, "!document.getElementById('Instructions').hidden")
        self.assertIn("Le but du jeu", n.js(p, "document.getElementById('EtiTexte6').textContent"))
        self.assertIn("un Sektor à deux cases", n.js(p, "document.getElementById('EtiSektorPas').textContent"))
        n.touche(p, "Enter")
        n.attendre(p, "document.getElementById('Instructions').hidden")
        # Back on a board left alone for a while, the first arrow walks
        # Tovik at once, and the page says where he is.
        time.sleep(1.5)
        place = n.js(p, "[Tovik.étatJeu.ligne, Tovik.étatJeu.colonne]")
        n.touche(p, "D")
        n.attendre(p, f"Tovik.étatJeu.colonne === {place[1] + 1}", delai=1)
        # P pauses: the arrows do nothing until P resumes.
        n.touche(p, "p")
        n.attendre(p, "!document.getElementById('pause').hidden")
        place = n.js(p, "[Tovik.étatJeu.ligne, Tovik.étatJeu.colonne]")
        n.touche(p, "D")
        time.sleep(0.4)
        self.assertEqual(n.js(p, "[Tovik.étatJeu.ligne, Tovik.étatJeu.colonne]"), place)
        n.touche(p, "p")
        n.attendre(p, "document.getElementById('pause').hidden")
        n.touche(p, "D")
        n.attendre(p, f"Tovik.étatJeu.colonne === {place[1] + 1}", delai=1)
        # Auto-Destruction asks first; Non leaves the board as it is.
        n.alt(p, "a")
        n.touche(p, "a")
        self.assertEqual(n.js(p, "document.activeElement.id"), "MnuDestruct")
        n.touche(p, "Enter")
        n.attendre(p, "Tovik.boîte")
        self.assertEqual(boite(p)[1], "Êtes vous bien sur de vouloir vous suicider?")
        n.touche(p, "n")
        n.attendre(p, "!Tovik.boîte")


if __name__ == "__main__":
    unittest.main(verbosity=2)
