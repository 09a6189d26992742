"""Inhabitants: body, hand, portrait and icon of every species, the space suits and the work tools.

Each species has its own hand-drawn head (ears, snout, markings) on a shared chibi body, so that the
sixteen read apart at 48 px and share one style.
"""
import math
from svgkit import SVG, light, dark, line_of, mix, rpoly, star_points, smooth, blob, register_array, f
import glyphs
from glyphs import draw

SPECIES = ["CRODODILE", "CHICKEN", "BEAR", "ELEPHANT", "FENNEC", "PIG", "MONKEY", "MOLE", "PANDA", "LION", "KOALA",
           "RHINO", "BEAVER", "OWL", "UNICORN", "PENGUIN"]

# main colour, belly/face colour, feet colour
COL = {
    "CRODODILE": ("#6cbf5a", "#d9efb0", "#4f9a42"), "CHICKEN": ("#fff6e8", "#ffffff", "#f7b523"),
    "BEAR": ("#a0683f", "#e2b98a", "#7a4e2e"), "ELEPHANT": ("#9fb0c4", "#c9d4e0", "#8497ad"),
    "FENNEC": ("#f0b36a", "#fff0d8", "#d99250"), "PIG": ("#f7a8b8", "#ffd0da", "#e58aa0"),
    "MONKEY": ("#8a5a3a", "#f0d0a8", "#6a442a"), "MOLE": ("#6a5a62", "#8a7a82", "#f2a6b4"),
    "PANDA": ("#fbfbf8", "#ffffff", "#2f2a33"), "LION": ("#efbd5a", "#fbe3b0", "#d9a040"),
    "KOALA": ("#a9aab8", "#e6e6ee", "#8e8f9e"), "RHINO": ("#a89c94", "#cfc6be", "#8e827a"),
    "BEAVER": ("#b07a4a", "#e8c49a", "#8a5a32"), "OWL": ("#a07050", "#f0dcb8", "#f2a640"),
    "UNICORN": ("#f8f2ff", "#ffffff", "#d8c8f0"), "PENGUIN": ("#2e3a56", "#ffffff", "#f59a30"),
}

HX, HY, HR = 64, 50, 31  # head centre and radius in the 128 body box


def eyes(s, y=None, dx=11.5, r=6.2, look=0.8, ring=None):
    y = HY - 1 if y is None else y
    for sx in (-1, 1):
        x = HX + sx * dx
        if ring:
            s.circle(x, y, r + 5, ring, grad=None, stroke=line_of(ring), sw=2)
        s.ellipse(x, y, r, r * 1.12, "#ffffff", grad=None, stroke="#2a1b2d", sw=2)
        s.circle(x + look, y + 0.8, r * 0.68, "#2a1b2d", grad=None, stroke=False)
        s.circle(x + look - r * 0.25, y - r * 0.3, r * 0.26, "#ffffff", grad=None, stroke=False)


def cheeks(s, y=None, col="#ff8fa0"):
    y = HY + 9 if y is None else y
    for sx in (-1, 1):
        s.ellipse(HX + sx * 20, y, 5, 3, col, grad=None, stroke=False, op=0.55)


def nose(s, y, w=5, col="#3a2a30"):
    s.ellipse(HX, y, w, w * 0.7, col, grad=None, stroke=False)
    s.ellipse(HX - w * 0.3, y - w * 0.25, w * 0.35, w * 0.2, "#ffffff", grad=None, stroke=False, op=0.6)


def smile(s, y, w=5):
    s.stroke_path("M%s %s Q%s %s %s %s" % (f(HX - w), f(y), f(HX), f(y + w * 0.8), f(HX + w), f(y)), "#3a2a30", sw=2)


def round_ears(s, c, inner, r=10, dx=24, dy=24):
    for sx in (-1, 1):
        s.circle(HX + sx * dx, HY - dy, r, c)
        s.circle(HX + sx * dx, HY - dy, r * 0.55, inner, grad=None, stroke=False)


def head_disc(s, c):
    s.circle(HX, HY, HR, c, grad="r")


def draw_head(s, sp):
    c, b, ft = COL[sp]
    if sp == "CRODODILE":
        for sx in (-1, 1):
            s.circle(HX + sx * 12, HY - 20, 10, c)
        s.path(smooth(blob(HX, HY + 2, 30, 10, 0.05, 1, sx=1.08, sy=0.95)), c, grad="r")
        s.path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (f(HX - 24), f(HY + 10), f(HX), f(HY - 2), f(HX + 24), f(HY + 10),
               f(HX), f(HY + 32), f(HX - 24), f(HY + 10)), b, grad="v")
        for x in (-6, 6):
            s.circle(HX + x, HY + 10, 1.8, dark(c, 0.5), grad=None, stroke=False)
        s.stroke_path("M%s %s Q%s %s %s %s" % (f(HX - 16), f(HY + 18), f(HX), f(HY + 24), f(HX + 16), f(HY + 18)), dark(c, 0.5), sw=2)
        for x in (-10, 10):
            s.poly([(HX + x - 3, HY + 19.5), (HX + x + 3, HY + 19.5), (HX + x, HY + 25)], "#ffffff", grad=None, stroke=False)
        eyes(s, HY - 18, dx=12, r=6)
        for sx in (-1, 1):
            s.path("M%s %s Q%s %s %s %s" % (f(HX + sx * 5), f(HY - 25), f(HX + sx * 12), f(HY - 33), f(HX + sx * 19), f(HY - 25)),
                   "none", grad=None, stroke=line_of(c), sw=2.2)
    elif sp == "CHICKEN":
        s.path("M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            f(HX - 12), f(HY - 26), f(HX - 14), f(HY - 44), f(HX - 3), f(HY - 34), f(HX + 2), f(HY - 48), f(HX + 8), f(HY - 33),
            f(HX + 18), f(HY - 42), f(HX + 12), f(HY - 26)), "#e8453c", grad="v")
        head_disc(s, c)
        eyes(s, HY - 4, dx=12, r=5.8)
        s.path(rpoly([(HX - 8, HY + 4), (HX + 8, HY + 4), (HX, HY + 15)], 3), "#f7b523", grad="v")
        s.path("M%s %s Q%s %s %s %s Z" % (f(HX - 3), f(HY + 13), f(HX), f(HY + 26), f(HX + 3), f(HY + 13)), "#e8453c", grad=None)
        cheeks(s, HY + 6)
    elif sp == "BEAR":
        round_ears(s, c, b, 10, 23, 22)
        head_disc(s, c)
        s.ellipse(HX, HY + 12, 15, 11, b, grad="r")
        nose(s, HY + 8, 5)
        smile(s, HY + 14, 4)
        eyes(s, HY - 6, dx=12, r=5)
        cheeks(s, HY + 8)
    elif sp == "ELEPHANT":
        for sx in (-1, 1):
            s.path(smooth(blob(HX + sx * 30, HY + 2, 18, 9, 0.08, 3 + sx, sx=0.85, sy=1.15)), c, grad="r")
            s.path(smooth(blob(HX + sx * 30, HY + 3, 11, 9, 0.08, 3 + sx, sx=0.8, sy=1.1)), "#f4b8c4", grad=None, stroke=False)
        head_disc(s, c)
        s.path("M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            f(HX - 7), f(HY + 4), f(HX - 8), f(HY + 26), f(HX - 2), f(HY + 38), f(HX + 6), f(HY + 42), f(HX + 14), f(HY + 36),
            f(HX + 6), f(HY + 34), f(HX + 4), f(HY + 28), f(HX + 8), f(HY + 14), f(HX + 7), f(HY + 4)), c, grad="v")
        for sx in (-1, 1):
            s.path("M%s %s Q%s %s %s %s" % (f(HX + sx * 10), f(HY + 16), f(HX + sx * 16), f(HY + 26), f(HX + sx * 12), f(HY + 30)),
                   "none", grad=None, stroke="#fffdf0", sw=4)
        eyes(s, HY - 4, dx=13, r=5)
        cheeks(s, HY + 8)
    elif sp == "FENNEC":
        for sx in (-1, 1):
            s.path("M%s %s L%s %s L%s %s Z" % (f(HX + sx * 8), f(HY - 20), f(HX + sx * 38), f(HY - 52), f(HX + sx * 30), f(HY - 4)), c, grad="v")
            s.path("M%s %s L%s %s L%s %s Z" % (f(HX + sx * 14), f(HY - 18), f(HX + sx * 34), f(HY - 42), f(HX + sx * 28), f(HY - 10)), "#ffd6c0", grad=None, stroke=False)
        head_disc(s, c)
        s.path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (f(HX - 26), f(HY + 2), f(HX), f(HY - 8), f(HX + 26), f(HY + 2),
               f(HX), f(HY + 36), f(HX - 26), f(HY + 2)), b, grad=None, stroke=False)
        nose(s, HY + 12, 4)
        smile(s, HY + 17, 3)
        eyes(s, HY - 2, dx=12, r=5.8)
    elif sp == "PIG":
        for sx in (-1, 1):
            s.path(rpoly([(HX + sx * 10, HY - 24), (HX + sx * 30, HY - 34), (HX + sx * 28, HY - 10)], 4), c, grad="v")
        head_disc(s, c)
        s.ellipse(HX, HY + 10, 12, 8.5, light(c, 0.2), grad="r")
        for x in (-4, 4):
            s.ellipse(HX + x, HY + 10, 2, 3, dark(c, 0.45), grad=None, stroke=False)
        eyes(s, HY - 6, dx=13, r=5)
        cheeks(s, HY + 6, "#ff6f8a")
    elif sp == "MONKEY":
        for sx in (-1, 1):
            s.circle(HX + sx * 31, HY + 2, 9, c)
            s.circle(HX + sx * 31, HY + 2, 5, b, grad=None, stroke=False)
        head_disc(s, c)
        s.path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
            f(HX), f(HY - 10), f(HX - 8), f(HY - 22), f(HX - 26), f(HY - 14), f(HX - 22), f(HY + 4),
            f(HX - 26), f(HY + 24), f(HX - 8), f(HY + 30), f(HX), f(HY + 28),
            f(HX + 8), f(HY + 30), f(HX + 26), f(HY + 24), f(HX + 22), f(HY + 4)), b, grad=None, stroke=False)
        s.path("M%s %s C%s %s %s %s %s %s" % (f(HX + 22), f(HY + 4), f(HX + 26), f(HY - 14), f(HX + 8), f(HY - 22), f(HX), f(HY - 10)),
               b, grad=None, stroke=False)
        eyes(s, HY - 3, dx=10, r=5.5)
        for x in (-3, 3):
            s.circle(HX + x, HY + 9, 1.6, "#5a3a2a", grad=None, stroke=False)
        smile(s, HY + 16, 6)
    elif sp == "MOLE":
        head_disc(s, c)
        s.ellipse(HX, HY + 12, 13, 10, b, grad="r", stroke=False)
        s.path(rpoly(star_points(HX, HY + 8, 9, 5, 8), 2), "#f2a6b4", grad="r")
        for sx in (-1, 1):
            s.stroke_path("M%s %s Q%s %s %s %s" % (f(HX + sx * 7), f(HY - 5), f(HX + sx * 12), f(HY - 9), f(HX + sx * 17), f(HY - 5)), "#2a1b2d", sw=2.6)
            for k in range(2):
                s.line(HX + sx * 16, HY + 10 + k * 5, HX + sx * 28, HY + 8 + k * 7, "#e8dce0", sw=1.4)
        cheeks(s, HY + 4)
    elif sp == "PANDA":
        round_ears(s, "#2f2a33", "#4a4450", 10, 23, 22)
        head_disc(s, c)
        for sx in (-1, 1):
            s.group("rotate(%d %s %s)" % (sx * -25, f(HX + sx * 12), f(HY - 2)))
            s.ellipse(HX + sx * 12, HY - 1, 9, 11, "#2f2a33", grad=None, stroke=False)
            s.end()
        eyes(s, HY - 3, dx=12, r=4.8)
        s.ellipse(HX, HY + 13, 12, 8, "#ffffff", grad=None, stroke=False)
        nose(s, HY + 9, 4.5)
        smile(s, HY + 15, 3.5)
        cheeks(s, HY + 10)
    elif sp == "LION":
        mane = "#c8702e"
        s.path(smooth(blob(HX, HY + 2, 41, 14, 0.1, 2)), mane, grad="r")
        round_ears(s, c, b, 8, 21, 21)
        head_disc(s, c)
        s.ellipse(HX, HY + 12, 14, 10, b, grad="r")
        s.path(rpoly([(HX - 5, HY + 6), (HX + 5, HY + 6), (HX, HY + 11)], 2), "#8a4a3a", grad=None)
        smile(s, HY + 14, 4)
        eyes(s, HY - 4, dx=12, r=5.2)
        cheeks(s, HY + 8)
    elif sp == "KOALA":
        for sx in (-1, 1):
            s.circle(HX + sx * 27, HY - 14, 15, c)
            s.circle(HX + sx * 27, HY - 14, 9, "#ffffff", grad=None, stroke=False)
        head_disc(s, c)
        s.ellipse(HX, HY + 8, 8, 11, "#3a3440", grad="r", stroke=False)
        s.ellipse(HX - 2, HY + 3, 2.5, 3, "#ffffff", grad=None, stroke=False, op=0.5)
        eyes(s, HY - 5, dx=14, r=4.6)
        cheeks(s, HY + 12)
    elif sp == "RHINO":
        for sx in (-1, 1):
            s.ellipse(HX + sx * 22, HY - 25, 6, 10, c)
        head_disc(s, c)
        s.ellipse(HX, HY + 13, 19, 13, b, grad="r")
        s.path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (f(HX - 7), f(HY + 6), f(HX - 4), f(HY - 10), f(HX + 4), f(HY - 20),
               f(HX + 6), f(HY - 4), f(HX + 7), f(HY + 6)), "#fff4de", grad="v")
        for x in (-6, 6):
            s.ellipse(HX + x, HY + 15, 2, 2.6, dark(c, 0.5), grad=None, stroke=False)
        eyes(s, HY - 6, dx=15, r=4.6)
    elif sp == "BEAVER":
        round_ears(s, c, b, 7, 24, 22)
        head_disc(s, c)
        s.ellipse(HX, HY + 11, 15, 10, b, grad="r")
        s.rect(HX - 5, HY + 14, 10, 9, "#ffffff", rx=2, grad=None, stroke="#8a6a5a", sw=1.6)
        s.line(HX, HY + 14, HX, HY + 23, "#8a6a5a", sw=1.2)
        nose(s, HY + 7, 5)
        eyes(s, HY - 6, dx=12, r=5)
        cheeks(s, HY + 6)
    elif sp == "OWL":
        for sx in (-1, 1):
            s.path("M%s %s L%s %s L%s %s Z" % (f(HX + sx * 10), f(HY - 26), f(HX + sx * 30), f(HY - 40), f(HX + sx * 26), f(HY - 14)), c, grad="v")
        head_disc(s, c)
        s.path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
            f(HX), f(HY - 10), f(HX - 10), f(HY - 26), f(HX - 30), f(HY - 16), f(HX - 26), f(HY + 6),
            f(HX - 20), f(HY + 26), f(HX - 4), f(HY + 26), f(HX), f(HY + 18)), b, grad=None, stroke=False)
        s.path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
            f(HX), f(HY - 10), f(HX + 10), f(HY - 26), f(HX + 30), f(HY - 16), f(HX + 26), f(HY + 6),
            f(HX + 20), f(HY + 26), f(HX + 4), f(HY + 26), f(HX), f(HY + 18)), b, grad=None, stroke=False)
        eyes(s, HY - 1, dx=12, r=7.5, ring="#ffc940")
        s.path(rpoly([(HX - 5, HY + 8), (HX + 5, HY + 8), (HX, HY + 17)], 2), "#f2a640", grad="v")
    elif sp == "UNICORN":
        mane = ["#ff9ec4", "#ffd27a", "#9ee0ff", "#c8a8ff"]
        for i, m in enumerate(mane):
            a = math.radians(-92 - i * 32)
            x, y = HX + 31 * math.cos(a), HY + 31 * math.sin(a)
            s.group("rotate(%s %s %s)" % (f(math.degrees(a) + 90), f(x), f(y)))
            s.ellipse(x, y, 9, 15, m, grad="v", stroke=line_of(m))
            s.end()
        for sx in (-1, 1):
            s.path("M%s %s L%s %s L%s %s Z" % (f(HX + sx * 10), f(HY - 24), f(HX + sx * 22), f(HY - 40), f(HX + sx * 26), f(HY - 18)), c, grad="v")
        head_disc(s, c)
        s.path("M%s %s L%s %s L%s %s Z" % (f(HX - 6), f(HY - 28), f(HX + 2), f(HY - 58), f(HX + 6), f(HY - 28)), "#ffd24a", grad="v")
        s.stroke_path("M%s %s L%s %s M%s %s L%s %s" % (f(HX - 3), f(HY - 36), f(HX + 4), f(HY - 40), f(HX - 1), f(HY - 45), f(HX + 4), f(HY - 48)), "#d9a020", sw=1.6)
        s.ellipse(HX, HY + 14, 11, 7, "#f1e8ff", grad=None, stroke=False)
        for x in (-4, 4):
            s.ellipse(HX + x, HY + 14, 1.3, 1.8, "#b89ad8", grad=None, stroke=False)
        smile(s, HY + 19, 3)
        eyes(s, HY - 5, dx=12, r=5.4)
        cheeks(s, HY + 5)
    elif sp == "PENGUIN":
        head_disc(s, c)
        s.path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
            f(HX), f(HY - 6), f(HX - 8), f(HY - 20), f(HX - 26), f(HY - 14), f(HX - 24), f(HY + 4),
            f(HX - 22), f(HY + 22), f(HX - 8), f(HY + 28), f(HX), f(HY + 28),
            f(HX + 8), f(HY + 28), f(HX + 22), f(HY + 22), f(HX + 24), f(HY + 4)), b, grad=None, stroke=False)
        s.path("M%s %s C%s %s %s %s %s %s" % (f(HX + 24), f(HY + 4), f(HX + 26), f(HY - 14), f(HX + 8), f(HY - 20), f(HX), f(HY - 6)),
               b, grad=None, stroke=False)
        eyes(s, HY - 2, dx=11, r=5.2)
        s.path(rpoly([(HX - 7, HY + 7), (HX + 7, HY + 7), (HX, HY + 15)], 2), "#f59a30", grad="v")
        cheeks(s, HY + 8)


def draw_body(s, sp, with_head=True):
    c, b, ft = COL[sp]
    s.shadow(64, 122, 30, 5)
    # tails and things behind the body
    if sp == "CRODODILE":
        s.path("M80 108 Q112 112 118 96 Q108 104 84 98 Z", c, grad="v")
    elif sp == "BEAVER":
        s.ellipse(90, 112, 18, 8, "#7a5a4a", grad="v")
    elif sp == "LION":
        s.stroke_path("M84 108 Q104 110 104 92", dark(c, 0.2), sw=3)
        s.circle(104, 90, 5, "#c8702e")
    elif sp == "PIG":
        s.stroke_path("M86 100 q8 -2 6 -8 q-4 -2 -2 4", dark(c, 0.3), sw=2.6)
    elif sp == "UNICORN":
        s.path("M84 100 Q104 96 106 114 Q98 106 86 108 Z", "#c8a8ff", grad="v")
    for x in (52, 76):
        s.ellipse(x, 116, 10, 6.5, ft, grad="v")
    if sp in ("CHICKEN", "OWL", "PENGUIN"):
        s.path(smooth(blob(64, 96, 26, 10, 0.03, 2, sx=1.0, sy=0.95)), c, grad="r")
        s.ellipse(64, 99, 17, 17, b, grad=None, stroke=False)
        for sx in (-1, 1):
            s.path("M%s 84 Q%s 98 %s 106 Q%s 100 %s 88 Z" % (f(64 + sx * 22), f(64 + sx * 34), f(64 + sx * 28),
                   f(64 + sx * 22), f(64 + sx * 21)), dark(c, 0.08) if sp != "CHICKEN" else "#f0e6d4", grad="v")
    else:
        s.path(smooth(blob(64, 96, 24, 10, 0.03, 2, sx=1.0, sy=0.95)), c, grad="r")
        s.ellipse(64, 100, 14, 13, b, grad=None, stroke=False)
        s.ellipse(40, 96, 7, 10, c, grad="v")  # left arm; the right hand is the hand picture
        if sp == "MOLE":
            s.ellipse(40, 104, 6, 4, "#f2a6b4", grad=None, stroke=False)
    if sp == "PANDA":
        s.path("M42 84 Q64 78 86 84 L84 92 Q64 86 44 92 Z", "#2f2a33", grad=None, stroke=False)
        s.ellipse(40, 96, 7, 10, "#2f2a33", grad="v")
    if sp == "LION":
        pass
    if with_head:
        draw_head(s, sp)


def draw_hand(s, sp):
    c, b, ft = COL[sp]
    if sp in ("CHICKEN", "OWL", "PENGUIN"):
        s.path("M32 22 Q52 24 50 44 Q40 40 30 44 Q22 30 32 22 Z", dark(c, 0.08) if sp != "CHICKEN" else "#f0e6d4", grad="v")
    else:
        s.circle(32, 32, 13, c, grad="r")
        pad = "#f2a6b4" if sp == "MOLE" else b
        s.ellipse(32, 35, 6, 5, pad, grad=None, stroke=False)
        for a in (-50, -20, 10):
            x, y = 32 + 10 * math.cos(math.radians(a - 90)), 32 + 10 * math.sin(math.radians(a - 90))
            s.circle(x + 2, y + 1, 3, light(c, 0.1), grad=None, stroke=line_of(c), sw=1.6)


def draw_suit(s, upgraded):
    """Space suit overlay in the body's frame: dome helmet over the head, collar, backpack straps."""
    rim = "#ffd24a" if upgraded else "#dfe7ef"
    suit = "#f4f7fa" if not upgraded else "#e9f0ff"
    s.path(smooth(blob(64, 96, 26, 10, 0.02, 2, sx=1.04, sy=0.98)), suit, grad="r", op=0.96)
    s.rect(54, 92, 20, 12, "#8fa3b8" if not upgraded else "#4f8fd8", rx=3)
    s.circle(59, 98, 2.2, "#e45a4f" if not upgraded else "#62d67a", grad=None, stroke=False)
    s.circle(66, 98, 2.2, "#ffd24a", grad=None, stroke=False)
    g = s.rad([(0, "#eaf8ff", 0.12), (0.75, "#bfe6ff", 0.28), (1, "#8fc8f0", 0.5)], 0.5, 0.5, 0.5, 0.38, 0.3)
    s.el("circle", cx=64, cy=46, r=42, fill=g, stroke="#7fb0d0", stroke_width="2.4")
    s.path("M36 24 Q48 10 66 8", "none", grad=None, stroke="#ffffff", sw=4, op=0.8)
    s.rect(30, 80, 68, 10, rim, rx=5)
    if upgraded:
        s.stroke_path("M92 20 L100 8", "#8fa3b8", sw=2.4)
        s.circle(100, 7, 4, "#62d67a", grad="r")


def build():
    bodies, hands, bigs, icons = [], [], [], []
    for sp in SPECIES:
        s = SVG(128, px=96)
        s.sw = 2.6
        draw_body(s, sp)
        bodies.append(s.save("species/%s/body" % sp, "species/%s/body.svg" % sp, size=(96, 96)))
        s = SVG(64, px=48)
        s.sw = 2.2
        draw_hand(s, sp)
        hands.append(s.save("species/%s/hand" % sp, "species/%s/hand.svg" % sp, size=(48, 48)))
        # portrait: the figure large, on nothing (the dialogs give the backdrop)
        s = SVG(128, px=512)
        s.sw = 1.9
        s.group("translate(2.5 1) scale(0.96)")
        draw_body(s, sp)
        s.end()
        bigs.append(s.save("species/%s/portrait" % sp, "species/%s/portrait.svg" % sp, size=(512, 512)))
        # icon: the head in a round badge
        s = SVG(128, px=96)
        s.sw = 2.6
        c = COL[sp][0]
        ring = mix(c, "#3a4f8f", 0.55)
        s.circle(64, 64, 60, ring, grad="r")
        s.group("translate(64 70) scale(1.25) translate(-64 -50)")
        draw_head(s, sp)
        s.end()
        icons.append(s.save("species/%s/icon" % sp, "species/%s/icon.svg" % sp, size=(96, 96)))
    register_array("npcBodySprites", bodies, "CIV_TYPES")
    register_array("npcHandSprites", hands, "CIV_TYPES")
    register_array("bigSpriteFaction", bigs, "CIV_TYPES")
    register_array("bigIconFaction", icons, "CIV_TYPES")
    suits = []
    for up in (False, True):
        s = SVG(128, px=96)
        s.sw = 2.4
        draw_suit(s, up)
        nm = "species/space_suit_%d" % (1 if up else 0)
        suits.append(s.save(nm, "species/space_suit_%d.svg" % (1 if up else 0), size=(96, 96)))
    register_array("spaceSuit", suits, "0 plain, 1 after SURVIVAL")
    build_tools()


# ---------------------------------------------------------------------------- tools
def tool_sprite(s, k):
    """The 13 hand tools, drawn held by the handle at the lower left of a 64 box."""
    if k == 0:  # hunting spear
        s.stroke_path("M12 54 L46 20", "#9c6b3a", sw=5)
        s.path("M42 14 L56 8 L50 22 Z", "#dfe8f0", grad="v")
    elif k == 1:
        draw(s, "axe", 32, 32, 52)
    elif k == 2:
        draw(s, "hammer", 32, 32, 50)
    elif k == 3:
        draw(s, "wrench", 32, 32, 48)
    elif k == 4:  # basket
        s.path("M12 30 H52 L46 54 H18 Z", "#d9a35a", grad="v")
        s.stroke_path("M18 30 Q32 6 46 30", "#b07a3a", sw=3.5)
        s.circle(24, 28, 6, "#e8453c")
        s.circle(36, 26, 6, "#f07a3e")
        s.stroke_path("M16 40 H48 M18 47 H46", dark("#d9a35a", 0.25), sw=2)
    elif k == 5:
        draw(s, "pickaxe", 32, 32, 52)
    elif k == 6:  # juice glass
        s.path("M18 14 H46 L42 56 H22 Z", "#fff4de", grad=None, op=0.9)
        s.path("M20 26 H44 L41 54 H23 Z", "#ffa640", grad="v", stroke=False)
        s.stroke_path("M38 6 L34 30", "#ff6fa0", sw=3)
        s.circle(44, 14, 6, "#ffd24a")
    elif k == 7:  # frying pan with an egg
        s.stroke_path("M40 40 L58 58", "#5a4a3a", sw=6)
        s.circle(26, 26, 18, "#4a4a52", grad="r")
        s.path(smooth(blob(26, 26, 11, 8, 0.15, 3)), "#ffffff", grad=None, stroke=False)
        s.circle(26, 26, 5, "#ffc32a", grad="r", stroke=False)
    elif k == 8:  # ice cream
        s.path("M20 30 L32 60 L44 30 Z", "#e0a55a", grad="v")
        s.circle(26, 26, 9, "#ffb8d0")
        s.circle(38, 26, 9, "#c8f0e0")
        s.circle(32, 17, 9, "#fff4de")
    elif k == 9:
        draw(s, "flask", 32, 32, 50)
    elif k == 10:
        draw(s, "book", 32, 32, 50)
    elif k == 11:
        draw(s, "magnifier", 32, 32, 48)
    elif k == 12:
        draw(s, "tablet", 32, 32, 48)


TOOL_OBJECTS = ["torch", "biogas_sprayer", "fertilizer_sack", "watering_can", "bucket", "tongs"]


def tool_object(s, k):
    if k == 0:  # torch
        s.rect(28, 30, 8, 30, "#9c6b3a", rx=3)
        s.rect(25, 28, 14, 6, "#6a6a72", rx=2)
        draw(s, "flame", 32, 16, 26)
    elif k == 1:  # biogas sprayer
        s.rect(10, 22, 22, 32, "#7fbf4d", rx=6)
        s.stroke_path("M32 30 H48 L56 26", "#5a6b7d", sw=4)
        for x, y in ((58, 20), (60, 30), (54, 14)):
            s.circle(x, y, 3, "#bfe6a0", grad=None, stroke=False, op=0.8)
    elif k == 2:  # fertilizer sack pouring
        s.path("M12 20 Q14 12 24 12 H40 Q50 12 52 20 L54 50 Q54 56 48 56 H16 Q10 56 10 50 Z", "#d9c49a", grad="v")
        s.group("translate(32 36) scale(0.28)")
        glyphs.sprout(s)
        s.end()
    elif k == 3:  # watering can
        s.path("M14 24 H40 V52 Q40 56 36 56 H18 Q14 56 14 52 Z", "#4fa8e8", grad="v")
        s.path("M40 42 L56 22 L60 26 L44 50 Z", "#4fa8e8", grad="v")
        s.stroke_path("M18 24 Q27 8 36 24", "#3a7fb8", sw=3)
        for x, y in ((60, 32), (56, 36), (62, 40)):
            s.circle(x, y, 2, "#9fd1f0", grad=None, stroke=False)
    elif k == 4:  # bucket of water
        s.path("M14 24 H50 L46 56 H18 Z", "#a0a8b4", grad="v")
        s.ellipse(32, 24, 18, 5, "#4fa8e8", grad=None)
        s.stroke_path("M14 24 Q32 0 50 24", "#6a7280", sw=3)
    elif k == 5:  # tongs holding a glowing piece
        s.stroke_path("M10 56 L34 22 M22 58 L40 24", "#5a6b7d", sw=4)
        s.circle(40, 18, 8, "#ff8a3d", grad="r")


def build_tools():
    names = []
    for k in range(13):
        s = SVG(64, px=40)
        s.sw = 2.2
        tool_sprite(s, k)
        names.append(s.save("tool/sprite_%02d" % k, "species/tools/sprite_%02d.svg" % k, size=(40, 40)))
    register_array("spriteTool", names, "tool sprite 0..12 as the inhabitant view's task table gives them")
    names = []
    for k, nm in enumerate(TOOL_OBJECTS):
        s = SVG(64, px=40)
        s.sw = 2.2
        tool_object(s, k)
        names.append(s.save("tool/" + nm, "species/tools/%s.svg" % nm, size=(40, 40)))
    register_array("toolTemplates", names, "tool object 0..5: torch, biogas, fertilizer, watering can, bucket, transform")
