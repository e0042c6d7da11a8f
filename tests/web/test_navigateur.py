#!/usr/bin/python3
"""The browser's page played in Debian's headless Chromium, as a player at
the keyboard: the splash, the name, level 1's timed solution up to level 2,
the music started by the first key, a death and its question (which Escape
does not close), a level lost said over the board, the menus by their access
keys, and the roster kept in the browser across a reload and a second tab.
A menu, the instructions and a box hold a hunting Sektor where it is; the
music follows the pause and a failed load is tried again; storage the
browser blocks or that is full never stops the game; hostile stored rosters
lose no player; the windows fit small screens. Packs of levels play from the
page's address, the file picker and a drop, their progress kept under what
the pack is and the twenty levels' roster left alone; one that cannot be
played is refused in a box that names its fault, the game going on. On a
phone (Chromium's emulation, touch events), the game is played by taps and
swipes, fits the screen's width, installs (its manifest) and starts again
with its server stopped, and a page published again is taken at the next
start; on phones and a tablet, portrait and landscape, the whole board
shows, as large as the screen allows.

    tests/web/test_navigateur.py     (after scripts/web.sh --build)
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.parse

from selenium.webdriver.common.by import By

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import navigateur as n  # noqa: E402

SOLUTIONS = os.path.join(n.RACINE, "assets", "solutions")
CLE = "tovik/Utilisateur.txt"
RECUEILS = os.path.join(n.ICI, "recueils")


def lire(nom):
    with open(os.path.join(RECUEILS, nom), "rb") as f:
        return f.read()


# The packs the page's site holds for the tests: two tiny levels, the same
# with an unreadable level, and a file larger than any pack.
SERVIS = {"/essais/grottes.tovik": lire("grottes.tovik"),
          "/essais/abime.tovik": lire("abime.tovik"),
          "/essais/grand.tovik": lire("grottes.tovik") * 700}


def cle_du_recueil(titre, auteur):
    """Where the page keeps a pack's roster: a folder named from its title,
    told apart by the FNV-1a hash of its title and author, never its file."""
    marque = 14695981039346656037
    for octet in f"{titre}\n{auteur}".encode():
        marque = ((marque ^ octet) * 1099511628211) % 2 ** 64
    sur = "".join(chr(o) if chr(o).isascii() and (chr(o).isalnum() or chr(o) in "-_") else "_"
                  for o in titre.encode())
    return f"tovik/recueils/{sur[:40]}-{marque:016x}/Utilisateur.txt"


CLE_GROTTES = cle_du_recueil("Les grottes d'essai", "Zoé")


def boite(p):
    """The open box: (title, text, buttons), or None."""
    return n.js(p, """Tovik.boîte && [document.getElementById('boiteTitre').textContent,
        document.getElementById('boiteTexte').textContent,
        [...document.getElementById('boiteBoutons').children].map(b => b.textContent)]""")


def niveaux_actifs(p):
    return n.js(p, "[...document.querySelectorAll('.MnuLevel')].filter(b => !b.disabled).length")


def plateau(p):
    """A checksum of the board's pixels (the canvas alone, not what the page
    shows over it)."""
    return n.js(p, """(() => { const c = Tovik.canevas;
        const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
        let h = 0;
        for (let i = 0; i < d.length; i += 4) h = (Math.imul(h, 31) + d[i] + d[i + 1] * 7 + d[i + 2] * 13) | 0;
        return h; })()""")


def avis(p):
    """The page's notice, or None when it is hidden."""
    return n.js(p, "document.getElementById('avis').hidden ? null : document.getElementById('avisTexte').textContent")


def remplir_la_memoire(p):
    """Fills the page's storage until not even a short key fits."""
    n.js(p, """(() => { let taille = 1 << 22, i = 0;
        while (taille >= 1) {
          try { localStorage.setItem('r' + i, 'x'.repeat(taille)); i++; }
          catch (e) { taille >>= 1; }
        }
        return i; })()""")


def nouvelle_partie(p, nom):
    """Fichier > Nouvelle Partie, the name typed over the one proposed."""
    n.alt(p, "f")
    n.touche(p, "n")
    n.attendre(p, "Tovik.boîte && Tovik.boîte.saisie")
    p.execute_script("document.getElementById('boiteSaisie').select()")
    n.taper(p, nom)
    n.touche(p, "Enter")
    n.attendre(p, "!Tovik.boîte")


def touches(p, suite, ecart=0.06):
    for t in suite:
        n.touche(p, t)
        time.sleep(ecart)


def niveaux_montres(p):
    return n.js(p, "[...document.querySelectorAll('.MnuLevel')].filter(b => !b.hidden).length")


def niveaux_du_jeu_offerts(p):
    return n.js(p, "!document.querySelector('.MnuNiveauxDuJeu').disabled")


def gagner_premier_niveau_des_grottes(p):
    """Level 1 of the test pack: the ball pushed right onto Raine, which
    swallows it; Tovik steps onto Raine's top."""
    n.attendre(p, "Tovik.étatJeu.boules === 1")
    n.touche(p, "D")
    n.attendre(p, "Tovik.étatJeu.boules === 0", delai=5)
    n.touche(p, "D")
    n.attendre(p, "Tovik.étatJeu.niveau === 2", delai=5)


class Navigateur(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls._serveur = n.serveur(fichiers=SERVIS)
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
        # The instructions paused the game: P resumes. Back on a board left
        # alone for a while, the first arrow walks Tovik at once, and the
        # page says where he is.
        self.assertFalse(n.js(p, "document.getElementById('pause').hidden"))
        n.touche(p, "p")
        n.attendre(p, "document.getElementById('pause').hidden")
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

    def chasseur(self):
        """A player who reached level 10, on it: Tovik takes the key, which
        opens the lock that kept the two Sektors in the bottom corridor; they
        hunt him for some fourteen steps."""
        p = self.p
        p.execute_script(f"localStorage.setItem('{CLE}', '\"Chasseur\"\\r\\n\"10\"\\r\\n')")
        n.ouvrir_partie(p, self.adresse, "Chasseur")
        n.alt(p, "n")
        touches(p, ["ArrowDown"] * 9, 0.01)
        n.touche(p, "Enter")
        n.attendre(p, "Tovik.étatJeu.niveau === 10")
        touches(p, ["D", "B"], 0.15)
        n.attendre(p, "Tovik.étatJeu.ligne === 6 && Tovik.étatJeu.colonne === 3")

    def bouge(self, delai=1.5):
        """The board changes within delai seconds."""
        avant = plateau(self.p)
        fin = time.monotonic() + delai
        while plateau(self.p) == avant:
            self.assertLess(time.monotonic(), fin, "le plateau ne bouge pas")
            time.sleep(0.02)

    def fige(self, duree):
        """The board stays as it is for duree seconds (a step under way at
        the start is let finish)."""
        time.sleep(0.3)
        avant = plateau(self.p)
        time.sleep(duree)
        self.assertEqual(plateau(self.p), avant)

    def test_menus_fenetres_et_boites_tiennent_le_plateau(self):
        p = self.p
        self.chasseur()
        self.bouge()
        # Fichier open for 3 s: the Sektor waits; closed, it goes on.
        n.alt(p, "f")
        self.assertEqual(n.js(p, "document.activeElement.textContent"), "Nouvelle Partie")
        self.fige(3)
        n.touche(p, "Escape")
        n.touche(p, "Escape")
        self.assertEqual(n.js(p, "document.activeElement.id"), "plateau")
        self.bouge()
        # The author's box.
        n.alt(p, "a")
        n.touche(p, "Enter")
        n.attendre(p, "Tovik.boîte")
        self.fige(1)
        n.touche(p, "Escape")
        n.attendre(p, "!Tovik.boîte")
        self.bouge()
        # The instructions take the keyboard, which pauses the game, as the
        # desktop's window losing the focus; the arrows do nothing.
        n.alt(p, "i")
        n.attendre(p, "!document.getElementById('Instructions').hidden")
        n.attendre(p, "!document.getElementById('pause').hidden")
        self.assertEqual(n.js(p, "document.activeElement.id"), "CmdBack")
        place = n.js(p, "[Tovik.étatJeu.ligne, Tovik.étatJeu.colonne]")
        for t in ["G", "D", "H", "B"]:
            n.touche(p, t)
        self.fige(2)
        self.assertEqual(n.js(p, "[Tovik.étatJeu.ligne, Tovik.étatJeu.colonne]"), place)
        # Escape is Retour; the game waits for the player, as on the desktop.
        n.touche(p, "Escape")
        n.attendre(p, "document.getElementById('Instructions').hidden")
        self.assertEqual(n.js(p, "document.activeElement.id"), "plateau")
        self.fige(1)
        n.touche(p, "p")
        n.attendre(p, "document.getElementById('pause').hidden")
        self.bouge()

    def test_la_musique_suit_la_pause_et_un_chargement_rate_est_repris(self):
        p = self.p
        # The music file's first load fails (the network cut a moment).
        with n.script_avant_la_page(p, """(() => { let coupe = true; const f = window.fetch;
                window.fetch = function (u, ...r) {
                  if (coupe && String(u).includes('musique.mp3')) {
                    coupe = false;
                    return Promise.reject(new TypeError('réseau coupé'));
                  }
                  return f.call(this, u, ...r);
                }; })()"""):
            n.ouvrir_partie(p, self.adresse, "Zoé")
            time.sleep(1)
            self.assertTrue(n.js(p, "Tovik.son.source === null"))
            n.alt(p, "m")
            n.touche(p, "d")
            n.attendre(p, "Tovik.son.source !== null && Tovik.son.ctx.state === 'running'")
        # The page hidden pauses the game and the music; shown again, both
        # wait for the player; P brings both back.
        cacher = """Object.defineProperty(document, 'hidden', {configurable: true, get: () => %s});
            document.dispatchEvent(new Event('visibilitychange'));"""
        p.execute_script(cacher % "true")
        n.attendre(p, "!document.getElementById('pause').hidden")
        n.attendre(p, "Tovik.son.ctx.state === 'suspended'")
        p.execute_script(cacher % "false")
        time.sleep(0.5)
        self.assertEqual(n.js(p, "Tovik.son.ctx.state"), "suspended")
        n.touche(p, "p")
        n.attendre(p, "document.getElementById('pause').hidden")
        n.attendre(p, "Tovik.son.ctx.state === 'running'")
        # Stopped before the page is hidden, it stays stopped after.
        n.alt(p, "m")
        n.touche(p, "a")
        n.attendre(p, "Tovik.son.source === null")
        p.execute_script(cacher % "true")
        n.attendre(p, "!document.getElementById('pause').hidden")
        p.execute_script(cacher % "false")
        n.touche(p, "p")
        n.attendre(p, "document.getElementById('pause').hidden")
        time.sleep(0.3)
        self.assertTrue(n.js(p, "Tovik.son.source === null"))

    def test_memoire_pleine(self):
        p = self.p
        remplir_la_memoire(p)
        n.ouvrir_partie(p, self.adresse, "Zoé")
        self.assertEqual(n.js(p, "Tovik.étatJeu.niveau"), 1)
        n.attendre(p, "!document.getElementById('avis').hidden")
        self.assertIn("La mémoire de ce navigateur est pleine", avis(p))
        self.assertNotIn("/registre", avis(p))
        # Quitter saves first, which fails; the question is still asked.
        n.alt(p, "f")
        n.touche(p, "q")
        n.attendre(p, "Tovik.boîte")
        self.assertEqual(boite(p)[1], "Êtes vous bien sur de vouloir quitter?")
        n.touche(p, "n")
        n.attendre(p, "!Tovik.boîte")
        # The game plays on.
        n.jouer_solution(p, os.path.join(SOLUTIONS, "Level 1.txt"))
        n.attendre(p, "Tovik.étatJeu.niveau === 2", delai=5)
        self.assertIsNone(self.registre())
        # A new game: the name box, and the roster this visit kept.
        nouvelle_partie(p, "Zoé")
        self.assertEqual(niveaux_actifs(p), 2)
        # Room made, the next save stores what the failed ones kept.
        p.execute_script("for (const k of Object.keys(localStorage)) if (/^r\\d+$/.test(k)) localStorage.removeItem(k)")
        self.quitter()
        self.assertEqual(self.registre(), '"Zoé"\r\n"2"\r\n')

    def test_un_registre_hostile_ne_perd_aucun_joueur(self):
        p = self.p
        # Each hostile record is followed by a player who must survive it.
        hostiles = [
            ("NUL dans un nom", '"Al\u0000ix"\r\n"2"\r\n'),
            ("NUL dans un niveau", '"Nul"\r\n"\u00003"\r\n'),
            ("moitié haute seule en fin de nom", '"Lé\ud800"\r\n"2"\r\n'),
            ("moitié basse seule", '"\udc00Bo"\r\n"2"\r\n'),
            ("moitié haute avant la fin de ligne", '"Eve"\r\n"2\ud83d"\r\n'),
            ("moitiés inversées", '"\udc00\ud800"\r\n"4"\r\n'),
        ]
        texte, gardes = "", []
        for i, (_, fiche) in enumerate(hostiles):
            garde = f'"Garde{i}"\r\n"{i % 5 + 2}"\r\n'
            texte += fiche + garde
            gardes.append(garde)
        # Written as the JavaScript text of the string: a lone half of a pair
        # cannot travel as an argument.
        p.execute_script(f"localStorage.setItem('{CLE}', {json.dumps(texte)})")
        # The player after the last hostile record is known by the game.
        dernier = len(hostiles) - 1
        n.ouvrir_partie(p, self.adresse, f"Garde{dernier}")
        self.assertEqual(niveaux_actifs(p), dernier % 5 + 2)
        self.quitter()
        apres = self.registre()
        for (quoi, _), garde in zip(hostiles, gardes):
            self.assertIn(garde, apres, quoi)
        # What could not be kept as it was became the replacement character,
        # inside its own field.
        self.assertIn('"Al\ufffdix"\r\n"2"\r\n', apres)
        self.assertIn('"Lé\ufffd"\r\n"2"\r\n', apres)
        self.assertNotIn("\u0000", apres)

    def test_un_registre_trop_grand_se_dit_sans_chemin(self):
        p = self.p
        # More than the 1 MiB a roster may hold: the game plays without it,
        # and its box names the browser's memory, not a file of the page.
        p.execute_script(f"localStorage.setItem('{CLE}', '\"Zoé\"\\r\\n\"2\"\\r\\n'.repeat(120000))")
        n.ouvrir_partie(p, self.adresse, "Zoé")
        n.attendre(p, "Tovik.boîte")
        titre, texte, _ = boite(p)
        self.assertIn("Le registre des joueurs gardé dans la mémoire de ce navigateur est trop grand", texte)
        self.assertNotIn("/", texte)
        n.touche(p, "Enter")
        n.attendre(p, "!Tovik.boîte")
        self.assertEqual(n.js(p, "Tovik.étatJeu.niveau"), 1)
        self.assertEqual(niveaux_actifs(p), 1)

    def test_les_fenetres_tiennent_dans_les_petits_ecrans(self):
        p = self.p
        n.ouvrir_partie(p, self.adresse, "Zoé")
        try:
            for largeur, hauteur in [(1280, 800), (1024, 600)]:
                p.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                    "width": largeur, "height": hauteur, "deviceScaleFactor": 1, "mobile": False})
                n.attendre(p, f"window.innerWidth === {largeur} && window.innerHeight === {hauteur}")
                for fenetre, montrer in [("Instructions", "Tovik.montrerInstructions()"),
                                         ("Fin", "Tovik.montrerFin()")]:
                    p.execute_script(montrer)
                    defaut = n.js(p, f"""(() => {{
                        const f = document.getElementById('{fenetre}'), r = f.getBoundingClientRect();
                        const corps = f.querySelector('.corps');
                        if (r.left < 0 || r.top < 0 || r.right > innerWidth || r.bottom > innerHeight)
                          return 'hors de la page : ' + JSON.stringify(r);
                        // Nothing can scroll, and the window holds its whole design.
                        for (const e of [f, corps]) {{
                          const s = getComputedStyle(e);
                          if (![s.overflowX, s.overflowY].every(o => o === 'hidden' || o === 'visible'))
                            return 'barres de défilement possibles';
                        }}
                        if (f.scrollWidth > f.clientWidth || f.scrollHeight > f.clientHeight)
                          return 'fenêtre coupée';
                        // Each label is on top wherever its text is drawn.
                        for (const e of corps.querySelectorAll('span, button')) {{
                          const plage = document.createRange();
                          plage.selectNodeContents(e);
                          for (const t of plage.getClientRects()) {{
                            for (const x of [t.left + 2, t.left + t.width / 2, t.right - 2]) {{
                              const dessus = document.elementFromPoint(x, t.top + t.height / 2);
                              if (!dessus || !(dessus === e || e.contains(dessus)))
                                return (e.id || e.textContent) + ' caché par ' + (dessus && dessus.outerHTML.slice(0, 60));
                            }}
                          }}
                        }}
                        return '';
                    }})()""")
                    self.assertEqual(defaut, "", f"{fenetre} en {largeur} x {hauteur}")
                    p.execute_script(f"document.getElementById('{fenetre}').hidden = true")
        finally:
            p.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})


    def test_un_recueil_nomme_dans_l_adresse_se_joue(self):
        p = self.p
        # The twenty levels' roster, which no pack touches.
        vingt = '"Zoé"\r\n"3"\r\n'
        p.execute_script(f"localStorage.setItem('{CLE}', {json.dumps(vingt)})")
        n.ouvrir_partie(p, self.adresse + "?recueil=essais/grottes.tovik", "Zoé")
        # The pack's levels from its first, its two alone in the level menu.
        self.assertEqual(n.js(p, "Tovik.étatJeu.niveau"), 1)
        self.assertEqual((niveaux_montres(p), niveaux_actifs(p)), (2, 1))
        self.assertTrue(niveaux_du_jeu_offerts(p))
        gagner_premier_niveau_des_grottes(p)
        # The level won is kept at once, under what the pack is.
        self.assertEqual(n.js(p, f"localStorage.getItem('{CLE_GROTTES}')"), '"Zoé"\r\n"2"\r\n')
        self.assertEqual(self.registre(), vingt)
        # Its last level: two dirt cells dug, the ball pushed onto Raine.
        n.attendre(p, "Tovik.étatJeu.boules === 1")
        touches(p, ["D", "D", "D"], 0.15)
        n.attendre(p, "Tovik.étatJeu.boules === 0", delai=5)
        n.touche(p, "D")
        # The ending window, whose button ends the game as after the twenty.
        n.attendre(p, "!document.getElementById('Fin').hidden", delai=5)
        self.assertEqual(n.js(p, "document.activeElement.id"), "CmdQuit")
        n.touche(p, "Enter")
        n.attendre(p, "Tovik.terminé")
        self.assertEqual(n.js(p, f"localStorage.getItem('{CLE_GROTTES}')"), '"Zoé"\r\n"2"\r\n')
        self.assertEqual(self.registre(), vingt)
        self.assertEqual(sorted(n.js(p, "Object.keys(localStorage)")), sorted([CLE, CLE_GROTTES]))

    def test_un_recueil_refuse_au_depart_le_dit_puis_le_jeu_commence(self):
        p = self.p
        for chemin, message in [
                ("essais/abime.tovik", "Le recueil « essais/abime.tovik » ne peut pas être joué, ligne 21 : "
                 "niveau 2 « La terre », rangée 3, colonne 7 : « X » n'est pas une case (0 à 9, H, C ou S)."),
                ("essais/grand.tovik", "Le fichier « essais/grand.tovik » est trop grand : plus de 256 Ko."),
                ("essais/absent.tovik", "Le fichier « essais/absent.tovik » est introuvable."),
                # Another site, or out of the page's folder: never fetched.
                ("//127.0.0.1/essais/grottes.tovik", "doit être un fichier de ce site"),
                ("essais/../essais/grottes.tovik", "doit être un fichier de ce site")]:
            with self.subTest(chemin=chemin):
                p.get(self.adresse + "?recueil=" + urllib.parse.quote(chemin))
                n.attendre(p, "window.Tovik && !document.getElementById('splash').hidden")
                n.touche(p, "a")
                n.attendre(p, "Tovik.boîte")
                titre, texte, boutons = boite(p)
                self.assertEqual((titre, boutons), ("Tovik Owning Game", ["OK"]))
                self.assertIn(message, texte)
                self.assertTrue(texte.startswith("Le "), texte)
                # Then the game starts on its own twenty levels.
                n.touche(p, "Enter")
                n.attendre(p, "Tovik.boîte && Tovik.boîte.saisie")
                n.touche(p, "Enter")
                n.attendre(p, "Tovik.plateaux.nombre > 0")
                self.assertEqual((n.js(p, "Tovik.étatJeu.niveau"), niveaux_montres(p)), (1, 20))
                self.assertFalse(niveaux_du_jeu_offerts(p))
        self.assertFalse([k for k in n.js(p, "Object.keys(localStorage)") if "recueils" in k])

    def test_recueils_choisis_ou_deposes_en_cours_de_partie(self):
        p = self.p
        n.ouvrir_partie(p, self.adresse, "Zoé")
        # Fichier as on the desktop: its items, their access keys.
        self.assertEqual(n.js(p, "[...document.querySelectorAll('#MnuFichier + .menu button')].map(b => b.textContent)"),
                         ["Nouvelle Partie", "Ouvrir un recueil…", "Niveaux du jeu", "Quitter "])
        self.assertFalse(niveaux_du_jeu_offerts(p))
        # Alt+F, R: the browser's file picker for .tovik files, which takes
        # the keyboard and so pauses the game.
        choix = p.find_element(By.ID, "choixRecueil")
        self.assertEqual(choix.get_attribute("accept"), ".tovik")
        p.execute_script("arguments[0].click = () => { window.sélecteurOuvert = true; }", choix)
        n.alt(p, "f")
        n.touche(p, "r")
        n.attendre(p, "window.sélecteurOuvert === true")
        n.attendre(p, "!document.getElementById('pause').hidden")
        n.touche(p, "p")
        n.attendre(p, "document.getElementById('pause').hidden")
        # A step, then a pack with an unreadable level: refused in a box that
        # names the level; the game goes on where it was. Level 1's ball
        # falls into Raine in its first second: swallowed first, so that the
        # state compared is one the game holds still.
        n.attendre(p, "Tovik.étatJeu.boules === 0", delai=5)
        colonne = n.js(p, "Tovik.étatJeu.colonne")
        n.touche(p, "D")
        n.attendre(p, f"Tovik.étatJeu.colonne === {colonne + 1}")
        avant = n.js(p, "Tovik.étatJeu")
        choix.send_keys(os.path.join(RECUEILS, "abime.tovik"))
        n.attendre(p, "Tovik.boîte")
        self.assertIn("« abime.tovik » ne peut pas être joué, ligne 21 : niveau 2 « La terre », rangée 3, colonne 7",
                      boite(p)[1])
        n.touche(p, "Enter")
        n.attendre(p, "!Tovik.boîte")
        self.assertEqual(n.js(p, "Tovik.étatJeu"), avant)
        self.assertEqual(niveaux_montres(p), 20)
        self.assertFalse(niveaux_du_jeu_offerts(p))
        # The pack picked: its first level.
        choix.send_keys(os.path.join(RECUEILS, "grottes.tovik"))
        n.attendre(p, "[...document.querySelectorAll('.MnuLevel')].filter(b => !b.hidden).length === 2")
        self.assertEqual(n.js(p, "Tovik.étatJeu.niveau"), 1)
        self.assertTrue(niveaux_du_jeu_offerts(p))
        gagner_premier_niveau_des_grottes(p)
        # The same pack, dropped on the page under another name: the
        # progress is the pack's, whatever its file is called.
        p.execute_script("""const d = new DataTransfer();
            d.items.add(new File([arguments[0]], 'copie des grottes.tovik'));
            document.getElementById('zone').dispatchEvent(
              new DragEvent('drop', {dataTransfer: d, bubbles: true, cancelable: true}));""",
                         lire("grottes.tovik").decode())
        n.attendre(p, "Tovik.étatJeu.niveau === 1")
        self.assertEqual(niveaux_actifs(p), 2)
        # Fichier > Niveaux du jeu (Alt+F, J): the twenty again, with the
        # player's own record in them.
        n.alt(p, "f")
        n.touche(p, "j")
        n.attendre(p, "[...document.querySelectorAll('.MnuLevel')].filter(b => !b.hidden).length === 20")
        self.assertEqual((n.js(p, "Tovik.étatJeu.niveau"), niveaux_actifs(p)), (1, 1))
        self.assertFalse(niveaux_du_jeu_offerts(p))
        self.assertEqual(self.registre(), '"Zoé"\r\n"1"\r\n')
        self.assertEqual(n.js(p, f"localStorage.getItem('{CLE_GROTTES}')"), '"Zoé"\r\n"2"\r\n')


class MemoireBloquee(unittest.TestCase):
    """A browser that lets the page keep nothing (the site's data blocked):
    the game plays on, the roster kept for this visit, and says why."""

    def test_le_jeu_continue_sans_memoire(self):
        bloquee = {"profile.default_content_setting_values.cookies": 2}
        with n.serveur() as adresse, n.chromium(reglages=bloquee) as p:
            p.get(adresse)
            self.assertTrue(n.js(p, "(() => { try { localStorage.length; return false; } catch (e) { return true; } })()"))
            n.ouvrir_partie(p, adresse, "Zoé")
            self.assertEqual(n.js(p, "Tovik.étatJeu.niveau"), 1)
            n.attendre(p, "!document.getElementById('avis').hidden")
            self.assertIn("la mémoire du site est bloquée", avis(p))
            n.jouer_solution(p, os.path.join(SOLUTIONS, "Level 1.txt"))
            n.attendre(p, "Tovik.étatJeu.niveau === 2", delai=5)
            # A new game: its name box, and the level won, kept for this visit.
            nouvelle_partie(p, "Zoé")
            self.assertEqual(niveaux_actifs(p), 2)
            # Said once, and Quitter still asks its question.
            self.assertTrue(n.js(p, "Tovik.registre.dit === 'bloquée'"))
            n.alt(p, "f")
            n.touche(p, "q")
            n.attendre(p, "Tovik.boîte")
            self.assertEqual(boite(p)[1], "Êtes vous bien sur de vouloir quitter?")
            n.touche(p, "Enter")
            n.attendre(p, "Tovik.terminé")


# The way a swipe goes for each key of a solution.
SENS = {"G": (-1, 0), "D": (1, 0), "H": (0, -1), "B": (0, 1)}


def cellule(p):
    """The board's cell and its top left corner, in CSS pixels: the game
    draws its 18 x 12 cells as large as the canvas holds, centred."""
    return n.js(p, """(() => { const r = Tovik.canevas.getBoundingClientRect();
        const k = Math.min(r.width / 18, r.height / 12);
        return [k, r.left + (r.width - 18 * k) / 2, r.top + (r.height - 12 * k) / 2]; })()""")


def balayeur(p):
    """presser(p, key) for a solution: a swipe of half a cell from the
    board's middle, the way the key goes."""
    k, x, y = cellule(p)
    cx, cy = x + 9 * k, y + 6 * k
    return lambda p, cle: n.balayer(p, cx, cy, SENS[cle][0] * k / 2, SENS[cle][1] * k / 2, pas=1)


# Every element shown that reaches past the screen's width, and whether the
# page can be scrolled sideways.
HORS_DE_L_ECRAN = """(() => [...document.querySelectorAll('body *')].filter(e => {
    const r = e.getBoundingClientRect();
    return r.width > 0 && r.height > 0 && getComputedStyle(e).visibility !== 'hidden'
      && (r.left < -0.5 || r.right > innerWidth + 0.5);
  }).map(e => e.id || e.className || e.tagName)
  .concat(document.documentElement.scrollWidth > innerWidth ? ['défilement'] : []))()"""

# The visible buttons lower than a finger's 44 px.
PETITS_BOUTONS = """(() => [...document.querySelectorAll('#menus button, #pave button, #boite button')]
  .filter(b => b.getClientRects().length && b.getBoundingClientRect().height < 44)
  .map(b => b.textContent))()"""


def rectangle(p, selecteur):
    return n.js(p, f"""(() => {{ const r = document.querySelector({selecteur!r}).getBoundingClientRect();
        return [r.left, r.top, r.right, r.bottom]; }})()""")


def se_chevauchent(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


class Telephone(unittest.TestCase):
    """The page on touch screens, in Chromium's phone emulation: each case
    on a server of its own (a site of its own for the service worker), the
    offline case stopping it."""

    @classmethod
    def setUpClass(cls):
        cls._chromium = n.chromium()
        cls.p = cls._chromium.__enter__()

    @classmethod
    def tearDownClass(cls):
        cls._chromium.__exit__(None, None, None)

    def ouvrir_au_doigt(self, adresse, nom="Zoé"):
        """The splash closed by a tap, the name typed in the box's field,
        which has the keyboard, and sent with its "OK" button."""
        p = self.p
        p.get(adresse)
        n.attendre(p, "window.Tovik && !document.getElementById('splash').hidden")
        # The splash made smaller where the screen is.
        g, h, d, b = rectangle(p, "#frmSplash")
        self.assertTrue(g >= -0.5 and h >= -0.5 and d <= n.js(p, "innerWidth") + 0.5
                        and b <= n.js(p, "innerHeight") + 0.5, (g, h, d, b))
        n.tap(p, *n.centre(p, "#splash"))
        n.attendre(p, "Tovik.boîte && Tovik.boîte.saisie")
        self.assertEqual(n.js(p, "document.activeElement.id"), "boiteSaisie")
        p.execute_script("document.getElementById('boiteSaisie').select()")
        n.taper(p, nom)
        self.assertEqual(n.js(p, "document.querySelector('#boiteBoutons button').textContent"), "OK")
        n.tap(p, *n.centre(p, "#boiteBoutons button"))
        n.attendre(p, "Tovik.plateaux.nombre > 0 && !Tovik.boîte")
        self.assertEqual(n.js(p, "document.title"), f"Tovik Owning Game ---> {nom}")

    def test_au_doigt_sur_un_telephone_puis_sans_reseau(self):
        p = self.p
        with n.serveur() as adresse, n.telephone(p):
            self.ouvrir_au_doigt(adresse)
            # Taps alone (no key) started the music.
            n.attendre(p, "Tovik.son.source !== null && Tovik.son.ctx.state === 'running'", delai=10)
            # The board has as many pixels as the screen shows (3 a CSS pixel).
            self.assertEqual(n.js(p, """[Tovik.canevas.width, Tovik.canevas.height]"""),
                             n.js(p, """(() => { const r = document.getElementById('zone').getBoundingClientRect();
                                 return [Math.round(r.width * 3), Math.round(r.height * 3)]; })()"""))
            self.assertEqual(n.js(p, HORS_DE_L_ECRAN), [])
            self.assertEqual(n.js(p, PETITS_BOUTONS), [])
            # The pad is shown, under the board and never over it.
            self.assertTrue(n.js(p, "getComputedStyle(document.getElementById('pave')).display !== 'none'"))
            k, x, y = cellule(p)
            self.assertFalse(se_chevauchent(rectangle(p, "#pave"), [x, y, x + 18 * k, y + 12 * k]))
            # The bar folded into "Menu", which opens the same menus as a
            # list, within the screen; the board is held meanwhile.
            n.tap(p, *n.centre(p, "#menuListe"))
            n.attendre(p, "document.getElementById('menus').classList.contains('liste')")
            n.tap(p, *n.centre(p, "#MnuLevelGlobal"))
            n.attendre(p, "Tovik.ouvert === 1")
            self.assertEqual(n.js(p, HORS_DE_L_ECRAN), [])
            self.assertEqual(n.js(p, PETITS_BOUTONS), [])
            # A tap beside the list closes it.
            n.tap(p, n.js(p, "innerWidth") - 5, n.js(p, "innerHeight") - 5)
            n.attendre(p, "Tovik.ouvert === -1 && !document.getElementById('menus').classList.contains('liste')")
            self.assertFalse(n.js(p, "Tovik.enPause"))

            # Level 1 won by swipes at the timed solution's times.
            n.jouer_solution(p, os.path.join(SOLUTIONS, "Level 1.txt"), presser=balayeur(p))
            n.attendre(p, "Tovik.étatJeu.niveau === 2", delai=5)
            # Level 2: Tovik at row 2, column 2, in dirt to his right and
            # under him. The pad's arrows move him one cell.
            n.attendre(p, "Tovik.étatJeu.ligne === 2 && Tovik.étatJeu.colonne === 2")
            n.tap(p, *n.centre(p, "#pave [aria-label=Droite]"))
            n.attendre(p, "Tovik.étatJeu.colonne === 3", delai=3)
            n.tap(p, *n.centre(p, "#pave [aria-label=Bas]"))
            n.attendre(p, "Tovik.étatJeu.ligne === 3", delai=3)
            time.sleep(0.3)
            self.assertEqual(n.js(p, "[Tovik.étatJeu.ligne, Tovik.étatJeu.colonne]"), [3, 3])
            # A finger held after a swipe repeats, as a held key: Tovik goes
            # on until it lifts.
            k, x, y = cellule(p)
            n.doigt(p, "touchStart", x + 9 * k, y + 6 * k)
            n.doigt(p, "touchMove", x + 9.5 * k, y + 6 * k)
            time.sleep(1.2)
            n.doigt(p, "touchEnd")
            time.sleep(0.3)
            parcourues = n.js(p, "Tovik.étatJeu.colonne") - 3
            self.assertGreaterEqual(parcourues, 3)
            time.sleep(0.5)
            self.assertEqual(n.js(p, "Tovik.étatJeu.colonne") - 3, parcourues, "le doigt levé, Tovik s'arrête")
            # The pad's middle button pauses and resumes.
            n.tap(p, *n.centre(p, "#paveP"))
            n.attendre(p, "Tovik.enPause")
            n.tap(p, *n.centre(p, "#paveP"))
            n.attendre(p, "!Tovik.enPause")

            # The manifest, and its icons at their sizes.
            manifeste = n.js(p, """fetch(document.querySelector('link[rel=manifest]').href)
                .then(r => r.json())""")
            for cle, valeur in [("name", "Tovik Owning Game"), ("short_name", "Tovik"), ("lang", "fr"),
                                ("display", "standalone"), ("orientation", "any")]:
                self.assertEqual(manifeste[cle], valeur)
            self.assertTrue(manifeste["theme_color"] and manifeste["background_color"])
            self.assertEqual(sorted(i["sizes"] for i in manifeste["icons"]), ["192x192", "512x512"])
            for icone in manifeste["icons"]:
                taille = n.js(p, f"""new Promise(ok => {{ const i = new Image();
                    i.onload = () => ok(i.naturalWidth + 'x' + i.naturalHeight); i.onerror = () => ok('');
                    i.src = {icone['src']!r}; }})""")
                self.assertEqual(taille, icone["sizes"])
            # The service worker has stored every file of the page.
            n.attendre(p, "navigator.serviceWorker.controller !== null", delai=20)
            self.assertEqual(n.js(p, """(async () => {
                const noms = await caches.keys();
                if (noms.length !== 1) return noms;
                const gardés = (await (await caches.open(noms[0])).keys()).map(r => new URL(r.url).pathname);
                const page = await (await fetch('hors_ligne.js')).text();
                const fichiers = JSON.parse(page.match(/FICHIERS = (\[.*\]);/)[1]);
                return fichiers.filter(f => !gardés.includes('/' + f));
            })()"""), [])
        # The server stopped: the page starts and plays level 1, music too.
        with n.telephone(p):
            self.ouvrir_au_doigt(adresse, "Yann")
            self.assertEqual(n.js(p, "Tovik.étatJeu.niveau"), 1)
            n.attendre(p, "Tovik.son.source !== null", delai=10)

    def test_une_page_publiee_de_nouveau_est_prise_au_demarrage_suivant(self):
        p = self.p
        with tempfile.TemporaryDirectory(prefix="tovik-page-") as tmp:
            site = os.path.join(tmp, "page")
            shutil.copytree(n.PAGE, site)
            with n.serveur(dossier=site) as adresse:
                n.ouvrir_partie(p, adresse, "Zoé")
                n.attendre(p, "navigator.serviceWorker.controller !== null", delai=20)
                avant = n.js(p, "caches.keys()")
                self.assertEqual(len(avant), 1)
                # Published again: a page that differs, and its worker
                # written anew over all the files, as the build does.
                with open(os.path.join(site, "index.html"), "r+", encoding="utf-8") as f:
                    texte = f.read().replace("<head>", '<head>\n<meta name="edition" content="2">')
                    f.seek(0)
                    f.write(texte)
                    f.truncate()
                subprocess.run([sys.executable, os.path.join(n.RACINE, "web", "hors_ligne.py"),
                                os.path.join(n.RACINE, "web", "hors_ligne.js"), site], check=True)
                # The next start is on the new version, its cache alone kept.
                p.get(adresse)
                n.attendre(p, "document.querySelector('meta[name=edition]') !== null", delai=20)
                n.attendre(p, "caches.keys().then(k => k.length === 1)", delai=10)
                apres = n.js(p, "caches.keys()")
                self.assertNotEqual(apres, avant)
                n.attendre(p, "window.Tovik && !document.getElementById('splash').hidden")
                n.touche(p, "a")
                n.attendre(p, "Tovik.boîte && Tovik.boîte.saisie")
                n.touche(p, "Enter")
                n.attendre(p, "Tovik.plateaux.nombre > 0")

    def test_chaque_ecran_montre_tout_le_plateau(self):
        """Phones and a tablet, portrait and landscape: the whole board as
        large as the screen allows, the pad beside or under it, nothing
        wider than the screen, the windows on it."""
        p = self.p
        # (width, height, the board's side the screen limits)
        for largeur, hauteur, limite in [(844, 390, "hauteur"), (640, 360, "hauteur"),
                                         (360, 640, "largeur"), (768, 1024, "largeur")]:
            with self.subTest(ecran=f"{largeur} x {hauteur}"), n.serveur() as adresse, \
                    n.telephone(p, largeur, hauteur, 2):
                self.ouvrir_au_doigt(adresse)
                k, x, y = cellule(p)
                self.assertGreaterEqual(x, 0)
                self.assertGreaterEqual(y, 0)
                self.assertLessEqual(x + 18 * k, largeur + 0.5)
                self.assertLessEqual(y + 12 * k, hauteur + 0.5)
                if limite == "hauteur":  # all the height under the menus
                    self.assertGreater(12 * k, hauteur - 60)
                else:
                    self.assertGreater(18 * k, largeur - 2)
                self.assertFalse(se_chevauchent(rectangle(p, "#pave"), [x, y, x + 18 * k, y + 12 * k]))
                self.assertEqual(n.js(p, HORS_DE_L_ECRAN), [])
                self.assertEqual(n.js(p, PETITS_BOUTONS), [])
                for fenetre, montrer in [("Instructions", "Tovik.montrerInstructions()"),
                                         ("Fin", "Tovik.montrerFin()")]:
                    p.execute_script(montrer)
                    g, h, d, b = rectangle(p, f"#{fenetre}")
                    self.assertTrue(g >= 0 and h >= 0 and d <= largeur and b <= hauteur, fenetre)
                    p.execute_script(f"document.getElementById('{fenetre}').hidden = true")


if __name__ == "__main__":
    unittest.main(verbosity=2)
