"""The colours of the game's pictures, named once for every generator.

A shading is a list of colour stops [(t, (r, g, b)), ...]: t = 0 is the
lit side of a round shape (or the start of a gradient), t = 1 the far rim.
"""

BOARD = (0x1C, 0x1A, 0x24)      # the board behind the pieces; the game paints it too
WINDOW = (0xF0, 0xF0, 0xF0)     # the light grey of the game's other windows
INK = (14, 11, 20)              # outlines: dark, yet never the board colour
WHITE = (250, 250, 244)
EYE_WHITE = (255, 255, 250)

STEEL = [(0.0, (214, 224, 238)), (0.35, (142, 156, 178)), (1.0, (64, 74, 94))]
GOLD = [(0.0, (255, 246, 170)), (0.35, (246, 196, 54)), (1.0, (156, 96, 14))]
STONE = [(0.0, (214, 210, 200)), (0.4, (142, 138, 130)), (1.0, (64, 62, 64))]
DIRT = [(0.0, (62, 38, 22)), (0.45, (112, 72, 40)), (0.8, (140, 94, 54)), (1.0, (160, 112, 66))]
BALL = [(0.0, (220, 255, 250)), (0.35, (60, 220, 226)), (0.8, (14, 120, 150)),
        (1.0, (10, 70, 110))]
MOUTH = [(0.0, (60, 6, 22)), (1.0, (150, 28, 44))]
EYE_SHADE = [(0.0, EYE_WHITE), (1.0, (214, 206, 196))]

SKIN_TOVIK = [(0.0, (255, 244, 160)), (0.35, (255, 196, 44)), (1.0, (222, 112, 16))]
SKIN_RAINE = [(0.0, (246, 170, 222)), (0.4, (184, 80, 164)), (1.0, (92, 32, 100))]
SKIN_KABAL = [(0.0, (198, 244, 120)), (0.4, (88, 176, 58)), (1.0, (26, 84, 40))]
SKIN_SEKTOR = [(0.0, (255, 150, 120)), (0.38, (208, 40, 40)), (1.0, (104, 12, 28))]
OVERALL = [(0.0, (150, 186, 255)), (0.4, (62, 100, 200)), (1.0, (26, 38, 100))]
BOOT = [(0.0, (214, 164, 112)), (0.4, (128, 80, 42)), (1.0, (60, 32, 16))]
CAT_FUR = [(0.0, (200, 200, 214)), (0.45, (128, 126, 146)), (1.0, (64, 60, 80))]


def mix(c0, c1, t):
    """The colour a fraction t of the way from c0 to c1."""
    return tuple(int(round(a + (b - a) * t)) for a, b in zip(c0, c1))


def shade(c, f):
    """A colour lightened (f > 1) or darkened (f < 1), kept in range."""
    return tuple(max(0, min(255, int(round(v * f)))) for v in c)
