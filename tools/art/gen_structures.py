"""Structures: every buildable kind at each of its levels, the building site, and the natural
features (trees, mountains and food on each ground, water, animals by ground and the alpha animal,
ruins, capsule, monolith, saucer, container, volcano, red-ball dispenser, crystal, weapons, poop,
concretions). Each kind is drawn by its own function in a 128 box standing on y = 118."""
import json
import math
import os
from svgkit import SVG, ROOT, ARRAYS, light, dark, line_of, mix, rpoly, star_points, smooth, blob, register_array, f
from palette import GROUNDS, ground_colors
import glyphs
from glyphs import draw

WOOD, PLANK, STONE, BRICK = "#b57a45", "#d9a066", "#bdb3a6", "#d0704a"
ROOF, SLATE, METAL, DMETAL = "#d9584a", "#6a7f94", "#9fb0c0", "#5f7082"
GLASS, GLOW, TEAL, CREAM = "#bfe9ef", "#ffe08a", "#3bb3a3", "#f4ddb0"
GY = 118  # ground line


# ---------------------------------------------------------------------------- helpers
def foot(s, w=84, col=STONE):
    s.shadow(64, GY + 2, w * 0.6, 6)
    s.rect(64 - w / 2, GY - 7, w, 9, col, rx=4.5, grad="v")


def box(s, x, y, w, h, col, rx=4):
    s.rect(x, y, w, h, col, rx=rx, grad="v")


def roof(s, x, y, w, h, col, over=6):
    s.path(rpoly([(x - over, y), (x + w / 2, y - h), (x + w + over, y)], 5), col, grad="v")
    s.stroke_path("M%s %s L%s %s" % (f(x - over + 6), f(y - 3), f(x + w / 2), f(y - h + 5)), light(col, 0.35), sw=2.2, op=0.8)


def flat_roof(s, x, y, w, col, h=7):
    s.rect(x - 4, y - h, w + 8, h, col, rx=3, grad="v")


def dome(s, cx, y, r, col, glass=False):
    s.path("M%s %s A%s %s 0 0 1 %s %s Z" % (f(cx - r), f(y), f(r), f(r), f(cx + r), f(y)), col, grad="r", op=0.92 if glass else None)
    s.stroke_path("M%s %s A%s %s 0 0 1 %s %s" % (f(cx - r * 0.6), f(y - r * 0.45), f(r * 0.8), f(r * 0.8), f(cx - r * 0.05), f(y - r * 0.85)),
                  "#ffffff", sw=2.6, op=0.6)


def window(s, x, y, w=12, h=12, lit=True, cross=True):
    s.rect(x, y, w, h, GLOW if lit else GLASS, rx=2.5, grad="v", stroke="#5a3a2a", sw=2)
    if cross:
        s.stroke_path("M%s %s V%s M%s %s H%s" % (f(x + w / 2), f(y + 1), f(y + h - 1), f(x + 1), f(y + h / 2), f(x + w - 1)), "#8a5a3a", sw=1.6)


def round_window(s, cx, cy, r, col=GLASS):
    s.circle(cx, cy, r, col, grad="r", stroke="#4a5a6a", sw=2)
    s.shine(cx - r * 0.3, cy - r * 0.3, r * 0.4, r * 0.25, 0.7)


def door(s, cx, w=14, h=20, col=WOOD):
    s.path("M%s %s V%s Q%s %s %s %s V%s Z" % (f(cx - w / 2), f(GY - 7), f(GY - 7 - h + w / 2), f(cx), f(GY - 7 - h - w / 2 + 2),
           f(cx + w / 2), f(GY - 7 - h + w / 2), f(GY - 7)), col, grad="v")
    s.circle(cx + w / 4, GY - 7 - h / 2, 1.5, "#ffd24a", grad=None, stroke=False)


def chimney(s, x, y, w, h, col=BRICK, puff=True):
    s.rect(x, y, w, h, col, rx=2, grad="v")
    s.rect(x - 2, y - 3, w + 4, 5, dark(col, 0.1), rx=2, grad=None)
    if puff:
        smoke(s, x + w / 2, y - 8)


def smoke(s, x, y, n=3):
    for i in range(n):
        s.circle(x + i * 5, y - i * 9, 5 + i * 2, "#eef0f4", grad=None, stroke="#c9cdd6", sw=1.6, op=0.85 - i * 0.15)


def planks(s, x, y, w, h, col=PLANK, n=3):
    for i in range(1, n):
        yy = y + h * i / n
        s.stroke_path("M%s %s H%s" % (f(x + 2), f(yy), f(x + w - 2)), dark(col, 0.25), sw=1.6)


def sign(s, cx, cy, g, r=11, col="#fff4de"):
    s.circle(cx, cy, r, col, grad=None, stroke="#8a6a4a", sw=2.2)
    draw(s, g, cx, cy, r * 1.5)


def level_stars(s, n):
    """Small gold studs on the foundation telling the level at a glance."""
    for i in range(n):
        x = 64 + (i - (n - 1) / 2) * 9
        s.circle(x, GY - 2.5, 2.6, "#ffd24a", grad=None, stroke="#8a6a1a", sw=1.2)


def pipe(s, d, col=DMETAL, w=5):
    s.stroke_path(d, line_of(col), sw=w + 2.4)
    s.stroke_path(d, col, sw=w)


# ---------------------------------------------------------------------------- artificial kinds
def HOUSE(s, L):
    if L == 1:
        foot(s, 70, WOOD)
        box(s, 38, 76, 52, 36, PLANK)
        planks(s, 38, 76, 52, 36)
        roof(s, 38, 78, 52, 34, "#e2b04a")
        s.stroke_path("M36 72 L46 64 M82 72 L72 64", dark("#e2b04a", 0.3), sw=1.8)
        door(s, 64, 14, 18)
        window(s, 44, 88, 10, 10)
    elif L == 2:
        foot(s, 84)
        chimney(s, 76, 40, 10, 24)
        box(s, 30, 70, 68, 42, CREAM)
        roof(s, 30, 72, 68, 36, ROOF)
        door(s, 64, 15, 22)
        window(s, 38, 82, 13, 13)
        window(s, 77, 82, 13, 13)
    else:
        foot(s, 96)
        chimney(s, 82, 20, 10, 24)
        box(s, 26, 50, 76, 62, CREAM)
        s.rect(26, 78, 76, 5, dark(CREAM, 0.15), grad=None, stroke=False)
        roof(s, 26, 52, 76, 32, SLATE)
        s.path(rpoly([(42, 30), (86, 30), (80, 40), (48, 40)], 2), "#2f5fa8", grad="v")
        window(s, 34, 58, 13, 13)
        window(s, 81, 58, 13, 13)
        window(s, 34, 90, 13, 13)
        window(s, 81, 90, 13, 13)
        door(s, 64, 15, 24, "#3bb3a3")
    level_stars(s, L)


def LUNAR_HOUSE(s, L):
    foot(s, 80 + L * 10, "#c9ced6")
    if L == 1:
        dome(s, 64, GY - 7, 34, "#e6ebf2")
        round_window(s, 52, 94, 7)
        round_window(s, 76, 94, 7)
        s.rect(58, 96, 12, 15, METAL, rx=3)
    else:
        s.rect(52, 96, 24, 12, METAL, rx=4)
        dome(s, 40, GY - 7, 26, "#e6ebf2")
        dome(s, 90, GY - 7, 24, "#e6ebf2")
        round_window(s, 40, 96, 7)
        round_window(s, 90, 98, 6)
        s.stroke_path("M90 86 V66", DMETAL, sw=2.4)
        s.circle(90, 64, 4, "#62d67a", grad="r")
    level_stars(s, L)


def BASIC_FARM(s, L):
    foot(s, 104, "#8a5a36")
    for i in range(3 if L == 1 else 2):
        x = 22 + i * 16
        s.ellipse(x + 6, GY - 9, 7, 4, "#6a4a2a", grad=None, stroke=False)
        s.path("M%s %s q-6 -10 0 -14 q6 4 0 14 Z" % (f(x + 6), f(GY - 10)), "#6fcf52", grad="v", stroke=line_of("#6fcf52"), sw=1.6)
    if L == 1:
        # scarecrow and a fence
        s.stroke_path("M92 112 V64 M80 76 H104", WOOD, sw=4)
        s.circle(92, 60, 8, "#e8c07a")
        s.path("M82 58 H102 L92 48 Z", "#c0504a", grad=None)
        s.stroke_path("M74 108 H118 M78 100 V112 M96 100 V112 M114 100 V112", PLANK, sw=3)
    else:
        box(s, 58, 66 if L == 2 else 56, 54, 46 if L == 2 else 56, "#c8453c")
        y = 66 if L == 2 else 56
        roof(s, 58, y + 2, 54, 22, "#8a3a32", over=4)
        s.rect(76, y + 20, 18, 26 if L == 2 else 36, "#fff4de", rx=2, grad=None)
        s.stroke_path("M77 %s L93 %s M93 %s L77 %s" % (f(y + 21), f(y + 45 if L == 2 else y + 55), f(y + 21), f(y + 45 if L == 2 else y + 55)), "#c8453c", sw=2)
        if L == 3:
            s.rect(16, 40, 22, 72, METAL, rx=6, grad="v")
            dome(s, 27, 42, 11, DMETAL)
            s.stroke_path("M16 60 H38 M16 80 H38", dark(METAL, 0.2), sw=1.6)
    level_stars(s, L)


def HYDROPONIC_FARM(s, L):
    foot(s, 90)
    h = 46 if L == 1 else 76
    s.rect(30, GY - 7 - h, 68, h, GLASS, rx=6, grad="v", op=0.9)
    for i in range(2 if L == 1 else 4):
        y = GY - 14 - i * 18
        s.rect(34, y, 60, 4, DMETAL, rx=2, grad=None)
        for k in range(5):
            s.path("M%s %s q-5 -8 0 -12 q5 4 0 12 Z" % (f(40 + k * 12), f(y)), "#6fcf52", grad=None, stroke=line_of("#6fcf52"), sw=1.4)
    s.rect(30, GY - 7 - h, 68, h, "none", rx=6, grad=None, stroke=DMETAL, sw=3)
    pipe(s, "M98 %s H108 V110" % f(GY - 20), "#4fa8e8", 4)
    level_stars(s, L)


def GREEN_HOUSE(s, L):
    foot(s, 90 + L * 8)
    w = 70 if L == 1 else 90
    x = 64 - w / 2
    s.path("M%s %s V%s Q%s %s %s %s V%s Z" % (f(x), f(GY - 7), f(GY - 40), f(64), f(GY - 40 - 36 - L * 6), f(x + w), f(GY - 40), f(GY - 7)),
           GLASS, grad="v", op=0.88)
    for k in range(1, 4 + L):
        xx = x + w * k / (4 + L)
        s.stroke_path("M%s %s V%s" % (f(xx), f(GY - 8), f(GY - 42 - 20 * math.sin(math.pi * k / (4 + L)))), "#e6eef5", sw=2)
    for k in range(4 + L):
        s.path(smooth(blob(x + 10 + k * (w - 20) / (3 + L), GY - 18, 8, 7, 0.2, k)), "#5fbf4a", grad="r")
        s.circle(x + 12 + k * (w - 20) / (3 + L), GY - 22, 2.5, "#ff6f5a", grad=None, stroke=False)
    s.path("M%s %s V%s Q%s %s %s %s V%s Z" % (f(x), f(GY - 7), f(GY - 40), f(64), f(GY - 40 - 36 - L * 6), f(x + w), f(GY - 40), f(GY - 7)),
           "none", grad=None, stroke="#6f8a9a", sw=3)
    level_stars(s, L)


def FOOD_CENTER(s, L):
    foot(s, 90 + L * 6)
    w = 64 + L * 12
    x = 64 - w / 2
    box(s, x, 64, w, 48, "#fff4de")
    s.path("M%s 64 H%s L%s 74 Q%s 80 %s 74 Q%s 80 %s 74 Q%s 80 %s 74 Q%s 80 %s 74 Z" % (
        f(x - 4), f(x + w + 4), f(x + w + 4), f(x + w - 6), f(x + w * 0.75), f(x + w * 0.6), f(x + w / 2), f(x + w * 0.35),
        f(x + w * 0.25), f(x + 6), f(x - 4)), "#e8553f", grad="v")
    flat_roof(s, x, 64, w, "#c8453c")
    draw(s, "chef", 64, 44, 34 if L == 1 else 40)
    window(s, x + 8, 84, 16, 14)
    door(s, x + w - 18, 14, 24, "#8a5a3a")
    if L == 2:
        chimney(s, x + 10, 38, 9, 20, METAL)
        window(s, x + 30, 84, 16, 14)
    level_stars(s, L)


def BASIC_MINE(s, L):
    foot(s, 96, "#8a8078")
    s.path(rpoly([(12, 112), (40, 50), (64, 62), (88, 40), (116, 112)], 8), "#a39a90", grad="v")
    s.path("M44 112 V84 Q64 66 84 84 V112 Z", "#2a1e24", grad=None)
    s.stroke_path("M44 112 V84 Q64 66 84 84 V112", WOOD, sw=6)
    s.stroke_path("M40 84 H88", WOOD, sw=5)
    s.stroke_path("M30 112 L98 112", DMETAL, sw=2.4)
    s.rect(50, 98, 26, 12, DMETAL, rx=3)
    s.path("M52 98 Q63 88 74 98 Z", "#c2745a", grad=None)
    if L >= 2:
        s.stroke_path("M96 110 L104 50 L112 110 M98 90 H110 M100 70 H108", WOOD if L == 2 else METAL, sw=3.5)
        s.circle(104, 50, 7, DMETAL)
        s.stroke_path("M104 50 L72 84", "#5a4a3a", sw=1.6)
    if L == 3:
        s.rect(8, 70, 24, 40, BRICK, rx=3, grad="v")
        window(s, 14, 80, 12, 10)
        level_stars(s, 3)
    else:
        level_stars(s, L)


def WELL(s, L):
    foot(s, 84)
    if L == 1:
        s.rect(40, 84, 48, 26, STONE, rx=6, grad="v")
        s.stroke_path("M40 96 H88 M52 84 V96 M76 84 V96 M64 96 V110", dark(STONE, 0.25), sw=1.6)
        s.ellipse(64, 84, 24, 5, "#4fa8e8", grad=None)
        s.stroke_path("M44 84 V46 M84 84 V46", WOOD, sw=5)
        roof(s, 40, 48, 48, 18, ROOF, over=6)
        s.stroke_path("M64 50 V70", "#5a4a3a", sw=1.6)
        s.rect(58, 68, 12, 10, WOOD, rx=2)
    elif L == 2:
        s.rect(28, 100, 72, 10, DMETAL, rx=3)
        s.stroke_path("M48 100 L60 56 L72 100", METAL, sw=5)
        s.path("M24 60 L96 48 L98 58 L26 70 Z", "#e0a030", grad="v")
        s.path("M20 56 Q16 68 24 76 L30 66 Z", "#e0a030", grad="v")
        s.stroke_path("M24 72 V100", "#5a4a3a", sw=2)
        s.circle(60, 56, 5, DMETAL)
        s.circle(90, 92, 8, "#3d3346")
    else:
        s.stroke_path("M40 110 L58 20 L78 110 M45 84 H73 M50 60 H68 M54 40 H62 M45 84 L68 60 M50 60 L66 40", "#e0a030", sw=3.5)
        s.rect(52, 14, 12, 8, ROOF, rx=2)
        s.rect(84, 88, 26, 22, "#4fa8e8", rx=4, grad="v")
        s.rect(18, 92, 22, 18, "#3d3346", rx=4, grad="v")
    level_stars(s, L)


def PRESS(s, L):
    foot(s, 84 + L * 6)
    if L == 1:
        s.stroke_path("M40 112 V52 M88 112 V52 M36 52 H92", WOOD, sw=6)
        s.stroke_path("M64 52 V80", DMETAL, sw=5)
        s.stroke_path("M50 46 H78", DMETAL, sw=4)
        s.rect(46, 80, 36, 8, WOOD, rx=2)
        s.rect(44, 92, 40, 18, PLANK, rx=3)
    else:
        box(s, 28, 58, 72, 54, BRICK if L == 2 else "#8a98a8")
        flat_roof(s, 28, 58, 72, dark(BRICK if L == 2 else "#8a98a8", 0.2))
        s.circle(64, 78, 14 if L == 2 else 16, METAL, grad="r")
        for a in range(0, 360, 45):
            s.line(64, 78, 64 + 14 * math.cos(math.radians(a)), 78 + 14 * math.sin(math.radians(a)), DMETAL, sw=2.4)
        s.circle(64, 78, 4, DMETAL, grad=None)
        door(s, 64, 16, 14)
        if L == 3:
            chimney(s, 84, 30, 10, 28, METAL)
            pipe(s, "M28 90 H16 V112")
    level_stars(s, L)


def FOUNDRY(s, L):
    foot(s, 96)
    if L == 1:
        s.path("M40 112 V74 Q64 50 88 74 V112 Z", STONE, grad="v")
        s.path("M54 112 V92 Q64 82 74 92 V112 Z", "#ff8a3d", grad="v")
        chimney(s, 70, 46, 10, 24, STONE)
    else:
        box(s, 22, 62, 84, 50, "#8a6a5a" if L == 2 else "#6f7f8f")
        flat_roof(s, 22, 62, 84, "#4a3a3a")
        chimney(s, 30, 26, 12, 36)
        if L == 3:
            chimney(s, 86, 34, 12, 28)
        s.rect(46, 80, 36, 32, "#2a1e24", rx=4, grad=None)
        s.path("M50 112 V96 Q64 84 78 96 V112 Z", "#ff8a3d", grad="v")
        s.ellipse(64, 92, 10, 4, "#ffe08a", grad=None, stroke=False)
        window(s, 28, 74, 12, 12)
    level_stars(s, L)


def ASSEMBLAGE(s, L):
    foot(s, 100)
    w = 64 + L * 10
    x = 64 - w / 2
    box(s, x, 66, w, 46, "#d9a35a" if L == 1 else ("#8aa0b8" if L == 2 else "#6a8aa8"))
    n = 2 + L
    for i in range(n):
        xx = x + i * w / n
        s.path("M%s 66 L%s 50 L%s 66 Z" % (f(xx), f(xx + w / n), f(xx + w / n)), SLATE, grad="v")
        s.rect(xx + w / n - 4, 52, 3, 14, GLASS, grad=None, stroke=False)
    sign(s, 64, 86, "gear", 12)
    door(s, x + 14, 14, 20, DMETAL)
    if L == 3:
        s.stroke_path("M%s 66 L%s 40 L%s 34" % (f(x + w - 10), f(x + w - 16), f(x + w + 2)), "#ff9a3d", sw=5)
        s.circle(x + w - 16, 40, 4, DMETAL)
    level_stars(s, L)


def RECYCLE_CENTER(s, L):
    foot(s, 100)
    if L == 1:
        for i, c in enumerate(("#5fbf4a", "#4fa8e8", "#f2c230")):
            x = 26 + i * 26
            s.rect(x, 86, 22, 26, c, rx=4, grad="v")
            s.rect(x - 2, 82, 26, 6, dark(c, 0.15), rx=3)
        sign(s, 64, 58, "recycle", 14)
    else:
        box(s, 22, 62, 60, 50, "#7fb08a")
        flat_roof(s, 22, 62, 60, "#4f7a5a")
        sign(s, 52, 84, "recycle", 13)
        s.rect(82, 90, 34, 6, DMETAL, rx=3)
        for i in range(3):
            s.rect(86 + i * 10, 82, 8, 8, ["#4fa8e8", "#f2c230", "#e8553f"][i], rx=2)
        chimney(s, 30, 36, 10, 26, METAL)
    level_stars(s, L)


def SYNTHESIS_REACTOR(s, L):
    foot(s, 96, "#8a98a8")
    r = 20 + L * 6
    cy = GY - 12 - r
    s.stroke_path("M%s %s L%s %s M%s %s L%s %s" % (f(64 - r - 6), f(GY - 7), f(64 - r * 0.4), f(cy), f(64 + r + 6), f(GY - 7), f(64 + r * 0.4), f(cy)), DMETAL, sw=5)
    g = s.rad([(0, "#ffffff"), (0.4, "#7ff0d8"), (1, "#8a4fd1")])
    s.el("circle", cx=64, cy=f(cy), r=f(r), fill=g, stroke=line_of("#8a4fd1"), stroke_width="2.4")
    for k in range(L):
        s.group("rotate(%d 64 %s)" % (-25 + k * 50, f(cy)))
        s.ellipse(64, cy, r + 10, 7, "none", grad=None, stroke="#ffd24a", sw=2.6)
        s.end()
    level_stars(s, L)


def BASIC_ENERGY(s, L):
    foot(s, 100)
    if L < 3:
        box(s, 24, 70, 64, 42, BRICK)
        flat_roof(s, 24, 70, 64, dark(BRICK, 0.25))
        chimney(s, 70, 32, 12, 38, "#8a8078")
        if L == 2:
            chimney(s, 36, 40, 11, 30, "#8a8078")
        draw(s, "bolt", 56, 92, 24)
        s.rect(92, 88, 20, 24, "#3d3346", rx=3, grad="v")
    else:
        s.path("M34 112 Q44 76 38 40 H90 Q84 76 94 112 Z", "#c9ced6", grad="v")
        s.path("M38 52 H90", "none", grad=None, stroke="#e45a4f", sw=4)
        smoke(s, 60, 30, 3)
        box(s, 96, 84, 20, 28, BRICK)
    level_stars(s, L)


def SOLAR_ENERGY(s, L):
    foot(s, 100)
    def panel(cx, y, w):
        s.stroke_path("M%s %s V%s" % (f(cx), f(y), f(GY - 7)), DMETAL, sw=4)
        s.path(rpoly([(cx - w / 2, y + 8), (cx - w / 2 + 8, y - 10), (cx + w / 2 + 6, y - 10), (cx + w / 2 - 2, y + 8)], 3), "#2f5fa8", grad="v")
        s.stroke_path("M%s %s H%s M%s %s L%s %s" % (f(cx - w / 2 + 4), f(y - 1), f(cx + w / 2 + 2), f(cx + 2), f(y - 10), f(cx - 2), f(y + 8)), "#8fc0ff", sw=1.6)
    if L == 1:
        panel(64, 82, 48)
    elif L == 2:
        panel(40, 86, 40)
        panel(88, 80, 40)
    else:
        panel(30, 90, 34)
        panel(98, 90, 34)
        s.rect(58, 34, 12, 78, METAL, rx=3, grad="v")
        s.circle(64, 30, 12, "#ffd24a", grad="r")
        s.shine(60, 26, 6, 4, 0.8)
    level_stars(s, L)


def WIND_ENERGY(s, L):
    foot(s, 70 + L * 10)
    if L == 1:
        s.path("M48 112 L54 60 H74 L80 112 Z", PLANK, grad="v")
        planks(s, 50, 60, 28, 52, PLANK, 4)
        roof(s, 52, 62, 24, 14, ROOF, over=3)
        cx, cy, r, col = 64, 58, 32, "#fff4de"
    else:
        h = 92 if L == 2 else 102
        s.path("M60 112 L62 %s H66 L68 112 Z" % f(GY - h), "#f2f4f8", grad="v")
        cx, cy, r, col = 64, GY - h, 30 + L * 3, "#ffffff"
        if L == 3:
            s.path("M96 112 L97 70 H99 L100 112 Z", "#f2f4f8", grad="v")
            for a in (-90, 30, 150):
                s.group("rotate(%d 98 70)" % (a + 20))
                s.path("M98 68 Q108 66 118 70 Q108 73 98 72 Z", "#ffffff", grad=None)
                s.end()
    for a in (-90, 30, 150) if L > 1 else (-45, 45, 135, 225):
        s.group("rotate(%d %s %s)" % (a, f(cx), f(cy)))
        if L == 1:
            s.rect(cx + 3, cy - 5, r - 4, 10, col, rx=2, grad=None, stroke=line_of(PLANK), sw=1.8)
            s.stroke_path("M%s %s H%s" % (f(cx), f(cy), f(cx + r)), WOOD, sw=2.2)
        else:
            s.path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (f(cx), f(cy - 3), f(cx + r * 0.5), f(cy - 6), f(cx + r), f(cy),
                   f(cx + r * 0.5), f(cy + 3), f(cx), f(cy + 3)), col, grad=None)
        s.end()
    s.circle(cx, cy, 5, DMETAL, grad=None)
    level_stars(s, L)


def HEAT_ENERGY(s, L):
    foot(s, 100, "#6a5a52")
    s.ellipse(64, GY - 8, 30, 6, "#ff8a3d", grad=None)
    if L == 1:
        pipe(s, "M44 110 V70 H84 V110", METAL, 7)
        smoke(s, 64, 60, 3)
    else:
        box(s, 20, 70, 40, 42, "#8a98a8")
        flat_roof(s, 20, 70, 40, DMETAL)
        pipe(s, "M60 96 H84 V60 H104 V110", "#e0a030", 6)
        smoke(s, 84, 50, 3)
        if L == 3:
            dome(s, 104, 110, 14, METAL)
            window(s, 28, 80, 10, 10)
            window(s, 42, 80, 10, 10)
    level_stars(s, L)


def NUCLEAR_ENERGY(s, L):
    foot(s, 104)
    def tower(x, w):
        s.path("M%s 112 Q%s 80 %s 44 H%s Q%s 80 %s 112 Z" % (f(x - w / 2), f(x - w * 0.25), f(x - w * 0.32), f(x + w * 0.32), f(x + w * 0.25), f(x + w / 2)), "#d9dde4", grad="v")
        s.stroke_path("M%s 54 H%s" % (f(x - w * 0.3), f(x + w * 0.3)), "#e45a4f", sw=3.5)
        smoke(s, x - 4, 36, 2)
    tower(44, 44)
    if L == 2:
        tower(20, 30)
    dome(s, 92, 111, 20, "#c9ced6")
    draw(s, "radiation", 92, 100, 16)
    level_stars(s, L)


def ART_CENTER(s, L):
    foot(s, 100, CREAM)
    if L == 1:
        box(s, 28, 74, 50, 38, "#f2e4c8")
        roof(s, 28, 76, 50, 20, "#8a6fb0")
        s.rect(84, 92, 20, 20, STONE, rx=2, grad="v")
        s.path("M86 92 Q86 78 94 76 Q102 78 102 92 Z", "#e6e0d6", grad="v")
        s.circle(94, 70, 7, "#e6e0d6")
        door(s, 53, 14, 18, "#8a6fb0")
    else:
        w = 72 if L == 2 else 88
        x = 64 - w / 2
        s.rect(x - 4, 104, w + 8, 8, STONE, rx=2, grad="v")
        cols = 4 if L == 2 else 5
        for i in range(cols):
            xx = x + 6 + i * (w - 16) / (cols - 1)
            s.rect(xx - 4, 66, 8, 38, "#f4efe6", rx=2, grad="v")
        s.rect(x - 4, 58, w + 8, 8, STONE, rx=2, grad="v")
        if L == 2:
            roof(s, x - 2, 58, w + 4, 18, "#e6ddd0", over=2)
        else:
            dome(s, 64, 58, 26, "#8a6fb0")
            s.circle(64, 30, 4, "#ffd24a", grad=None)
    level_stars(s, L)


def JEWELERY_CENTER(s, L):
    foot(s, 90 + L * 8)
    w = 60 + L * 12
    x = 64 - w / 2
    box(s, x, 70, w, 42, "#f4d8e0")
    s.path("M%s 70 L%s 58 H%s L%s 70 Z" % (f(x - 4), f(x + 6), f(x + w - 6), f(x + w + 4)), "#b0488a", grad="v")
    draw(s, "ring", 64, 44, 30)
    s.rect(x + 8, 80, w - 30, 20, GLASS, rx=3, grad="v")
    s.poly([(x + 14, 96), (x + 18, 88), (x + 22, 96)], "#e0334f", grad=None)
    s.poly([(x + 26, 96), (x + 30, 90), (x + 34, 96)], "#2fc27a", grad=None)
    door(s, x + w - 11, 12, 22, "#b0488a")
    level_stars(s, L)


def ALCHEMY_ALTAR(s, L):
    foot(s, 90, "#6a5a72")
    s.path(rpoly([(30, 112), (36, 84), (92, 84), (98, 112)], 4), "#8a7a9a", grad="v")
    s.path("M46 84 Q46 62 64 62 Q82 62 82 84 Z", "#3a3440", grad="v")
    s.ellipse(64, 66, 16, 4, "#62f0a0", grad=None)
    for i in range(3):
        s.circle(58 + i * 6, 56 - i * 8, 3 + i, "#9ff0c8", grad=None, stroke=False, op=0.8 - i * 0.2)
    if L == 2:
        for x in (22, 106):
            s.path(rpoly([(x - 7, 112), (x - 7, 80), (x, 64), (x + 7, 80), (x + 7, 112)], 2), "#b66ff0", grad="v")
        s.circle(64, 30, 10, "#ffd24a", grad="r")
        s.stroke_path("M40 98 h8 M58 98 h12 M80 98 h8", "#ffd24a", sw=2.4)
    level_stars(s, L)


def SIGN_BOARD(s, L):
    s.shadow(64, GY + 2, 30, 5)
    s.rect(60, 62, 8, 56, WOOD, rx=3)
    s.path(rpoly([(26, 40), (96, 40), (104, 54), (96, 68), (26, 68)], 5), PLANK, grad="v")
    planks(s, 26, 40, 72, 28, PLANK, 2)
    s.stroke_path("M36 50 H80 M36 58 H70", "#8a5a3a", sw=2.4)


def RESEARCH_CENTER(s, L):
    foot(s, 96)
    if L == 1:
        box(s, 32, 72, 64, 40, "#e6eef5")
        flat_roof(s, 32, 72, 64, "#4a7fb8")
        sign(s, 64, 58, "flask", 12)
        window(s, 40, 84, 12, 12, lit=False)
        window(s, 76, 84, 12, 12, lit=False)
    elif L == 2:
        box(s, 26, 70, 76, 42, "#e6eef5")
        dome(s, 64, 70, 26, "#c9d4e0")
        s.path("M58 46 L64 44 L80 58 L74 62 Z", "#3a4a6b", grad=None)
        window(s, 34, 82, 12, 12, lit=False)
        window(s, 82, 82, 12, 12, lit=False)
        door(s, 64, 14, 20, "#4a7fb8")
    else:
        box(s, 20, 56, 64, 56, "#e6eef5")
        flat_roof(s, 20, 56, 64, "#4a7fb8")
        for r_ in range(2):
            for c in range(3):
                window(s, 28 + c * 18, 64 + r_ * 18, 12, 12, lit=False)
        s.stroke_path("M104 112 V60", DMETAL, sw=4)
        s.path("M88 40 Q104 62 120 48 Q108 34 88 40 Z", "#dfe6ee", grad="v")
        s.circle(104, 46, 3, "#e45a4f", grad=None)
    level_stars(s, L)


def SCHOOL(s, L):
    foot(s, 90 + L * 8)
    w = 56 + L * 12
    x = 64 - w / 2
    box(s, x, 70, w, 42, "#f2d9a8" if L < 3 else "#f4e6d0")
    roof(s, x, 72, w, 22, "#3a7fc9")
    s.rect(56, 36, 16, 20, "#f2d9a8", rx=2, grad="v")
    roof(s, 56, 38, 16, 10, "#3a7fc9", over=3)
    s.path("M60 54 Q64 44 68 54 Z", "#ffd24a", grad="v")
    if L >= 2:
        s.circle(64, 82, 7, "#ffffff", grad=None, stroke="#3a3440", sw=2)
        s.stroke_path("M64 82 V78 M64 82 H67", "#3a3440", sw=1.6)
    door(s, 64, 14, 16 if L >= 2 else 22, "#c8503f")
    for i in range(L):
        window(s, x + 6 + i * 12, 88, 9, 10)
        window(s, x + w - 15 - i * 12, 88, 9, 10)
    level_stars(s, L)


def SHIP(s, L):
    s.shadow(64, GY + 2, 44, 6)
    h = 70 + L * 12
    top = GY - 10 - h
    w = 18 + L * 4
    s.stroke_path("M%s %s L%s %s M%s %s L%s %s" % (f(64 - w - 16), f(GY - 2), f(64 - w - 4), f(GY - 24), f(64 + w + 16), f(GY - 2), f(64 + w + 4), f(GY - 24)), DMETAL, sw=4)
    s.path("M64 %s C%s %s %s %s %s %s H%s C%s %s %s %s 64 %s Z" % (
        f(top), f(64 + w * 1.3), f(top + h * 0.3), f(64 + w), f(top + h * 0.7), f(64 + w * 0.8), f(GY - 12), f(64 - w * 0.8),
        f(64 - w), f(top + h * 0.7), f(64 - w * 1.3), f(top + h * 0.3), f(top)), "#f4f6fa", grad="v")
    s.path("M64 %s C%s %s %s %s %s %s H%s C%s %s %s %s 64 %s Z" % (
        f(top), f(64 + w * 0.9), f(top + 8), f(64 + w * 1.05), f(top + 18), f(64 + w * 1.1), f(top + 22), f(64 - w * 1.1),
        f(64 - w * 1.05), f(top + 18), f(64 - w * 0.9), f(top + 8), f(top)), "#e45a4f", grad="v")
    for i in range(L + 1):
        round_window(s, 64, top + 36 + i * 17, 6)
    for sx in (-1, 1):
        s.path("M%s %s L%s %s L%s %s Z" % (f(64 + sx * w * 0.9), f(GY - 44), f(64 + sx * (w + 16)), f(GY - 14), f(64 + sx * w * 0.8), f(GY - 16)), "#e45a4f", grad="v")
    s.path("M%s %s H%s L%s %s H%s Z" % (f(64 - w * 0.6), f(GY - 12), f(64 + w * 0.6), f(64 + w * 0.4), f(GY - 4), f(64 - w * 0.4)), DMETAL, grad="v")
    level_stars(s, L)


def WONDER_SAND(s, L):
    s.shadow(64, GY + 2, 58, 7)
    for i, (w, h) in enumerate(((116, 20), (92, 20), (68, 20), (44, 18))):
        y = GY - 2 - (i + 1) * 20
        s.rect(64 - w / 2, y, w, h + 2, mix("#ecd28c", "#d9a85a", i * 0.25), rx=3, grad="v")
    s.rect(58, GY - 22, 12, 20, "#8a6a3a", rx=2, grad="v")
    s.stroke_path("M64 %s V%s" % (f(GY - 82), f(GY - 104)), METAL, sw=3)
    g = s.rad([(0, "#ffffff"), (0.5, "#8fe6ff"), (1, "#49c6e5", 0.2)])
    s.el("circle", cx=64, cy=f(GY - 108), r=10, fill=g)


def WONDER_STONE(s, L):
    s.shadow(64, GY + 2, 56, 7)
    s.rect(14, GY - 14, 100, 14, STONE, rx=4, grad="v")
    s.rect(24, GY - 24, 80, 12, light(STONE, 0.1), rx=4, grad="v")
    s.path("M40 %s Q40 20 64 18 Q88 20 88 %s Z" % (f(GY - 24), f(GY - 24)), "#c9c0b4", grad="v")
    for sx in (-1, 1):
        s.ellipse(64 + sx * 11, 52, 6, 7, "#fff8e8", grad=None, stroke="#6a5f58", sw=2)
        s.circle(64 + sx * 11, 53, 3, "#3a3440", grad=None, stroke=False)
    s.path("M56 70 Q64 78 72 70", "none", grad=None, stroke="#6a5f58", sw=2.6)
    s.ellipse(64, 64, 6, 4, "#a89c90", grad=None)
    s.path(rpoly(star_points(64, 16, 10, 4, 5), 1.5), "#ffd24a", grad="v")
    s.stroke_path("M46 84 Q64 90 82 84", "#a89c90", sw=2)


def CANON(s, L):
    foot(s, 80 + L * 10, WOOD if L == 1 else DMETAL)
    if L == 1:
        for x in (46, 82):
            s.circle(x, GY - 16, 10, WOOD, grad="r")
            s.circle(x, GY - 16, 3, DMETAL, grad=None)
        s.group("rotate(-30 64 88)")
        s.rect(40, 78, 60, 20, "#4a4a52", rx=9, grad="v")
        s.rect(94, 76, 8, 24, "#3a3a42", rx=3)
        s.end()
    else:
        dome(s, 64, GY - 7, 30, DMETAL)
        s.group("rotate(-35 64 82)")
        s.rect(60, 74, 56, 16, "#4a5a6a", rx=6, grad="v")
        s.rect(108, 72, 10, 20, "#3a4a5a", rx=3)
        s.end()
        s.circle(64, 92, 6, "#e45a4f", grad="r")
    level_stars(s, L)


def MISSILE(s, L):
    foot(s, 96, DMETAL)
    def rocket(x, h):
        s.path("M%s %s C%s %s %s %s %s %s V%s H%s V%s C%s %s %s %s %s %s Z" % (
            f(x), f(GY - 12 - h), f(x + 9), f(GY - 2 - h), f(x + 9), f(GY - h + 8), f(x + 9), f(GY - h + 14), f(GY - 14),
            f(x - 9), f(GY - h + 14), f(x - 9), f(GY - h + 8), f(x - 9), f(GY - 2 - h), f(x), f(GY - 12 - h)), "#f4f6fa", grad="v")
        s.path("M%s %s C%s %s %s %s %s %s H%s C%s %s %s %s %s %s Z" % (
            f(x), f(GY - 12 - h), f(x + 9), f(GY - 2 - h), f(x + 9), f(GY - h + 4), f(x + 9), f(GY - h + 6), f(x - 9),
            f(x - 9), f(GY - h + 4), f(x - 9), f(GY - 2 - h), f(x), f(GY - 12 - h)), "#e45a4f", grad=None)
        for sx in (-1, 1):
            s.poly([(x + sx * 9, GY - 30), (x + sx * 17, GY - 14), (x + sx * 9, GY - 16)], "#e45a4f", grad=None)
    s.stroke_path("M30 110 L48 40 M98 110 L80 40", METAL, sw=4)
    if L == 1:
        rocket(64, 70)
    else:
        rocket(46, 62)
        rocket(82, 72)
    level_stars(s, L)


def LASER(s, L):
    foot(s, 84, DMETAL)
    h = 60 + L * 16
    s.path("M48 112 L56 %s H72 L80 112 Z" % f(GY - h), "#8a98a8", grad="v")
    s.stroke_path("M52 96 H76 M55 80 H73", DMETAL, sw=2.4)
    s.path(rpoly([(64, GY - h - 26), (74, GY - h - 8), (64, GY - h + 4), (54, GY - h - 8)], 2), "#ff5a7a", grad="v")
    g = s.rad([(0, "#ffffff", 0.9), (1, "#ff5a7a", 0)])
    s.el("circle", cx=64, cy=f(GY - h - 10), r=f(16 + L * 4), fill=g)
    if L == 2:
        for sx in (-1, 1):
            s.stroke_path("M%s 112 L%s 72" % (f(64 + sx * 34), f(64 + sx * 26)), METAL, sw=4)
            s.circle(64 + sx * 26, 70, 5, "#ff5a7a", grad="r")
    level_stars(s, L)


def SHIELD(s, L):
    foot(s, 84 + L * 8, DMETAL)
    r = 30 + L * 8
    g = s.rad([(0, "#9fe0ff", 0.05), (0.8, "#7fd0ff", 0.2), (1, "#4fa8e8", 0.55)])
    s.el("path", d="M%s %s A%s %s 0 0 1 %s %s Z" % (f(64 - r), f(GY - 7), f(r), f(r), f(64 + r), f(GY - 7)), fill=g,
         stroke="#7fd0ff", stroke_width="2.4")
    s.rect(56, GY - 7 - 20 - L * 6, 16, 20 + L * 6, "#8a98a8", rx=3, grad="v")
    s.circle(64, GY - 30 - L * 6, 7 + L, "#7fd0ff", grad="r")
    draw(s, "shield", 64, GY - 16, 12)
    level_stars(s, L)


ARTIFICIAL = ["HOUSE", "LUNAR_HOUSE", "BASIC_FARM", "HYDROPONIC_FARM", "GREEN_HOUSE", "FOOD_CENTER", "BASIC_MINE", "WELL",
              "PRESS", "FOUNDRY", "ASSEMBLAGE", "RECYCLE_CENTER", "SYNTHESIS_REACTOR", "BASIC_ENERGY", "SOLAR_ENERGY",
              "WIND_ENERGY", "HEAT_ENERGY", "NUCLEAR_ENERGY", "ART_CENTER", "JEWELERY_CENTER", "ALCHEMY_ALTAR", "SIGN_BOARD",
              "RESEARCH_CENTER", "SCHOOL", "SHIP", "WONDER_SAND", "WONDER_STONE", "CANON", "MISSILE", "LASER", "SHIELD"]

STRUCTURE_NAMES = ["HOUSE", "BASIC_MINE", "BASIC_FARM", "BASIC_ENERGY", "NAT_FOREST", "NAT_WATER", "NAT_MOUNTAIN",
                   "RECYCLE_CENTER", "HEAT_ENERGY", "LUNAR_HOUSE", "NAT_POOP", "SHIP", "NAT_WEAPONS", "WONDER_SAND",
                   "NAT_FOOD", "HYDROPONIC_FARM", "PRESS", "FOUNDRY", "ASSEMBLAGE", "NUCLEAR_ENERGY", "SOLAR_ENERGY",
                   "WIND_ENERGY", "MISSILE", "FOOD_CENTER", "JEWELERY_CENTER", "ART_CENTER", "WONDER_STONE",
                   "RESEARCH_CENTER", "WELL", "NAT_ENERGIC_CRISTAL", "NAT_ANIMALS", "NAT_RUIN", "CANON", "LASER", "SHIELD",
                   "NAT_CAPSULE", "NAT_MONOLITH", "NAT_FLYING_SAUCER", "NAT_CONTAINER", "NAT_RUIN_ARCHEO", "GREEN_HOUSE",
                   "SCHOOL", "NAT_VOLCANO", "SIGN_BOARD", "ALCHEMY_ALTAR", "NAT_REDBALL_DISTRIB", "SYNTHESIS_REACTOR",
                   "NAT_ANIMAL_ALPHA"]


def levels_of():
    rows = json.load(open(os.path.join(ROOT, "content", "tables", "StructureSO.json")))
    out = {}
    for r in rows:
        out[r["Name"]] = max(out.get(r["Name"], 0), int(r["Level"]))
    return out


def building_site(s):
    foot(s, 96, "#c9a46a")
    s.stroke_path("M30 112 V52 M98 112 V52 M30 72 H98 M30 92 H98 M30 52 H98 M30 92 L98 52 M30 72 L50 52", "#e0a030", sw=3.5)
    s.rect(44, 92, 40, 20, STONE, rx=2, grad="v")
    s.stroke_path("M44 102 H84 M58 92 V102 M70 102 V112", dark(STONE, 0.25), sw=1.6)
    for x in (18, 110):
        s.path("M%s 112 L%s 94 L%s 112 Z" % (f(x - 7), f(x), f(x + 7)), "#ff8a3d", grad="v")
        s.stroke_path("M%s 104 H%s" % (f(x - 4), f(x + 4)), "#ffffff", sw=2.4)
    s.stroke_path("M64 52 V20 H110 M100 20 V40", DMETAL, sw=3)
    s.rect(94, 40, 12, 10, WOOD, rx=2)


# ---------------------------------------------------------------------------- natural features
def tree(s, gt, v, top):
    cx = 64 + (v - 1) * 6
    kind = {"FERTILE": "round", "IRON": "pine", "SANDY": "palm", "DIAMOND": "crystal", "NETHERIUM": "glow", "GOLD": "birch",
            "ICE": "snowpine", "ROCK": "pine", "SWAMP": "willow", "VOLCANIC": "dead", "JUNGLE": "jungle", "SAVANNA": "acacia",
            "ARTIFICIAL": "techtree", "CLAYQUARRY": "round"}[gt]
    h = [70, 84, 62][v]
    s.shadow(cx, GY + 1, 26, 5)
    trunk = "#8a5a36" if kind not in ("birch", "techtree") else ("#f0ece4" if kind == "birch" else METAL)
    if kind == "palm":
        s.stroke_path("M%s %s Q%s %s %s %s" % (f(cx), f(GY), f(cx - 8), f(GY - h * 0.5), f(cx + 4), f(GY - h)), line_of(trunk), sw=11)
        s.stroke_path("M%s %s Q%s %s %s %s" % (f(cx), f(GY), f(cx - 8), f(GY - h * 0.5), f(cx + 4), f(GY - h)), trunk, sw=8)
        for a in (-160, -120, -60, -20, 20):
            x2, y2 = cx + 4 + 34 * math.cos(math.radians(a)), GY - h + 34 * math.sin(math.radians(a)) + 16
            s.path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (f(cx + 4), f(GY - h), f((cx + 4 + x2) / 2), f(GY - h - 14), f(x2), f(y2),
                   f((cx + 4 + x2) / 2), f(GY - h - 2), f(cx + 4), f(GY - h)), "#5fbf4a", grad="v")
        return
    s.rect(cx - 5, GY - h * 0.5, 10, h * 0.5, trunk, rx=4, grad="v")
    if kind == "birch":
        for y in range(int(GY - h * 0.45), GY - 4, 9):
            s.stroke_path("M%s %s h4" % (f(cx - 3), f(y)), "#3a3440", sw=1.6)
    if kind in ("pine", "snowpine"):
        col = "#3f8f5a" if kind == "pine" else "#4f8f7a"
        for i in range(3):
            w = 30 - i * 7
            y = GY - h * 0.35 - i * h * 0.2
            s.path(rpoly([(cx - w, y), (cx, y - h * 0.35), (cx + w, y)], 4), col, grad="v")
            if kind == "snowpine":
                s.path("M%s %s L%s %s L%s %s Z" % (f(cx - w * 0.35), f(y - h * 0.23), f(cx), f(y - h * 0.35), f(cx + w * 0.35), f(y - h * 0.23)), "#ffffff", grad=None, stroke=False)
    elif kind == "crystal":
        for dx, hh in ((-10, 0.7), (8, 0.9), (0, 1.0)):
            s.path(rpoly([(cx + dx - 8, GY - h * 0.45), (cx + dx, GY - h * hh), (cx + dx + 8, GY - h * 0.45), (cx + dx, GY - h * 0.35)], 2), "#8fe3f4", grad="v")
    elif kind == "glow":
        s.path(smooth(blob(cx, GY - h * 0.7, 22, 9, 0.18, v + 3)), "#7a4fc9", grad="r")
        for k in range(4):
            s.circle(cx - 12 + k * 8, GY - h * 0.7 + (k % 2) * 8 - 4, 3, "#3ef0c8", grad=None, stroke=False)
    elif kind == "willow":
        s.path(smooth(blob(cx, GY - h * 0.72, 24, 9, 0.1, v)), "#6f8a3a", grad="r")
        for k in range(5):
            x = cx - 18 + k * 9
            s.stroke_path("M%s %s Q%s %s %s %s" % (f(x), f(GY - h * 0.65), f(x - 2), f(GY - h * 0.4), f(x + 1), f(GY - h * 0.3)), "#8aa84a", sw=2.6)
    elif kind == "dead":
        s.stroke_path("M%s %s V%s M%s %s L%s %s M%s %s L%s %s" % (f(cx), f(GY - h * 0.5), f(GY - h), f(cx), f(GY - h * 0.7), f(cx - 16), f(GY - h * 0.9),
                      f(cx), f(GY - h * 0.8), f(cx + 14), f(GY - h * 0.95)), "#4a3a3a", sw=5)
        s.circle(cx + 14, GY - h * 0.95, 3, "#ff8a3d", grad=None, stroke=False)
    elif kind == "jungle":
        s.path(smooth(blob(cx, GY - h * 0.72, 26, 11, 0.2, v + 7, sx=1.1)), "#2f8a3e", grad="r")
        s.path(smooth(blob(cx - 12, GY - h * 0.56, 14, 8, 0.2, v + 2)), "#3aa84a", grad="r")
        s.circle(cx + 10, GY - h * 0.7, 3.5, "#ff6f5a", grad=None, stroke=False)
    elif kind == "acacia":
        s.stroke_path("M%s %s L%s %s M%s %s L%s %s" % (f(cx), f(GY - h * 0.5), f(cx - 12), f(GY - h * 0.8), f(cx), f(GY - h * 0.5), f(cx + 12), f(GY - h * 0.82)), trunk, sw=5)
        s.path(smooth(blob(cx, GY - h * 0.86, 14, 9, 0.08, v, sx=2.4, sy=0.55)), "#8aa84a", grad="v")
    elif kind == "techtree":
        s.circle(cx, GY - h * 0.7, 20, "#5fbfa8", grad="r")
        s.stroke_path("M%s %s V%s M%s %s H%s" % (f(cx), f(GY - h * 0.85), f(GY - h * 0.55), f(cx - 14), f(GY - h * 0.7), f(cx + 14)), "#c8fff0", sw=2)
    else:
        col = "#5fbf4a" if gt == "FERTILE" else "#8ab04a"
        s.path(smooth(blob(cx, GY - h * 0.72, 24, 9, 0.12, v + 11)), col, grad="r")
        if v == 1:
            s.circle(cx - 8, GY - h * 0.75, 3.2, "#e8453c", grad=None, stroke=False)
            s.circle(cx + 9, GY - h * 0.66, 3.2, "#e8453c", grad=None, stroke=False)


def mountain(s, gt, v, top):
    base = mix(top, "#8a8078", 0.5)
    peak = {"ICE": "#ffffff", "VOLCANIC": "#ff8a3d", "NETHERIUM": "#3ef0c8", "DIAMOND": "#bff4ff", "GOLD": "#ffe07a"}.get(gt, "#ffffff")
    s.shadow(64, GY + 1, 50, 6)
    shapes = [[(14, GY), (50, GY - 70), (66, GY - 46), (82, GY - 60), (114, GY)],
              [(20, GY), (62, GY - 84), (108, GY)],
              [(10, GY), (36, GY - 44), (56, GY - 30), (84, GY - 62), (118, GY)]]
    p = shapes[v]
    s.path(rpoly(p, 6), base, grad="v")
    hi = max(p, key=lambda q: -q[1])
    s.path("M%s %s L%s %s L%s %s L%s %s Z" % (f(hi[0] - 12), f(hi[1] + 18), f(hi[0]), f(hi[1] + 3), f(hi[0] + 12), f(hi[1] + 18), f(hi[0]), f(hi[1] + 13)),
           peak, grad=None, stroke=False, op=0.95)
    s.stroke_path("M%s %s L%s %s" % (f(hi[0]), f(hi[1] + 10), f(hi[0] + 8), f(GY - 8)), dark(base, 0.2), sw=2)
    if gt in ("IRON", "GOLD", "DIAMOND", "NETHERIUM", "CLAYQUARRY"):
        col = {"IRON": "#c2745a", "GOLD": "#f2c230", "DIAMOND": "#8fe3f4", "NETHERIUM": "#3ef0c8", "CLAYQUARRY": "#e09a6a"}[gt]
        for x, y in ((48, GY - 24), (74, GY - 18), (60, GY - 36)):
            s.path(rpoly([(x, y - 4), (x + 4, y), (x, y + 4), (x - 4, y)], 1), col, grad=None, stroke=line_of(col), sw=1.4)


def food(s, gt, v, top):
    cx = 64 + (v - 1) * 8
    s.shadow(cx, GY + 1, 30, 5)
    kind = {"SANDY": "cactus", "ICE": "icefruit", "VOLCANIC": "firebloom", "ARTIFICIAL": "techfruit", "JUNGLE": "banana",
            "SWAMP": "mushroom", "NETHERIUM": "glowberry", "SAVANNA": "melon"}.get(gt, "bush")
    if kind == "cactus":
        s.rect(cx - 9, GY - 56, 18, 56, "#5fa85a", rx=9, grad="v")
        s.path("M%s %s H%s V%s" % (f(cx - 9), f(GY - 28), f(cx - 20), f(GY - 44)), "none", grad=None, stroke="#5fa85a", sw=8)
        s.circle(cx, GY - 58, 6, "#ff6fa0", grad="r")
        s.circle(cx + 12, GY - 36, 5, "#ff8a3d", grad="r")
    elif kind == "mushroom":
        for dx, h, r in ((-14, 24, 14), (10, 34, 17), (26, 18, 10)):
            s.rect(cx + dx - 4, GY - h, 8, h, "#f4ead8", rx=3, grad="v")
            s.path("M%s %s A%s %s 0 0 1 %s %s Z" % (f(cx + dx - r), f(GY - h + 2), f(r), f(r * 0.8), f(cx + dx + r), f(GY - h + 2)), "#c8503f", grad="v")
            s.circle(cx + dx - r * 0.3, GY - h - r * 0.35, 2.4, "#ffffff", grad=None, stroke=False)
    elif kind == "banana":
        s.rect(cx - 4, GY - 60, 8, 60, "#8a7a3a", rx=3, grad="v")
        for a in (-150, -100, -40, 10):
            s.path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (f(cx), f(GY - 60), f(cx + 30 * math.cos(math.radians(a))), f(GY - 72 + 30 * math.sin(math.radians(a))),
                   f(cx + 36 * math.cos(math.radians(a))), f(GY - 50 + 20 * math.sin(math.radians(a))), f(cx + 10 * math.cos(math.radians(a))), f(GY - 56), f(cx), f(GY - 60)), "#3aa84a", grad="v")
        for k in range(3):
            s.path("M%s %s q8 2 10 12 q-8 -2 -10 -12 Z" % (f(cx + 2 + k * 4), f(GY - 52 + k * 5)), "#ffd24a", grad=None, stroke=line_of("#ffd24a"), sw=1.4)
    elif kind == "melon":
        s.stroke_path("M%s %s Q%s %s %s %s" % (f(cx - 30), f(GY - 4), f(cx), f(GY - 16), f(cx + 30), f(GY - 4)), "#6f9a3a", sw=3)
        for dx, r in ((-14, 12), (12, 15)):
            s.ellipse(cx + dx, GY - r * 0.8, r * 1.2, r, "#7fbf4d", grad="r")
            s.stroke_path("M%s %s Q%s %s %s %s" % (f(cx + dx - r * 0.6), f(GY - r * 1.3), f(cx + dx), f(GY - r * 0.6), f(cx + dx + r * 0.6), f(GY - r * 1.3)), "#4f8a2a", sw=2)
    else:
        leaf = {"icefruit": "#7fb8a8", "firebloom": "#6a4a3a", "techfruit": "#6f8f9f", "glowberry": "#5a3a8a"}.get(kind, "#4f9f4a")
        berry = {"icefruit": "#bff0ff", "firebloom": "#ff8a3d", "techfruit": "#62d6ff", "glowberry": "#3ef0c8",
                 "bush": ["#e8453c", "#8a4fd1", "#f2a63a"][v]}[kind]
        for dx, r in ((-16, 18), (14, 20), (0, 24)):
            s.path(smooth(blob(cx + dx, GY - r * 0.9, r, 9, 0.12, dx + v)), leaf, grad="r")
        for k in range(6):
            a = k * 1.1 + v
            s.circle(cx + 20 * math.cos(a), GY - 26 + 12 * math.sin(a), 4.2, berry, grad="r", stroke=line_of(berry), sw=1.4)


def water(s):
    s.shadow(64, GY + 1, 50, 6)
    s.ellipse(64, GY - 10, 52, 14, "#a39a90", grad="v")
    s.ellipse(64, GY - 11, 46, 10, "#4fa8e8", grad=None, stroke="#2f7ab8", sw=2)
    s.stroke_path("M36 %s q8 -3 16 0 M70 %s q8 -3 16 0" % (f(GY - 12), f(GY - 9)), "#cdeeff", sw=2.2)
    s.path("M94 %s q2 -14 6 -20 q2 8 -2 20 Z M100 %s q4 -16 10 -18 q-2 10 -6 18 Z" % (f(GY - 14), f(GY - 12)), "#5fa85a", grad=None, stroke=line_of("#5fa85a"), sw=1.4)


ANIMAL = {
    # body colour, head colour, feature
    "FERTILE": ("#f6f2ea", "#3a3440", "wool"), "IRON": ("#9a7a6a", "#9a7a6a", "bands"), "SANDY": ("#d9a85a", "#d9a85a", "hump"),
    "DIAMOND": ("#6a8ab8", "#6a8ab8", "gems"), "NETHERIUM": ("#8a4fd1", "#8a4fd1", "glow"), "GOLD": ("#c98a3a", "#c98a3a", "tusks"),
    "ICE": ("#e6eef5", "#c9d6e6", "mammoth"), "ROCK": ("#b8b2aa", "#b8b2aa", "horns"), "SWAMP": ("#6fb04a", "#6fb04a", "frog"),
    "VOLCANIC": ("#e8553f", "#e8553f", "spots"), "JUNGLE": ("#3a3a4a", "#3a3a4a", "tapir"), "SAVANNA": ("#f4f4f0", "#f4f4f0", "stripes"),
    "ARTIFICIAL": ("#9fb0c0", "#9fb0c0", "robot"), "CLAYQUARRY": ("#8aa05a", "#c9a06a", "shell"),
}


def animal(s, gt):
    body, head, feat = ANIMAL[gt]
    s.shadow(64, GY + 1, 36, 5)
    if feat == "frog":
        s.ellipse(64, GY - 18, 26, 18, body, grad="r")
        for sx in (-1, 1):
            s.ellipse(64 + sx * 24, GY - 6, 10, 6, dark(body, 0.1), grad="v")
            s.circle(64 + sx * 12, GY - 36, 9, body)
            s.circle(64 + sx * 12, GY - 37, 5, "#ffffff", grad=None, stroke="#2a1b2d", sw=1.6)
            s.circle(64 + sx * 12, GY - 36.5, 2.6, "#2a1b2d", grad=None, stroke=False)
        s.stroke_path("M52 %s Q64 %s 76 %s" % (f(GY - 20), f(GY - 14), f(GY - 20)), "#2a1b2d", sw=2)
        return
    for x in (44, 54, 76, 86):
        s.rect(x - 4, GY - 20, 8, 20, dark(body, 0.15) if feat != "robot" else DMETAL, rx=3, grad="v")
    if feat == "shell":
        s.path("M30 %s Q64 %s 98 %s Z" % (f(GY - 14), f(GY - 66), f(GY - 14)), body, grad="v")
        for x in (48, 64, 80):
            s.path(rpoly([(x - 8, GY - 28), (x, GY - 40), (x + 8, GY - 28), (x, GY - 20)], 2), light(body, 0.2), grad=None, stroke=line_of(body), sw=1.6)
        s.circle(102, GY - 24, 10, head)
    else:
        s.ellipse(64, GY - 32, 32, 20, body, grad="r")
        if feat == "wool":
            for k in range(7):
                s.circle(40 + k * 8, GY - 46 + (k % 2) * 3, 7, body, grad=None, stroke=line_of(body), sw=1.6)
        elif feat == "bands":
            for x in (50, 62, 74):
                s.stroke_path("M%s %s Q%s %s %s %s" % (f(x), f(GY - 50), f(x + 4), f(GY - 32), f(x), f(GY - 14)), dark(body, 0.3), sw=2.4)
        elif feat == "hump":
            s.path("M48 %s Q58 %s 68 %s Z" % (f(GY - 46), f(GY - 70), f(GY - 46)), body, grad="v")
        elif feat == "gems":
            for x in (48, 60, 72):
                s.poly([(x - 5, GY - 48), (x, GY - 62), (x + 5, GY - 48)], "#bff4ff", grad="v")
        elif feat == "glow":
            for x, y in ((50, 36), (64, 44), (76, 34)):
                s.circle(x, GY - y, 4, "#3ef0c8", grad=None, stroke=False)
        elif feat == "spots":
            for x, y in ((50, 38), (66, 44), (76, 30)):
                s.circle(x, GY - y, 4, "#3a2a2a", grad=None, stroke=False)
        elif feat == "stripes":
            for x in (48, 58, 68, 78):
                s.stroke_path("M%s %s Q%s %s %s %s" % (f(x), f(GY - 50), f(x + 5), f(GY - 34), f(x), f(GY - 16)), "#2a2a32", sw=3.2)
        elif feat == "mammoth":
            for k in range(5):
                s.stroke_path("M%s %s v10" % (f(44 + k * 9), f(GY - 24)), dark(body, 0.2), sw=2.4)
        elif feat == "robot":
            s.stroke_path("M44 %s H84" % f(GY - 32), DMETAL, sw=2)
            s.circle(64, GY - 40, 4, "#62d6ff", grad=None, stroke=False)
        s.circle(96, GY - 42, 14, head)
    hx, hy = (102, GY - 24) if feat == "shell" else (96, GY - 42)
    s.circle(hx + 4, hy - 3, 3, "#ffffff" if head == "#3a3440" else "#2a1b2d", grad=None, stroke=False)
    if feat == "horns":
        s.stroke_path("M%s %s Q%s %s %s %s" % (f(hx - 6), f(hy - 10), f(hx - 16), f(hy - 24), f(hx - 4), f(hy - 26)), "#e8dcc8", sw=4)
    elif feat in ("tusks", "mammoth"):
        s.stroke_path("M%s %s Q%s %s %s %s" % (f(hx + 8), f(hy + 8), f(hx + 12), f(hy + 18), f(hx + 4), f(hy + 20)), "#fff8e8", sw=3.4)
        if feat == "mammoth":
            s.stroke_path("M%s %s Q%s %s %s %s" % (f(hx + 10), f(hy + 2), f(hx + 18), f(hy + 14), f(hx + 14), f(hy + 26)), head, sw=6)
    elif feat == "tapir":
        s.stroke_path("M%s %s q10 2 10 10" % (f(hx + 10), f(hy + 2)), head, sw=6)
        s.rect(40, GY - 40, 30, 12, "#f4f4f0", rx=6, grad=None, stroke=False)
    elif feat == "robot":
        s.stroke_path("M%s %s V%s" % (f(hx), f(hy - 14), f(hy - 22)), DMETAL, sw=2)
        s.circle(hx, hy - 24, 3, "#e45a4f", grad=None, stroke=False)
    if feat != "shell":
        s.stroke_path("M32 %s q-8 -4 -10 -14" % f(GY - 36), dark(body, 0.2), sw=3)


def alpha_animal(s):
    """The pinatosaurus: a striped party dinosaur."""
    s.shadow(64, GY + 1, 46, 6)
    for x in (44, 58, 74, 88):
        s.rect(x - 5, GY - 24, 10, 24, "#ff6fa0", rx=3, grad="v")
    s.path("M24 %s Q10 %s 4 %s Q20 %s 30 %s Z" % (f(GY - 44), f(GY - 42), f(GY - 60), f(GY - 56), f(GY - 56)), "#ff6fa0", grad="v")
    s.ellipse(66, GY - 44, 40, 24, "#ff6fa0", grad="r")
    for k, c in enumerate(("#ffd24a", "#62c4ff", "#7ed27a", "#b06ad9")):
        x = 44 + k * 14
        s.stroke_path("M%s %s Q%s %s %s %s" % (f(x), f(GY - 64), f(x + 4), f(GY - 44), f(x), f(GY - 24)), c, sw=5)
    s.path("M92 %s Q98 %s 112 %s Q126 %s 120 %s Q108 %s 96 %s Z" % (f(GY - 52), f(GY - 90), f(GY - 92), f(GY - 88), f(GY - 74), f(GY - 68), f(GY - 40)), "#ff6fa0", grad="v")
    s.circle(112, GY - 84, 3.4, "#2a1b2d", grad=None, stroke=False)
    for k in range(4):
        s.poly([(60 + k * 12, GY - 66), (66 + k * 12, GY - 78), (72 + k * 12, GY - 66)], "#ffd24a", grad=None)
    s.stroke_path("M116 %s q4 2 8 0" % f(GY - 76), "#2a1b2d", sw=2)


def nat_single(s, name):
    if name == "NAT_POOP":
        s.shadow(64, GY + 1, 26, 5)
        draw(s, "poop", 64, GY - 26, 52)
        for x, y in ((42, 70), (86, 64), (64, 52)):
            s.stroke_path("M%s %s q4 -6 0 -12" % (f(x), f(y)), "#8a9a5a", sw=2.2, op=0.8)
    elif name == "NAT_WEAPONS":
        s.shadow(64, GY + 1, 40, 5)
        s.rect(28, 80, 72, 36, "#6f7a4a", rx=5, grad="v")
        s.rect(24, 74, 80, 10, "#5a6a3a", rx=4, grad="v")
        s.stroke_path("M40 98 H88", "#3a4426", sw=2)
        draw(s, "missile", 52, 60, 30)
        draw(s, "burst", 82, 62, 24)
    elif name == "NAT_ENERGIC_CRISTAL":
        s.shadow(64, GY + 1, 34, 6)
        g = s.rad([(0, "#ffffff", 0.8), (1, "#7ff0ff", 0)])
        s.el("circle", cx=64, cy=70, r=46, fill=g)
        for dx, h, w in ((-18, 50, 10), (18, 44, 9), (0, 76, 14)):
            s.path(rpoly([(64 + dx - w, GY - 4), (64 + dx - w, GY - h * 0.7), (64 + dx, GY - h), (64 + dx + w, GY - h * 0.7), (64 + dx + w, GY - 4)], 2), "#5fe0f0", grad="v")
            s.stroke_path("M%s %s V%s" % (f(64 + dx), f(GY - h + 8), f(GY - 8)), "#ffffff", sw=2, op=0.8)
    elif name in ("NAT_RUIN", "NAT_RUIN_ARCHEO"):
        s.shadow(64, GY + 1, 46, 6)
        st = "#c9bca8" if name == "NAT_RUIN" else "#b8a88a"
        s.rect(22, 60, 16, 56, st, rx=2, grad="v")
        s.rect(90, 76, 16, 40, st, rx=2, grad="v")
        s.path("M18 60 H46 L42 52 H22 Z", st, grad="v")
        s.rect(40, 104, 44, 12, st, rx=3, grad="v")
        s.path(smooth(blob(60, 96, 8, 7, 0.2, 2)), dark(st, 0.1), grad="r")
        s.path("M90 76 L98 70 L106 76", "none", grad=None, stroke="#5fbf4a", sw=3)
        if name == "NAT_RUIN_ARCHEO":
            s.stroke_path("M58 92 L76 70", "#9c6b3a", sw=4)
            s.path("M74 64 L86 70 L78 78 Z", METAL, grad=None)
            s.circle(48, 110, 5, "#f2c230", grad="r")
            s.stroke_path("M30 112 L40 100 L50 112 M70 112 L80 100 L90 112", "#e0a030", sw=2, op=0.9)
    elif name == "NAT_CAPSULE":
        s.shadow(64, GY + 1, 40, 6)
        s.path("M28 %s Q24 60 64 40 Q104 60 100 %s Z" % (f(GY - 6), f(GY - 6)), "#dfe6ee", grad="v")
        s.circle(64, 78, 18, "#2a3a5a", grad="r", stroke="#5a6b7d", sw=3)
        s.path("M40 %s L28 %s M88 %s L100 %s" % (f(GY - 20), f(GY), f(GY - 20), f(GY)), "none", grad=None, stroke=DMETAL, sw=4)
        s.path("M40 44 Q64 30 88 44", "none", grad=None, stroke="#e45a4f", sw=4)
    elif name == "NAT_MONOLITH":
        s.shadow(64, GY + 1, 30, 5)
        s.rect(46, 26, 36, 92, "#2a2632", rx=3, grad="v")
        s.path("M52 32 L52 110", "none", grad=None, stroke="#6a5f7a", sw=2)
        g = s.rad([(0, "#b06ad9", 0.5), (1, "#b06ad9", 0)])
        s.el("circle", cx=64, cy=60, r=34, fill=g)
    elif name == "NAT_FLYING_SAUCER":
        s.shadow(64, GY + 1, 46, 6)
        s.stroke_path("M36 %s L30 %s M92 %s L98 %s" % (f(GY - 24), f(GY), f(GY - 24), f(GY)), DMETAL, sw=4)
        s.path("M64 56 Q88 56 88 74 H40 Q40 56 64 56 Z", "#9fe6c8", grad="v", op=0.9)
        s.ellipse(64, 80, 54, 14, "#b9c6d3", grad="v")
        for x in (30, 48, 64, 80, 98):
            s.circle(x, 82, 3, "#ffd24a", grad=None, stroke=False)
        s.stroke_path("M88 %s L100 %s" % (f(GY - 10), f(GY - 2)), "#5a6b7d", sw=2, op=0.8)
    elif name == "NAT_CONTAINER":
        s.shadow(64, GY + 1, 50, 6)
        s.rect(14, 70, 100, 46, "#d9734a", rx=4, grad="v")
        for x in range(22, 110, 10):
            s.stroke_path("M%s 74 V112" % f(x), dark("#d9734a", 0.2), sw=2)
        s.rect(14, 66, 100, 6, dark("#d9734a", 0.2), rx=2, grad=None)
    elif name == "NAT_VOLCANO":
        s.shadow(64, GY + 1, 54, 6)
        s.path(rpoly([(6, GY), (48, GY - 64), (80, GY - 64), (122, GY)], 6), "#5a3a32", grad="v")
        s.path("M48 %s Q64 %s 80 %s L74 %s Q64 %s 54 %s Z" % (f(GY - 64), f(GY - 70), f(GY - 64), f(GY - 56), f(GY - 50), f(GY - 56)), "#ff8a3d", grad=None)
        s.path("M58 %s Q54 %s 50 %s Q58 %s 62 %s Z" % (f(GY - 58), f(GY - 30), f(GY - 10), f(GY - 30), f(GY - 56)), "#ff6a2a", grad="v", op=0.9)
        smoke(s, 60, GY - 80, 3)
    elif name == "NAT_REDBALL_DISTRIB":
        s.shadow(64, GY + 1, 30, 5)
        s.rect(48, 82, 32, 34, "#e45a4f", rx=5, grad="v")
        s.rect(56, 94, 16, 10, DMETAL, rx=2)
        s.circle(64, 60, 26, GLASS, grad="r", op=0.9)
        for x, y in ((54, 64), (66, 70), (74, 58), (60, 50), (70, 46), (50, 76), (78, 72)):
            s.circle(x, y, 5, "#e8453c", grad="r", stroke="#8a2a2a", sw=1.4)
        s.rect(58, 30, 12, 6, "#e45a4f", rx=2)


CONCRETIONS = ["GOLD", "IRON", "ALIEN_TECH", "RUINS", "URANIUM_PROP", "BLACK_MONOLITH"]


def concretion(s, k):
    s.shadow(64, GY + 1, 40, 6)
    col = {"GOLD": "#f2c230", "IRON": "#c2745a", "ALIEN_TECH": "#62d6ff", "RUINS": "#c9bca8", "URANIUM_PROP": "#8ee04a",
           "BLACK_MONOLITH": "#2a2632"}[k]
    if k == "BLACK_MONOLITH":
        nat_single(s, "NAT_MONOLITH")
        return
    if k == "RUINS":
        nat_single(s, "NAT_RUIN")
        return
    s.path(smooth(blob(64, GY - 30, 40, 10, 0.14, len(k), sx=1.2, sy=0.8)), "#8a8078", grad="r")
    for x, y, r in ((46, 40, 10), (70, 50, 12), (86, 30, 9), (60, 24, 8)):
        s.path(rpoly([(x, GY - y - r), (x + r, GY - y), (x, GY - y + r), (x - r, GY - y)], 2), col, grad="v")
    if k == "ALIEN_TECH":
        s.circle(64, GY - 40, 8, "#ffffff", grad=None, stroke="#62d6ff", sw=3)


def build():
    levels = levels_of()
    views = {}
    for name in ARTIFICIAL:
        fn = globals()[name]
        lv = []
        for L in range(1, levels.get(name, 1) + 1):
            s = SVG(128, px=256)
            s.sw = 2.6
            fn(s, L)
            lv.append(s.save("structure/%s_%d" % (name, L), "structures/%s_%d.svg" % (name, L), size=(256, 256), pivot=[0.5, 0.94]))
        views[name] = {"artificialLevelSprites": lv}
    s = SVG(128, px=256)
    building_site(s)
    s.save("structure/under_construction", "structures/under_construction.svg", size=(256, 256), pivot=[0.5, 0.94])
    register_array("structureDuringBuildSprite", ["structure/under_construction"])

    gc = ground_colors()
    rec = ARRAYS["naturalStructures"]["records"]
    for gt in GROUNDS:
        for field, fn, tag in (("treeSprite", tree, "tree"), ("mountainSprite", mountain, "mountain"), ("foodSprite", food, "food")):
            names = []
            for v in range(3):
                s = SVG(128, px=192)
                s.sw = 2.6
                fn(s, gt, v, gc[gt])
                names.append(s.save("natural/%s/%s_%d" % (gt, tag, v), "natural/%s/%s_%d.svg" % (gt, tag, v), size=(192, 192), pivot=[0.5, 0.94]))
            rec[gt][field] = names
        rec[gt]["name"] = gt
    animals = []
    for gt in GROUNDS:
        s = SVG(128, px=160)
        s.sw = 2.6
        animal(s, gt)
        animals.append(s.save("natural/animal/%s" % gt, "natural/animal_%s.svg" % gt, size=(160, 160), pivot=[0.5, 0.94]))
    s = SVG(128, px=192)
    s.sw = 2.6
    alpha_animal(s)
    animals.append(s.save("natural/animal/ALPHA", "natural/animal_ALPHA.svg", size=(192, 192), pivot=[0.5, 0.94]))
    register_array("AnimalsTemplate", animals, "GROUND_TYPE, then the alpha animal last")

    s = SVG(128, px=192)
    water(s)
    views["NAT_WATER"] = {"sprite": s.save("natural/NAT_WATER", "natural/NAT_WATER.svg", size=(192, 192), pivot=[0.5, 0.94])}
    for nm in ("NAT_POOP", "NAT_WEAPONS", "NAT_ENERGIC_CRISTAL", "NAT_RUIN", "NAT_RUIN_ARCHEO", "NAT_CAPSULE", "NAT_MONOLITH",
               "NAT_FLYING_SAUCER", "NAT_CONTAINER", "NAT_VOLCANO", "NAT_REDBALL_DISTRIB"):
        s = SVG(128, px=192)
        s.sw = 2.6
        nat_single(s, nm)
        views[nm] = {"sprite": s.save("natural/" + nm, "natural/%s.svg" % nm, size=(192, 192), pivot=[0.5, 0.94])}
    views["NAT_CAPSULE"]["factionSprite"] = "npcBodySprites, drawn in the window at (0.5, 0.61), 0.28 of the width"
    views["NAT_FOREST"] = {"levelSprites": "naturalStructures[ground].treeSprite"}
    views["NAT_MOUNTAIN"] = {"levelSprites": "naturalStructures[ground].mountainSprite"}
    views["NAT_FOOD"] = {"levelSprites": "naturalStructures[ground].foodSprite"}
    views["NAT_ANIMALS"] = {"sprite": "AnimalsTemplate[ground]"}
    views["NAT_ANIMAL_ALPHA"] = {"sprite": "AnimalsTemplate[last]"}
    names = []
    for k in CONCRETIONS:
        s = SVG(128, px=192)
        s.sw = 2.6
        concretion(s, k)
        names.append(s.save("natural/concretion/" + k, "natural/concretion_%s.svg" % k, size=(192, 192), pivot=[0.5, 0.94]))
    register_array("concretionSprites", names, "ConcretionStructure.CONCRETION_TYPE")
    missing = [n for n in STRUCTURE_NAMES if n not in views]
    assert not missing, missing
    ARRAYS["structureViews"] = {"index": "STRUCTURE_NAMES", "items": [],
                                "records": {n: views[n] for n in STRUCTURE_NAMES}}
