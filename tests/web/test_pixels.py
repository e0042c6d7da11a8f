#!/usr/bin/python3
"""Level 1's board in the browser, against the desktop's board painted
offscreen at the same size, both 1.5 s after the level was drawn: every
pixel must be the same.

    tests/web/test_pixels.py BUILD/tovik-desktop-board BUILD/assets [LARGEUR HAUTEUR]

The size is 1800 x 1200 by default: cells of 100 pixels, the pictures' own
size, where both draw each picture as decoded. The desktop decodes pictures
no larger than its screens need, so its offscreen screen is made large
enough (Qt's offscreen platform reads its screens from a file)."""
import base64
import io
import json
import os
import subprocess
import sys
import tempfile

from PIL import Image, ImageChops

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import navigateur as n  # noqa: E402


def main():
    if len(sys.argv) not in (3, 5):
        sys.exit(__doc__)
    bureau, assets = sys.argv[1:3]
    largeur, hauteur = (int(sys.argv[3]), int(sys.argv[4])) if len(sys.argv) == 5 else (1800, 1200)
    with tempfile.TemporaryDirectory() as tmp:
        ecran = os.path.join(tmp, "ecran.json")
        with open(ecran, "w") as f:
            json.dump({"screens": [{"name": "grand", "x": 0, "y": 0, "width": 2 * largeur,
                                    "height": 2 * hauteur, "logicalDpi": 96,
                                    "logicalBaseDpi": 96, "dpr": 1}]}, f)
        png = os.path.join(tmp, "bureau.png")
        env = dict(os.environ, QT_QPA_PLATFORM=f"offscreen:configfile={ecran}")
        subprocess.run([bureau, assets, str(largeur), str(hauteur), png], env=env, check=True,
                       stderr=subprocess.DEVNULL)
        attendu = Image.open(png).convert("RGB")

    with n.serveur() as adresse, n.chromium(largeur, hauteur + 100) as p:
        n.ouvrir_partie(p, adresse, "Zoé")
        barre = n.js(p, "document.getElementById('menus').getBoundingClientRect().height")
        # The page exactly as large as the menu bar and the board.
        p.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": largeur, "height": round(barre) + hauteur, "deviceScaleFactor": 1,
            "mobile": False})
        n.attendre(p, f"Tovik.canevas.width === {largeur} && Tovik.canevas.height === {hauteur}")
        # As late as the desktop's: the level's first ticks have run (its
        # ball swallowed by Raine) and the board rests.
        n.attendre(p, "performance.now() - Tovik.plateaux.premier > 1500")
        cadre = n.js(p, "(r => [r.x, r.y])(Tovik.canevas.getBoundingClientRect())")
        photo = p.execute_cdp_cmd("Page.captureScreenshot", {
            "format": "png", "clip": {"x": cadre[0], "y": cadre[1], "width": largeur,
                                      "height": hauteur, "scale": 1}})
        obtenu = Image.open(io.BytesIO(base64.b64decode(photo["data"]))).convert("RGB")

    if obtenu.size != attendu.size:
        sys.exit(f"tailles différentes : navigateur {obtenu.size}, bureau {attendu.size}")
    ecart = ImageChops.difference(obtenu, attendu)
    differents = sum(1 for px in ecart.getdata() if px != (0, 0, 0))
    if differents:
        pire = max(max(px) for px in ecart.getdata())
        obtenu.save("/tmp/tovik-navigateur.png")
        attendu.save("/tmp/tovik-bureau.png")
        sys.exit(f"plateau différent : {differents} pixels sur {largeur * hauteur}, écart "
                 f"jusqu'à {pire} (/tmp/tovik-navigateur.png, /tmp/tovik-bureau.png)")
    print(f"plateau du niveau 1 identique au pixel près ({largeur} x {hauteur})")


if __name__ == "__main__":
    main()
