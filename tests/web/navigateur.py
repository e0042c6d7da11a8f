"""The browser's page driven in Debian's headless Chromium, as a player
would: what the browser tests, the benchmark and the solutions' run share.

The page is served from build-web/page/ on 127.0.0.1 by Python's own server;
Chromium runs headless through chromedriver (python3-selenium), with a fresh
profile, and keys reach the page as real key events (the DevTools protocol's
Input.dispatchKeyEvent, the same path as a keyboard's)."""
import contextlib
import functools
import http.server
import io
import os
import shutil
import socket
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

ICI = os.path.dirname(os.path.abspath(__file__))
RACINE = os.path.dirname(os.path.dirname(ICI))
PAGE = os.path.join(RACINE, "build-web", "page")

# Windows' virtual key codes, which the browser reports as keyCode.
TOUCHES = {
    "G": ("ArrowLeft", 37), "H": ("ArrowUp", 38), "D": ("ArrowRight", 39), "B": ("ArrowDown", 40),
    "Escape": ("Escape", 27), "Enter": ("Enter", 13), "Tab": ("Tab", 9),
    "ArrowLeft": ("ArrowLeft", 37), "ArrowRight": ("ArrowRight", 39),
    "ArrowUp": ("ArrowUp", 38), "ArrowDown": ("ArrowDown", 40), "Alt": ("Alt", 18),
}


class _Silencieux(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".webmanifest": "application/manifest+json"}

    def log_message(self, *args):
        pass


class _Serveur(http.server.ThreadingHTTPServer):
    def handle_error(self, requete, adresse):
        pass  # a reload cuts the transfers under way: nothing to tell


class _AvecFichiers(_Silencieux):
    """Serves, beside the page's folder, the files a test gives (path of the
    address: bytes)."""
    fichiers = {}
    demandes = None

    def send_head(self):
        if self.demandes is not None:
            self.demandes.append(self.path.split("?", 1)[0])
        octets = self.fichiers.get(self.path.split("?", 1)[0])
        if octets is None:
            return super().send_head()
        self.send_response(200)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(octets)))
        self.end_headers()
        return io.BytesIO(octets)


@contextlib.contextmanager
def serveur(dossier=PAGE, fichiers=None, demandes=None):
    """Serves the page on a free port of 127.0.0.1, and the files given
    ({"/path": bytes}) beside it; yields its address. Each path asked is
    added to the list demandes when one is given."""
    if not os.path.exists(os.path.join(dossier, "tovik.wasm")):
        raise SystemExit(f"{dossier} : page absente, construisez-la (scripts/web.sh --build)")
    classe = type("_Fichiers", (_AvecFichiers,), {"fichiers": dict(fichiers or {}),
                                                  "demandes": demandes})
    gestionnaire = functools.partial(classe, directory=dossier)
    httpd = _Serveur(("127.0.0.1", 0), gestionnaire)
    fil = threading.Thread(target=httpd.serve_forever, daemon=True)
    fil.start()
    try:
        yield f"http://127.0.0.1:{httpd.server_address[1]}/"
    finally:
        httpd.shutdown()
        httpd.server_close()


def options_chromium(profil, largeur=1000, hauteur=700, muet=True, reglages=None):
    o = webdriver.ChromeOptions()
    if reglages:
        o.add_experimental_option("prefs", reglages)
    o.binary_location = "/usr/bin/chromium"
    for a in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
              "--disable-background-networking", "--disable-component-update", "--disable-sync",
              "--no-first-run", "--no-default-browser-check", "--force-device-scale-factor=1",
              "--force-color-profile=srgb", "--hide-scrollbars",
              *(["--mute-audio"] if muet else []), f"--window-size={largeur},{hauteur}", f"--user-data-dir={profil}"):
        o.add_argument(a)
    return o


@contextlib.contextmanager
def chromium(largeur=1000, hauteur=700, profil=None, muet=True, reglages=None):
    """A headless Chromium with a fresh profile (or the one given, kept);
    muted unless told otherwise; reglages, the profile's preferences."""
    propre = profil is None
    profil = profil or tempfile.mkdtemp(prefix="tovik-chromium-")
    pilote = webdriver.Chrome(service=Service("/usr/bin/chromedriver"),
                              options=options_chromium(profil, largeur, hauteur, muet, reglages))
    try:
        yield pilote
    finally:
        pilote.quit()
        if propre:
            shutil.rmtree(profil, ignore_errors=True)


def touche(pilote, nom):
    """Presses and lets go a key: a letter, or a name of TOUCHES."""
    if nom in TOUCHES:
        cle, code = TOUCHES[nom]
        commun = {"key": cle, "code": cle, "windowsVirtualKeyCode": code,
                  "nativeVirtualKeyCode": code}
        # Enter types a character, as a keyboard's does: a button it
        # reaches is pressed.
        bas = {"type": "keyDown", "text": "\r"} if nom == "Enter" else {"type": "rawKeyDown"}
        pilote.execute_cdp_cmd("Input.dispatchKeyEvent", {**bas, **commun})
        pilote.execute_cdp_cmd("Input.dispatchKeyEvent", {"type": "keyUp", **commun})
        return
    code = ord(nom.upper())
    commun = {"key": nom, "code": f"Key{nom.upper()}", "windowsVirtualKeyCode": code,
              "nativeVirtualKeyCode": code}
    pilote.execute_cdp_cmd("Input.dispatchKeyEvent", {"type": "keyDown", "text": nom, **commun})
    pilote.execute_cdp_cmd("Input.dispatchKeyEvent", {"type": "keyUp", **commun})


def alt(pilote, lettre):
    """Alt and a letter together, as a menu's access key."""
    code = ord(lettre.upper())
    alt_ = {"key": "Alt", "code": "AltLeft", "windowsVirtualKeyCode": 18, "modifiers": 1}
    l = {"key": lettre, "code": f"Key{lettre.upper()}", "windowsVirtualKeyCode": code,
         "modifiers": 1}
    pilote.execute_cdp_cmd("Input.dispatchKeyEvent", {"type": "rawKeyDown", **alt_})
    pilote.execute_cdp_cmd("Input.dispatchKeyEvent", {"type": "rawKeyDown", **l})
    pilote.execute_cdp_cmd("Input.dispatchKeyEvent", {"type": "keyUp", **l})
    pilote.execute_cdp_cmd("Input.dispatchKeyEvent", {"type": "keyUp", **alt_, "modifiers": 0})


@contextlib.contextmanager
def script_avant_la_page(pilote, source):
    """Runs a script in every page loaded meanwhile, before the page's own."""
    r = pilote.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": source})
    try:
        yield
    finally:
        pilote.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                               {"identifier": r["identifier"]})


def taper(pilote, texte):
    """Types a text into the element that has the keyboard."""
    pilote.execute_cdp_cmd("Input.insertText", {"text": texte})


def js(pilote, expression):
    return pilote.execute_script(f"return ({expression});")


def attendre(pilote, expression, delai=10.0, pas=0.005):
    """Waits until a JavaScript expression is true; gives its value."""
    fin = time.monotonic() + delai
    while True:
        v = js(pilote, expression)
        if v:
            return v
        if time.monotonic() > fin:
            raise AssertionError(f"attendu en vain : {expression}")
        time.sleep(pas)


def ouvrir_partie(pilote, adresse, nom):
    """Opens the page, closes the splash with a letter, gives the name;
    returns when the first board is drawn."""
    pilote.get(adresse)
    attendre(pilote, "window.Tovik && !document.getElementById('splash').hidden")
    touche(pilote, "a")
    attendre(pilote, "Tovik.boîte && Tovik.boîte.saisie")
    pilote.execute_script("document.getElementById('boiteSaisie').select()")
    taper(pilote, nom)
    touche(pilote, "Enter")
    attendre(pilote, "Tovik.plateaux.nombre > 0")


def lire_solution(chemin):
    """The keys of a timed solution: (ms after the level was drawn, key);
    a line without a key ends the script."""
    pas = []
    with open(chemin, encoding="utf-8") as f:
        for ligne in f:
            ligne = ligne.strip()
            if not ligne.startswith("@"):
                continue
            morceaux = ligne[1:].split()
            if len(morceaux) == 2:
                pas.append((int(morceaux[0]), morceaux[1]))
            else:
                pas.append((int(morceaux[0]), None))
    return pas


def jouer_solution(pilote, chemin, retard=0.0, presser=None):
    """Presses the keys of a timed solution at their times after the board
    drawn last (the level's start), with presser(pilote, key) when given (a
    swipe); returns the largest lateness, in ms."""
    presser = presser or touche
    # How long ago the board was drawn, on the page's clock, gives the
    # moment it was drawn on ours.
    depuis = js(pilote, "performance.now() - Tovik.plateaux.temps") / 1000.0
    origine = time.monotonic() - depuis
    pire = 0.0
    for ms, cle in lire_solution(chemin):
        cible = origine + ms / 1000.0 + retard
        while True:
            reste = cible - time.monotonic()
            if reste <= 0:
                break
            time.sleep(min(reste, 0.002) if reste < 0.01 else reste - 0.008)
        pire = max(pire, (time.monotonic() - cible) * 1000)
        if cle:
            presser(pilote, cle)
    return pire


@contextlib.contextmanager
def telephone(pilote, largeur=390, hauteur=844, echelle=3):
    """Chromium's phone emulation meanwhile: a touch screen of that size
    (CSS pixels) and pixel ratio. Set before the page is loaded."""
    pilote.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": largeur, "height": hauteur, "deviceScaleFactor": echelle, "mobile": True})
    pilote.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    try:
        yield
    finally:
        pilote.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})
        pilote.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})


def doigt(pilote, genre, x=None, y=None):
    """One touch event: "touchStart" or "touchMove" at (x, y), "touchEnd"."""
    points = [] if genre == "touchEnd" else [{"x": x, "y": y, "id": 1}]
    pilote.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": genre, "touchPoints": points})


def tap(pilote, x, y):
    doigt(pilote, "touchStart", x, y)
    doigt(pilote, "touchEnd")


def centre(pilote, selecteur):
    """The middle of an element, in the page's CSS pixels."""
    return js(pilote, f"""(() => {{ const r = document.querySelector({selecteur!r}).getBoundingClientRect();
        return [r.left + r.width / 2, r.top + r.height / 2]; }})()""")


def balayer(pilote, x, y, dx, dy, pas=2):
    """A swipe: the finger down at (x, y), moved by (dx, dy) in a few
    steps, then lifted."""
    doigt(pilote, "touchStart", x, y)
    for i in range(1, pas + 1):
        doigt(pilote, "touchMove", x + dx * i / pas, y + dy * i / pas)
    doigt(pilote, "touchEnd")
