#!/usr/bin/python3
"""The browser's page played in Debian's headless Chromium, as a player at
the keyboard: the splash, the name, level 1's timed solution up to level 2,
the music started by the first key, a death and its question (which Escape
does not close), a level lost said over the board, the menus by their access
keys, and the roster kept in the browser across a reload and a second tab.
A menu, the instructions and a box hold a hunting Sektor where it is; the
music follows the pause and a failed load is tried again; storage the
browser blocks or that is full never stops the game; hostile stored rosters
lose no player; the windows fit small screens.

    tests/web/test_navigateur.py     (after scripts/web.sh --build)
"""
import json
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


if __name__ == "__main__":
    unittest.main(verbosity=2)
