"""Pictograms shared by the icon families, each drawn in a local box from -50 to 50 on both axes."""
import math
from svgkit import light, dark, line_of, mix, rpoly, star_points, smooth, blob, f

G = {}


def glyph(fn):
    G[fn.__name__] = fn
    return fn


def draw(s, name, cx, cy, size):
    """Draw glyph `name` centred at (cx, cy), `size` units wide."""
    k = size / 100.0
    old = s.sw
    s.sw = 3.4
    s.group("translate(%s %s) scale(%s)" % (f(cx), f(cy), f(k)))
    G[name](s)
    s.end()
    s.sw = old


# ---- tools and work -----------------------------------------------------------
@glyph
def hammer(s):
    s.rect(-6, -14, 12, 60, "#b57a45", rx=5)
    s.path(rpoly([(-34, -40), (28, -40), (34, -30), (28, -16), (-34, -16)], 5), "#8fa3b8")
    s.shine(-10, -34, 18, 4, 0.6)


@glyph
def pickaxe(s):
    s.rect(-5, -20, 10, 66, "#b57a45", rx=5)
    s.path("M-44 -14 Q0 -46 44 -14 Q0 -32 -44 -14 Z", "#9fb2c4")


@glyph
def axe(s):
    s.rect(-5, -40, 10, 86, "#b57a45", rx=5)
    s.path("M2 -38 Q34 -40 38 -14 Q30 -4 2 -10 Z", "#a9bccd")


@glyph
def wrench(s):
    s.path("M-30 38 L14 -6 A20 20 0 1 1 26 8 L-18 50 Z", "#9fb2c4")
    s.circle(26, -18, 8, "#5a6b7d", grad=None, stroke=False)


@glyph
def gear(s, col="#8fa3b8"):
    p = []
    for i in range(32):
        a = 2 * math.pi * i / 32
        r = 44 if (i // 2) % 2 == 0 else 33
        p.append((r * math.cos(a + math.pi / 32), r * math.sin(a + math.pi / 32)))
    s.path(rpoly(p, 3), col, grad="r")
    s.circle(0, 0, 13, light(col, 0.6), grad=None)


@glyph
def factory(s):
    s.path("M-44 44 V-4 L-20 -20 V-4 L4 -20 V-4 L28 -20 V44 Z", "#c9734a")
    s.rect(28, -44, 14, 88, "#8a8a86", rx=3)
    for x in (-34, -12, 10):
        s.rect(x, 8, 14, 14, "#ffe08a", rx=2, grad=None)


@glyph
def house(s):
    s.rect(-34, -6, 68, 50, "#f2d9a8", rx=4)
    s.path(rpoly([(-46, -2), (0, -44), (46, -2)], 6), "#d9584a")
    s.rect(-10, 14, 20, 30, "#9c6b3a", rx=3)


@glyph
def people(s):
    for x, y, c in ((-22, -6, "#f3c38b"), (22, -6, "#e4a873"), (0, 2, "#f7d3a4")):
        s.circle(x, y - 18, 14, c)
        s.path("M%s %s C%s %s %s %s %s %s Z" % (f(x - 20), f(y + 40), f(x - 20), f(y - 8), f(x + 20), f(y - 8), f(x + 20), f(y + 40)), c)


@glyph
def person(s):
    s.circle(0, -20, 18, "#f3c38b")
    s.path("M-28 44 C-28 0 28 0 28 44 Z", "#f3c38b")


@glyph
def paw(s):
    s.ellipse(0, 16, 24, 20, "#c98b52")
    for x, y in ((-30, -8), (-12, -30), (12, -30), (30, -8)):
        s.ellipse(x, y, 10, 13, "#c98b52")


# ---- nature -------------------------------------------------------------------
@glyph
def leaf(s, col="#5fbf4a"):
    s.path("M-36 40 C-44 -10 -10 -42 40 -40 C42 10 10 44 -36 40 Z", col)
    s.stroke_path("M-30 34 Q0 4 28 -30", dark(col, 0.35), sw=4)


@glyph
def sprout(s):
    s.stroke_path("M0 44 V-4", "#4f9a3a", sw=7)
    s.path("M0 0 C-8 -26 -34 -30 -42 -20 C-34 -2 -14 4 0 0 Z", "#6fcf52")
    s.path("M0 -8 C8 -36 34 -40 42 -30 C34 -10 14 -4 0 -8 Z", "#86d95e")


@glyph
def tree(s):
    s.rect(-7, 6, 14, 40, "#9c6b3a", rx=4)
    s.path(smooth(blob(0, -14, 34, 9, 0.12, 3)), "#5fbf4a", grad="r")


@glyph
def wheat(s):
    s.stroke_path("M0 46 V-40", "#d9a441", sw=5)
    for i in range(4):
        y = -30 + i * 16
        s.ellipse(-10, y, 7, 12, "#f2c45a", grad=None)
        s.ellipse(10, y, 7, 12, "#f2c45a", grad=None)
    s.ellipse(0, -44, 6, 10, "#f2c45a", grad=None)


@glyph
def drop(s, col="#4fa8e8"):
    s.path("M0 -46 C16 -20 34 -2 34 16 A34 34 0 0 1 -34 16 C-34 -2 -16 -20 0 -46 Z", col)
    s.stroke_path("M-18 18 Q-16 32 -2 34", "#ffffff", sw=5, op=0.8)


@glyph
def flame(s):
    s.path("M0 -46 C24 -18 38 0 34 20 C30 40 14 46 0 46 C-14 46 -32 40 -34 18 C-36 0 -20 -8 -14 -24 C-6 -12 -4 -6 0 -2 C6 -16 6 -30 0 -46 Z", "#f2703a")
    s.path("M0 4 C12 16 18 24 16 32 C14 40 6 44 0 44 C-8 44 -16 38 -16 30 C-16 20 -6 14 0 4 Z", "#ffd24a", grad=None, stroke=False)


@glyph
def sun(s):
    for i in range(12):
        a = 2 * math.pi * i / 12
        s.line(30 * math.cos(a), 30 * math.sin(a), 46 * math.cos(a), 46 * math.sin(a), "#f7a823", sw=7)
    s.circle(0, 0, 26, "#ffd24a")
    s.shine(-8, -10, 12, 8, 0.6)


@glyph
def snowflake(s):
    for i in range(6):
        a = math.pi * i / 3
        x, y = 42 * math.cos(a), 42 * math.sin(a)
        s.line(0, 0, x, y, "#cfefff", sw=7)
        s.line(x * 0.6, y * 0.6, x * 0.6 + 12 * math.cos(a + 0.9), y * 0.6 + 12 * math.sin(a + 0.9), "#cfefff", sw=5)
        s.line(x * 0.6, y * 0.6, x * 0.6 + 12 * math.cos(a - 0.9), y * 0.6 + 12 * math.sin(a - 0.9), "#cfefff", sw=5)


@glyph
def mountain(s):
    s.path(rpoly([(-48, 40), (-14, -30), (2, -6), (18, -36), (48, 40)], 5), "#a39a90")
    s.path("M-14 -30 L-24 -10 L-14 -14 L-6 -16 Z M18 -36 L8 -14 L18 -18 L28 -16 Z", "#ffffff", grad=None, stroke=False)


@glyph
def wind(s):
    s.stroke_path("M-44 -14 H18 A14 14 0 1 0 4 -28", "#bfe3f5", sw=8)
    s.stroke_path("M-44 10 H30 A12 12 0 1 1 18 22", "#bfe3f5", sw=8)
    s.stroke_path("M-30 30 H2", "#bfe3f5", sw=8)


@glyph
def planet(s, col="#5fb0e0"):
    s.circle(0, 0, 32, col)
    s.path(smooth(blob(-8, -6, 12, 7, 0.3, 4)), "#7ed27a", grad=None, stroke=False)
    s.path(smooth(blob(14, 12, 9, 7, 0.3, 6)), "#7ed27a", grad=None, stroke=False)
    s.ellipse(0, 4, 48, 12, "none", grad=None, stroke="#f2c45a", sw=5)
    s.path("M-32 0 A32 32 0 0 0 32 0", "none", grad=None, stroke=line_of(col), sw=3)


@glyph
def globe_sprout(s):
    s.circle(0, 10, 32, "#a0764a")
    s.path("M-32 10 A32 32 0 0 0 32 10 Z", "#7a5432", grad=None, stroke=False)
    s.group("translate(0 -26) scale(0.6)")
    sprout(s)
    s.end()


@glyph
def asteroid(s):
    s.path(smooth(blob(0, 0, 36, 10, 0.22, 7)), "#9a8f85", grad="r")
    s.circle(-10, -8, 8, "#7a7067", grad=None)
    s.circle(14, 10, 6, "#7a7067", grad=None)
    s.stroke_path("M30 -40 L16 -24 M42 -30 L28 -14", "#ffd890", sw=5)


@glyph
def star(s, col="#ffd24a"):
    s.path(rpoly(star_points(0, 2, 46, 20, 5), 4), col)
    s.shine(-8, -8, 12, 8, 0.6)


@glyph
def sparkle(s):
    s.path("M0 -46 Q6 -6 46 0 Q6 6 0 46 Q-6 6 -46 0 Q-6 -6 0 -46 Z", "#ffe27a")


# ---- science ------------------------------------------------------------------
@glyph
def atom(s):
    for a in (0, 60, 120):
        s.group("rotate(%d)" % a)
        s.ellipse(0, 0, 44, 16, "none", grad=None, stroke="#49c6e5", sw=5)
        s.end()
    s.circle(0, 0, 10, "#ff8a5c")


@glyph
def flask(s):
    s.path("M-10 -44 H10 V-14 L34 32 Q38 44 26 44 H-26 Q-38 44 -34 32 L-10 -14 Z", "#e6f6fb", grad=None)
    s.path("M-22 12 H22 L32 34 Q34 40 26 40 H-26 Q-34 40 -32 34 Z", "#57c7a8", grad="v", stroke=False)
    s.circle(-6, 24, 4, "#ffffff", grad=None, stroke=False)
    s.circle(8, 30, 3, "#ffffff", grad=None, stroke=False)


@glyph
def book(s, col="#c8503f"):
    s.path("M-40 -34 Q-20 -44 0 -34 Q20 -44 40 -34 V40 Q20 30 0 40 Q-20 30 -40 40 Z", "#f5e6c3", grad=None)
    s.path("M-40 -34 Q-20 -44 0 -34 V40 Q-20 30 -40 40 Z", col, grad="v")
    s.stroke_path("M10 -22 Q20 -26 30 -22 M10 -10 Q20 -14 30 -10 M10 2 Q20 -2 30 2", "#c9b892", sw=3)


@glyph
def telescope(s):
    s.group("rotate(-30)")
    s.rect(-40, -12, 70, 24, "#5a6fb5", rx=6)
    s.rect(26, -16, 14, 32, "#8fa3d8", rx=4)
    s.end()
    s.stroke_path("M-2 10 L-20 46 M-2 10 L16 46", "#9c6b3a", sw=6)


@glyph
def dna(s):
    for i in range(7):
        y = -42 + i * 14
        x = 22 * math.sin(i * 0.9)
        s.line(-x, y, x, y, "#a0e0b0", sw=5)
    left = [(22 * math.sin(i * 0.9), -42 + i * 14) for i in range(7)]
    right = [(-22 * math.sin(i * 0.9), -42 + i * 14) for i in range(7)]
    s.stroke_path(smooth(left, closed=False), "#49c6e5", sw=7)
    s.stroke_path(smooth(right, closed=False), "#ff8fb8", sw=7)


@glyph
def tablet(s):
    s.rect(-30, -42, 60, 84, "#3a4a6b", rx=8)
    s.rect(-22, -32, 44, 58, "#7fd6ff", rx=3, grad="v")
    s.circle(0, 34, 4, "#9fb2c4", grad=None)


@glyph
def radiation(s):
    s.circle(0, 0, 44, "#ffd24a")
    for a in (-90, 30, 150):
        a0, a1 = math.radians(a - 30), math.radians(a + 30)
        s.path("M%s %s L%s %s A36 36 0 0 1 %s %s Z" % (f(10 * math.cos(a0)), f(10 * math.sin(a0)), f(36 * math.cos(a0)),
               f(36 * math.sin(a0)), f(36 * math.cos(a1)), f(36 * math.sin(a1))), "#3a3440", grad=None, stroke=False)
    s.circle(0, 0, 7, "#3a3440", grad=None, stroke=False)


@glyph
def bolt(s):
    s.path(rpoly([(10, -48), (-28, 6), (-2, 6), (-12, 48), (28, -8), (2, -8)], 3), "#ffd24a")


@glyph
def battery(s):
    s.rect(-30, -36, 60, 80, "#5a6b7d", rx=8)
    s.rect(-10, -46, 20, 12, "#5a6b7d", rx=3)
    s.rect(-22, -2, 44, 38, "#7ed27a", rx=4, grad=None)


@glyph
def solar_panel(s):
    s.path(rpoly([(-46, 10), (-30, -30), (46, -30), (30, 10)], 4), "#2f5fa8")
    s.stroke_path("M-38 -10 H38 M-6 -30 L-14 10 M18 -30 L10 10", "#7fb2ff", sw=3)
    s.stroke_path("M0 10 V44 M-18 44 H18", "#8a8a86", sw=6)


@glyph
def turbine(s):
    s.stroke_path("M0 -8 L-5 46 H5 Z", "#e3ecf5", sw=7)
    for a in (-90, 30, 150):
        s.group("rotate(%d)" % a)
        s.path("M0 -4 C20 -8 40 -4 46 0 C40 4 20 8 0 4 Z", "#f5f8fb", grad=None)
        s.end()
    s.circle(0, 0, 7, "#9fb2c4", grad=None)


# ---- war and peace --------------------------------------------------------------
@glyph
def shield(s, col="#4f8fd8"):
    s.path("M0 -46 L38 -32 V0 C38 24 20 38 0 46 C-20 38 -38 24 -38 0 V-32 Z", col)
    s.path("M0 -34 L26 -24 V0 C26 16 14 26 0 32 Z", light(col, 0.3), grad=None, stroke=False)


@glyph
def shield_bolt(s):
    shield(s, "#4f8fd8")
    s.group("scale(0.55)")
    bolt(s)
    s.end()


@glyph
def sword(s):
    s.path("M-4 -48 H4 L6 20 H-6 Z", "#dfe8f0")
    s.rect(-20, 18, 40, 8, "#d9a441", rx=4)
    s.rect(-5, 26, 10, 20, "#8a5a32", rx=3)


@glyph
def swords(s):
    for a in (-35, 35):
        s.group("rotate(%d)" % a)
        sword(s)
        s.end()


@glyph
def crosshair(s):
    s.circle(0, 0, 34, "none", grad=None, stroke="#e45a4f", sw=7)
    s.circle(0, 0, 12, "#e45a4f", grad=None)
    s.stroke_path("M0 -48 V-24 M0 24 V48 M-48 0 H-24 M24 0 H48", "#e45a4f", sw=7)


@glyph
def burst(s):
    s.path(rpoly(star_points(0, 0, 48, 26, 9), 4), "#ff8a3d")
    s.path(rpoly(star_points(0, 0, 28, 14, 7), 3), "#ffd24a", grad=None, stroke=False)


@glyph
def rocket(s):
    s.path("M0 -48 C18 -30 20 -6 16 22 H-16 C-20 -6 -18 -30 0 -48 Z", "#f0f0f0", grad="v")
    s.circle(0, -12, 8, "#4fa8e8", grad=None)
    s.path("M-16 6 L-30 28 L-16 26 Z M16 6 L30 28 L16 26 Z", "#e45a4f", grad=None)
    s.path("M-10 22 L0 44 L10 22 Z", "#ffb23a", grad=None)


@glyph
def missile(s):
    s.group("rotate(45)")
    s.path("M0 -48 C10 -38 12 -26 12 -14 V28 H-12 V-14 C-12 -26 -10 -38 0 -48 Z", "#f0f0f0", grad="v")
    s.path("M0 -48 C10 -38 12 -26 12 -20 H-12 C-12 -26 -10 -38 0 -48 Z", "#e45a4f", grad=None)
    s.path("M-12 12 L-24 32 H-12 Z M12 12 L24 32 H12 Z", "#e45a4f", grad=None)
    s.path("M-8 28 L0 44 L8 28 Z", "#ffb23a", grad=None)
    s.end()


@glyph
def dove(s):
    s.path("M-44 6 C-30 -6 -10 -4 4 4 C12 -20 30 -34 44 -36 C38 -18 26 -2 16 10 C10 30 -10 36 -30 26 L-44 34 L-36 18 Z", "#f8fbff")
    s.circle(30, -22, 3, "#3a3440", grad=None, stroke=False)
    s.stroke_path("M38 -16 Q44 -4 40 8", "#6fb05a", sw=4)


@glyph
def handshake(s):
    s.path("M-48 -6 L-22 -18 L6 -12 L2 -2 L-16 -4 Z", "#f3c38b")
    s.path("M48 -6 L24 -20 L0 -14 L-20 4 L-8 14 L20 10 Z", "#e4a873")
    s.path("M-48 -6 L-20 20 L-4 30 L14 22 L-8 8 Z", "#f3c38b")


@glyph
def speech(s):
    s.path("M-44 -30 Q-44 -40 -34 -40 H18 Q28 -40 28 -30 V0 Q28 10 18 10 H-14 L-30 24 V10 H-34 Q-44 10 -44 0 Z", "#fffdf6", grad=None)
    s.path("M-8 16 Q-8 6 2 6 H36 Q46 6 46 16 V34 Q46 44 36 44 H30 V54 L18 44 H2 Q-8 44 -8 34 Z", "#9fd1f0", grad=None)


@glyph
def coins(s):
    for y, c in ((26, "#e0b431"), (10, "#f2c230"), (-6, "#ffd24a")):
        s.ellipse(0, y, 34, 12, c, grad=None)
        s.path("M-34 %s V%s A34 12 0 0 0 34 %s V%s" % (f(y), f(y + 8), f(y + 8), f(y)), dark(c, 0.15), grad=None)
    s.ellipse(0, -6, 22, 7, "none", grad=None, stroke="#b8861a", sw=3)


@glyph
def eye(s):
    s.path("M-46 0 Q0 -40 46 0 Q0 40 -46 0 Z", "#ffffff", grad=None)
    s.circle(0, 0, 18, "#4f7bd8")
    s.circle(0, 0, 8, "#1e1a2a", grad=None, stroke=False)
    s.circle(-5, -5, 3.5, "#ffffff", grad=None, stroke=False)


@glyph
def anvil(s):
    s.path("M-40 -24 H40 Q36 -6 16 -4 V14 H28 V30 H-28 V14 H-16 V-4 Q-36 -6 -40 -24 Z", "#6f7f8f")
    s.circle(0, -38, 12, "#ff8a3d", grad="r")


@glyph
def heart(s, col="#e8556a"):
    s.path("M0 40 C-40 12 -46 -8 -38 -24 C-28 -42 -6 -38 0 -22 C6 -38 28 -42 38 -24 C46 -8 40 12 0 40 Z", col)
    s.shine(-20, -20, 10, 7, 0.6)


@glyph
def helmet(s):
    s.circle(0, -4, 40, "#e6eef5")
    s.path("M-28 -14 Q0 -30 28 -14 Q30 14 0 18 Q-30 14 -28 -14 Z", "#3a5a8a", grad="v")
    s.shine(-12, -14, 10, 5, 0.7)
    s.rect(-30, 30, 60, 14, "#b9c6d3", rx=6)


@glyph
def recycle(s):
    for a in (0, 120, 240):
        s.group("rotate(%d)" % a)
        s.stroke_path("M-28 16 A32 32 0 0 1 4 -32", "#5fbf4a", sw=9)
        s.path("M-2 -44 L16 -30 L-4 -18 Z", "#5fbf4a", grad=None)
        s.end()


@glyph
def compass(s):
    s.circle(0, 0, 44, "#f5e6c3")
    s.circle(0, 0, 36, "none", grad=None, stroke="#c9b892", sw=3)
    s.path("M0 -32 L9 0 L0 32 L-9 0 Z", "#e45a4f", grad=None)
    s.path("M0 0 L9 0 L0 32 L-9 0 Z", "#8fa3b8", grad=None, stroke=False)


@glyph
def masks(s):
    s.path("M-44 -30 Q-24 -40 -4 -30 V-4 Q-4 22 -24 26 Q-44 22 -44 -4 Z", "#fff4de")
    s.stroke_path("M-34 4 Q-24 14 -14 4", "#c8503f", sw=4)
    s.path("M4 -18 Q24 -28 44 -18 V8 Q44 34 24 38 Q4 34 4 8 Z", "#8a4fd1")
    s.stroke_path("M14 24 Q24 14 34 24", "#fff4de", sw=4)


@glyph
def chef(s):
    s.path(smooth([(-30, 0), (-40, -22), (-20, -40), (0, -34), (20, -40), (40, -22), (30, 0)], closed=True, k=1.1), "#ffffff")
    s.rect(-30, 0, 60, 28, "#f5f1ea", rx=4)
    s.stroke_path("M-14 6 V22 M0 6 V22 M14 6 V22", "#d9d1c4", sw=3)


@glyph
def ring(s):
    s.circle(0, 10, 30, "none", grad=None, stroke="#f2c230", sw=10)
    s.path("M0 -48 L18 -30 L0 -12 L-18 -30 Z", "#e0334f")


@glyph
def bowl(s):
    s.path("M-44 -4 H44 Q40 40 0 42 Q-40 40 -44 -4 Z", "#f2d9a8")
    s.ellipse(-10, -8, 16, 10, "#f07a3e", grad=None)
    s.ellipse(14, -10, 14, 10, "#8ed05a", grad=None)


@glyph
def crown(s):
    s.path(rpoly([(-44, 30), (-44, -24), (-22, 0), (0, -34), (22, 0), (44, -24), (44, 30)], 4), "#ffd24a")
    s.circle(0, 12, 6, "#e0334f", grad=None)


@glyph
def trophy(s):
    s.path("M-30 -40 H30 V-10 Q30 18 0 20 Q-30 18 -30 -10 Z", "#ffd24a")
    s.stroke_path("M-30 -30 Q-46 -30 -42 -12 Q-38 0 -26 2 M30 -30 Q46 -30 42 -12 Q38 0 26 2", "#e0b431", sw=6)
    s.rect(-6, 18, 12, 14, "#e0b431", grad=None)
    s.rect(-24, 32, 48, 12, "#9c6b3a", rx=3)


@glyph
def clock(s):
    s.circle(0, 0, 42, "#fff4de")
    s.stroke_path("M0 0 V-28 M0 0 L20 10", "#3a3440", sw=6)
    s.circle(0, 0, 5, "#3a3440", grad=None, stroke=False)


@glyph
def skull(s):
    s.path("M-32 0 C-32 -44 32 -44 32 0 C32 14 22 16 20 24 V36 H-20 V24 C-22 16 -32 14 -32 0 Z", "#f0ebe0")
    s.circle(-13, -2, 9, "#3a3440", grad=None, stroke=False)
    s.circle(13, -2, 9, "#3a3440", grad=None, stroke=False)


@glyph
def target_flag(s):
    s.stroke_path("M-26 46 V-44", "#8a5a32", sw=6)
    s.path("M-24 -44 H36 L24 -26 L36 -8 H-24 Z", "#e45a4f")


@glyph
def magnifier(s):
    s.stroke_path("M14 14 L42 42", "#8a5a32", sw=12)
    s.circle(-8, -8, 28, "#bfe9ef", grad="r", stroke="#5a6b7d", sw=7)


@glyph
def pinata(s):
    s.path(smooth(blob(0, 8, 32, 10, 0.1, 2, sx=1.2, sy=0.9)), "#ff6fa0", grad="v")
    s.stroke_path("M-34 4 H34 M-30 18 H30", "#ffd24a", sw=6)
    s.circle(30, -16, 14, "#ff6fa0")
    s.circle(34, -20, 3, "#3a3440", grad=None, stroke=False)
    s.stroke_path("M-20 34 V46 M12 34 V46", "#c8507a", sw=7)


@glyph
def poop(s):
    s.path("M-36 36 Q-46 22 -30 16 Q-38 2 -20 -2 Q-22 -20 0 -22 Q4 -40 14 -44 Q20 -24 20 -8 Q38 -4 30 14 Q46 20 38 36 Z", "#9c6b3a")
    s.circle(-10, 14, 4, "#ffffff", grad=None, stroke=False)
    s.circle(10, 14, 4, "#ffffff", grad=None, stroke=False)


@glyph
def chicken_head(s):
    s.circle(0, 4, 34, "#fff6e8")
    s.path("M-12 -30 Q-10 -48 0 -36 Q6 -50 14 -32 Z", "#e8453c")
    s.path("M24 4 L44 10 L24 16 Z", "#f7b523")
    s.circle(10, -2, 5, "#2a1b2d", grad=None, stroke=False)


@glyph
def tag_dead(s):
    s.path(smooth(blob(0, 0, 36, 9, 0.08, 5)), "#6a5f58", grad="r")
    s.stroke_path("M-22 -10 L-6 6 M-22 6 L-6 -10 M6 -10 L22 6 M6 6 L22 -10", "#2a1b2d", sw=5)


@glyph
def smog(s):
    s.path(smooth(blob(-8, -4, 26, 8, 0.2, 3, sx=1.4)), "#9a8f85", grad="r")
    s.path(smooth(blob(16, 14, 20, 8, 0.2, 9, sx=1.3)), "#7f756d", grad="r")
    s.stroke_path("M-40 36 H30", "#7f756d", sw=6)


@glyph
def toxic(s):
    s.path("M-24 -46 H24 V-36 H16 V-16 L36 30 Q40 44 26 44 H-26 Q-40 44 -36 30 L-16 -16 V-36 H-24 Z", "#8ee04a")
    s.circle(-8, 20, 8, "#5a9e2a", grad=None, stroke=False)
    s.circle(12, 30, 6, "#5a9e2a", grad=None, stroke=False)


@glyph
def camera(s):
    s.rect(-44, -24, 88, 60, "#5a6b7d", rx=10)
    s.rect(-20, -36, 28, 14, "#5a6b7d", rx=4)
    s.circle(6, 6, 20, "#2a3a5a")
    s.circle(6, 6, 11, "#7fd6ff", grad="r", stroke=False)


@glyph
def mix_people(s):
    s.circle(-22, -14, 16, "#f3c38b")
    s.circle(22, -14, 16, "#a0764a")
    s.circle(0, 14, 16, "#ffe0c0")
    s.path("M-18 44 C-18 26 18 26 18 44 Z", "#8ed05a")


@glyph
def arrow_up(s):
    s.path(rpoly([(0, -46), (38, -6), (14, -6), (14, 42), (-14, 42), (-14, -6), (-38, -6)], 4), "#62c46f")


@glyph
def arrow_down(s):
    s.group("rotate(180)")
    s.path(rpoly([(0, -46), (38, -6), (14, -6), (14, 42), (-14, 42), (-14, -6), (-38, -6)], 4), "#e0645a")
    s.end()


@glyph
def power(s):
    s.stroke_path("M-22 -26 A32 32 0 1 0 22 -26", "#ffffff", sw=10)
    s.stroke_path("M0 -44 V-4", "#ffffff", sw=10)


@glyph
def coin_out(s):
    coins(s)
    s.group("translate(22 -26) scale(0.5)")
    arrow_down(s)
    s.end()


@glyph
def chart(s):
    s.rect(-40, 6, 18, 36, "#4f8fd8", rx=3)
    s.rect(-10, -14, 18, 56, "#62c46f", rx=3)
    s.rect(20, -36, 18, 78, "#f39a45", rx=3)


@glyph
def empty_circle(s):
    s.circle(0, 0, 30, "none", grad=None, stroke="#ffffff", sw=7, op=0.7)


@glyph
def lock(s):
    s.stroke_path("M-20 -6 V-20 A20 20 0 0 1 20 -20 V-6", "#9fb2c4", sw=9)
    s.rect(-32, -6, 64, 50, "#d9a441", rx=8)
    s.circle(0, 16, 7, "#6a4a22", grad=None, stroke=False)


@glyph
def wonder(s):
    s.path(rpoly([(-44, 42), (0, -44), (44, 42)], 4), "#f2d9a8")
    s.path("M0 -44 L44 42 H10 Z", "#d9b77a", grad=None, stroke=False)
    s.stroke_path("M-22 0 H22 M-32 22 H32", "#c49a5a", sw=3)
