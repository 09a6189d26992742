"""Planet close-up: planet bodies and halos by look, clouds, wind, the ground slots of every ground
type (slot, exhausted slot, three background decorations, big picture), slot markers and gauges,
resource blocks, the loot crate and the small ore icons shown on slots."""
import math
import zlib
from svgkit import SVG, light, dark, line_of, mix, rpoly, star_points, smooth, blob, register_array, f
from palette import GROUNDS, PRESETS, ATMOSPHERE, RESOURCES, RESOURCE_COLORS, ground_colors


def rnd(seed):
    """Deterministic pseudo-random numbers in [0, 1)."""
    x = seed
    while True:
        x = (x * 1103515245 + 12345) & 0x7fffffff
        yield x / 0x7fffffff


# ---------------------------------------------------------------------------- planet bodies
BODY = {
    #            base       land       accent     crater
    "COLD_DEAD": ("#8a93a8", "#a9b3c6", "#e6eef8", True),
    "COLD": ("#5f9fc9", "#e9f4fb", "#7fbf9a", False),
    "TEMPERATE": ("#3f8fd8", "#6fc25a", "#e9f4fb", False),
    "HOT": ("#e0a050", "#c97a3a", "#8fbf5a", False),
    "HOT_DEAD": ("#7a3a32", "#4a2a2a", "#ff8a3d", True),
}


def planet_body(s, preset, cx, cy, r, seed=3):
    base, land, accent, craters = BODY[preset]
    s.circle(cx, cy, r, base, grad=None, stroke=line_of(base), sw=r * 0.025)
    g = rnd(seed)
    # continents or plains: blobs kept inside the disc
    for i in range(7):
        a = next(g) * 2 * math.pi
        d = r * (0.15 + 0.55 * next(g))
        rr = r * (0.16 + 0.16 * next(g))
        x, y = cx + d * math.cos(a), cy + d * math.sin(a)
        rr = min(rr, (r * 0.93 - d) / 1.65)
        s.path(smooth(blob(x, y, rr, 9, 0.25, seed + i, sx=1.3)), land, grad=None, stroke=False, op=0.95)
    if preset == "TEMPERATE" or preset == "COLD":
        cap = accent if preset == "TEMPERATE" else land
        s.path("M%s %s A%s %s 0 0 1 %s %s Q%s %s %s %s Z" % (f(cx - r * 0.55), f(cy - r * 0.83), f(r), f(r), f(cx + r * 0.55),
               f(cy - r * 0.83), f(cx), f(cy - r * 0.7), f(cx - r * 0.55), f(cy - r * 0.83)), "#f4fbff", grad=None, stroke=False)
        s.path("M%s %s A%s %s 0 0 0 %s %s Q%s %s %s %s Z" % (f(cx - r * 0.5), f(cy + r * 0.86), f(r), f(r), f(cx + r * 0.5),
               f(cy + r * 0.86), f(cx), f(cy + r * 0.74), f(cx - r * 0.5), f(cy + r * 0.86)), "#f4fbff", grad=None, stroke=False)
        if preset == "COLD":
            for i in range(3):
                a = next(g) * 2 * math.pi
                x, y = cx + r * 0.4 * math.cos(a), cy + r * 0.4 * math.sin(a)
                s.path(smooth(blob(x, y, r * 0.1, 8, 0.2, i)), accent, grad=None, stroke=False)
    if preset == "HOT":
        for i in range(4):
            a = next(g) * 2 * math.pi
            x, y = cx + r * 0.45 * math.cos(a), cy + r * 0.45 * math.sin(a)
            s.path(smooth(blob(x, y, r * 0.1, 8, 0.2, i + 9, sx=1.4)), accent, grad=None, stroke=False, op=0.9)
    if craters:
        for i in range(6):
            a = next(g) * 2 * math.pi
            d = r * 0.7 * next(g)
            rr = r * (0.05 + 0.07 * next(g))
            x, y = cx + d * math.cos(a), cy + d * math.sin(a)
            s.circle(x, y, rr, dark(base, 0.2), grad=None, stroke=False, op=0.8)
            s.circle(x - rr * 0.2, y - rr * 0.2, rr * 0.75, light(base, 0.08), grad=None, stroke=False, op=0.8)
    if preset == "HOT_DEAD":
        for i in range(5):
            a = next(g) * 2 * math.pi
            p = [(cx + r * 0.2 * math.cos(a), cy + r * 0.2 * math.sin(a))]
            for k in range(3):
                a += (next(g) - 0.5) * 0.9
                p.append((p[-1][0] + r * 0.2 * math.cos(a), p[-1][1] + r * 0.2 * math.sin(a)))
            s.stroke_path(smooth(p, closed=False), accent, sw=r * 0.025, op=0.9)
    if preset == "COLD_DEAD":
        s.path(smooth(blob(cx - r * 0.3, cy - r * 0.4, r * 0.2, 8, 0.3, 5, sx=1.5)), accent, grad=None, stroke=False, op=0.7)
    # light from the upper left, shade to the lower right, rim glow
    sh = s.rad([(0, "#ffffff", 0.22), (0.45, "#ffffff", 0), (0.8, "#120a24", 0.18), (1, "#120a24", 0.5)],
               0.5, 0.5, 0.5, 0.32, 0.28)
    s.el("circle", cx=f(cx), cy=f(cy), r=f(r), fill=sh)


def atmosphere(s, preset, cx, cy, r):
    c = ATMOSPHERE[preset]
    g = s.rad([(0, c, 0), (0.62, c, 0.04), (0.76, c, 0.3), (0.81, c, 0.55), (0.9, c, 0.2), (1, c, 0)], 0.5, 0.5, 0.5)
    s.el("circle", cx=f(cx), cy=f(cy), r=f(r), fill=g)


def cloud(s, seed, cx=64, cy=40, w=50):
    g = rnd(seed)
    puffs = [(cx - w * 0.5, cy + 6, w * 0.28), (cx - w * 0.15, cy - 6, w * 0.38), (cx + w * 0.25, cy - 2, w * 0.32),
             (cx + w * 0.55, cy + 8, w * 0.22)]
    for x, y, r in puffs:
        s.circle(x + (next(g) - 0.5) * 4, y + 5, r, "#c9d6e6", grad=None, stroke=False, op=0.35)
    for x, y, r in puffs:
        s.circle(x, y, r, "#ffffff", grad=None, stroke="#c9d6e6", sw=1.6)
    s.rect(cx - w * 0.55, cy + 4, w * 1.1, w * 0.22, "#ffffff", rx=w * 0.11, grad=None, stroke=False)
    s.shine(cx - w * 0.2, cy - 12, w * 0.3, w * 0.12, 0.6)


# ---------------------------------------------------------------------------- ground slots
SLOT_W, SLOT_H = 128, 112
TOP = 30  # y of the ground surface at the slot's centre


def wedge(inset=0.0, bottom=108):
    """Outline of a slot chunk: a slightly convex top, sides leaning towards the planet centre."""
    t = TOP + inset
    lean = (bottom - t) * math.tan(math.radians(7.5))
    return ("M%s %s Q64 %s %s %s L%s %s Q64 %s %s %s Z" % (
        f(3 + inset), f(t + 3), f(t - 3), f(125 - inset), f(t + 3), f(125 - lean - inset), f(bottom),
        f(bottom + 6), f(3 + lean + inset), f(bottom)))


GROUND_LOOK = {
    # top colour comes from the biome table; body colour, detail kind
    "FERTILE": ("#8a5a36", "grass"), "IRON": ("#6f3f2e", "ore"), "SANDY": ("#c9a55a", "ripples"),
    "DIAMOND": ("#5f6f88", "gems"), "NETHERIUM": ("#3a2450", "crystals"), "GOLD": ("#7a5530", "nuggets"),
    "ICE": ("#8fc8e8", "cracks"), "ROCK": ("#6a6660", "pebbles"), "SWAMP": ("#3a3424", "puddles"),
    "VOLCANIC": ("#2e1e1e", "lava"), "JUNGLE": ("#4a3422", "leaves"), "SAVANNA": ("#a0743a", "dry"),
    "ARTIFICIAL": ("#4f5a66", "plates"), "CLAYQUARRY": ("#9a4a2a", "layers"),
}


def slot_picture(s, gt, top, exhausted=False, big=False):
    body, kind = GROUND_LOOK[gt]
    if exhausted:
        top = mix(top, "#8a8078", 0.55)
        body = mix(body, "#5a524c", 0.45)
    s.path(wedge(), body, grad=s.lin([(0, light(body, 0.1)), (1, dark(body, 0.3))]), stroke=line_of(body), sw=2.6)
    g = rnd(zlib.crc32(gt.encode()) & 0xffff)
    # strata and stones in the body
    for i in range(3):
        y = 58 + i * 16
        s.stroke_path("M%s %s Q64 %s %s %s" % (f(12 + i * 2), f(y), f(y + 5), f(116 - i * 2), f(y)), dark(body, 0.18), sw=2.2, op=0.6)
    for i in range(6):
        x, y = 22 + next(g) * 84, 56 + next(g) * 40
        s.ellipse(x, y, 3 + next(g) * 4, 2 + next(g) * 2.5, light(body, 0.15), grad=None, stroke=False, op=0.8)
    if not exhausted:
        detail_body(s, kind, g, body)
    # top layer: a soft wavy crust of the ground colour
    crust = "M3 %s Q64 %s 125 %s L125 %s " % (f(TOP + 3), f(TOP - 3), f(TOP + 3), f(TOP + 13))
    for i in range(8, -1, -1):
        x = 5 + i * 14.7
        crust += "Q%s %s %s %s " % (f(x + 7), f(TOP + 20 + (i % 2) * 3), f(x), f(TOP + 13))
    crust += "Z"
    s.path(crust, top, grad=s.lin([(0, light(top, 0.25)), (1, dark(top, 0.12))]), stroke=line_of(top), sw=2.4)
    s.stroke_path("M10 %s Q64 %s 118 %s" % (f(TOP + 3), f(TOP - 1.5), f(TOP + 3)), light(top, 0.45), sw=2.2, op=0.8)
    if exhausted:
        # a dug-out pit and cracks
        s.path("M40 %s Q64 %s 88 %s Q64 %s 40 %s Z" % (f(TOP + 4), f(TOP + 30), f(TOP + 4), f(TOP + 10), f(TOP + 4)), dark(body, 0.45), grad=None, stroke=line_of(body), sw=2)
        s.stroke_path("M26 60 L34 70 L30 80 M98 64 L92 74 L100 84", dark(body, 0.4), sw=2.2)
    else:
        detail_top(s, kind, g, top, big)


def detail_body(s, kind, g, body):
    if kind in ("ore", "gems", "crystals", "nuggets"):
        col = {"ore": "#c2745a", "gems": "#8fe3f4", "crystals": "#3ef0c8", "nuggets": "#f2c230"}[kind]
        for i in range(4):
            x, y = 24 + next(g) * 80, 58 + next(g) * 34
            r = 4 + next(g) * 3
            s.path(rpoly([(x, y - r), (x + r * 0.8, y), (x, y + r), (x - r * 0.8, y)], 1.5), col, grad="v", stroke=line_of(col), sw=1.6)
    elif kind == "lava":
        s.stroke_path("M20 60 Q40 70 52 64 Q70 58 84 74 Q96 84 108 78", "#ff6a2a", sw=3.5)
        s.stroke_path("M36 88 Q52 80 66 90", "#ffb23a", sw=2.5)
    elif kind == "cracks":
        s.stroke_path("M30 56 L40 70 L36 84 M84 60 L76 74 L86 90", "#eaf8ff", sw=2.4, op=0.9)
    elif kind == "plates":
        for x in (44, 84):
            s.line(x, 48, x - 4, 104, dark(body, 0.3), sw=2)
        for x, y in ((22, 56), (64, 56), (104, 56), (26, 90), (64, 92), (100, 90)):
            s.circle(x, y, 2.2, light(body, 0.3), grad=None, stroke=False)
    elif kind == "layers":
        s.stroke_path("M14 66 Q64 72 114 66", light(body, 0.25), sw=5, op=0.7)
        s.stroke_path("M18 86 Q64 92 110 86", light(body, 0.2), sw=5, op=0.7)


def detail_top(s, kind, g, top, big):
    n = 9 if big else 6
    if kind in ("grass", "leaves", "dry"):
        col = {"grass": light(top, 0.1), "leaves": light(top, 0.15), "dry": dark(top, 0.1)}[kind]
        for i in range(n):
            x = 14 + i * (100 / (n - 1))
            y = TOP + 1 - 2 * math.sin((x - 64) / 64 * 1.5 + 1.57)
            s.stroke_path("M%s %s L%s %s M%s %s L%s %s" % (f(x), f(y + 2), f(x - 3), f(y - 6), f(x), f(y + 2), f(x + 3), f(y - 7)), col, sw=2.4)
        if kind == "grass":
            for i in range(2 if not big else 4):
                x = 30 + next(g) * 70
                s.circle(x, TOP - 2, 3, ["#ffd24a", "#ff8fb8", "#ffffff"][i % 3], grad=None, stroke=False)
        if kind == "leaves":
            for i in range(3):
                x = 24 + next(g) * 80
                s.path("M%s %s q6 -10 12 -4 q-6 6 -12 4 Z" % (f(x), f(TOP + 1)), "#3aa84a", grad=None, stroke=line_of("#3aa84a"), sw=1.4)
    elif kind == "ripples":
        for y in (TOP + 6, TOP + 11):
            s.stroke_path("M22 %s q10 -3 20 0 t20 0 M76 %s q10 -3 20 0" % (f(y), f(y + 1)), dark(top, 0.18), sw=1.8)
    elif kind == "puddles":
        for x in (34, 84):
            s.ellipse(x, TOP + 5, 13, 3.6, "#5f8a7a", grad=None, stroke=dark(top, 0.4), sw=1.4)
        s.stroke_path("M60 %s V%s M64 %s V%s" % (f(TOP), f(TOP - 10), f(TOP), f(TOP - 13)), "#6f8a3a", sw=2.4)
        s.ellipse(64, TOP - 14, 2, 4, "#8a5a32", grad=None, stroke=False)
    elif kind == "lava":
        s.ellipse(70, TOP + 6, 14, 3.4, "#ff8a3d", grad=None, stroke="#a83a1a", sw=1.6)
    elif kind == "cracks":
        s.ellipse(40, TOP + 2, 10, 2.4, "#ffffff", grad=None, stroke=False, op=0.8)
    elif kind == "plates":
        s.stroke_path("M44 %s V%s M84 %s V%s" % (f(TOP), f(TOP + 12), f(TOP), f(TOP + 12)), dark(top, 0.3), sw=1.8)
        for x in (24, 64, 104):
            s.circle(x, TOP + 6, 2, light(top, 0.4), grad=None, stroke=False)
    elif kind in ("gems", "crystals", "nuggets", "ore", "pebbles"):
        col = {"gems": "#bff4ff", "crystals": "#b66ff0", "nuggets": "#ffe07a", "ore": "#c2745a", "pebbles": "#b8b2aa"}[kind]
        for i in range(3):
            x = 26 + next(g) * 76
            s.ellipse(x, TOP + 1, 4, 2.6, col, grad=None, stroke=line_of(col), sw=1.4)
    elif kind == "layers":
        s.stroke_path("M30 %s H50 M78 %s H98" % (f(TOP + 7), f(TOP + 8)), dark(top, 0.2), sw=2)


def slot_background(s, gt, top, which):
    """Decoration seen behind a slot: FOREST, FOOD or MOUNTAIN, in the ground's muted colours."""
    far = mix(top, "#9fb8c8", 0.35)
    if which == "FOREST":
        trunk = mix("#7a5432", "#9fb8c8", 0.3)
        for x, h in ((24, 40), (52, 54), (84, 46), (108, 36)):
            s.rect(x - 3, 78 - 16, 6, 18, trunk, rx=2, grad=None, stroke=False)
            if gt in ("ICE", "ROCK", "DIAMOND", "NETHERIUM", "IRON"):
                s.path(rpoly([(x - 14, 66), (x, 66 - h), (x + 14, 66)], 4), mix(far, "#3a7a5a", 0.4), grad="v", stroke=line_of(far), sw=1.8, op=0.9)
            else:
                s.path(smooth(blob(x, 66 - h * 0.45, h * 0.36, 8, 0.12, x)), mix(far, "#4a9a4a", 0.45), grad="v", stroke=line_of(far), sw=1.8, op=0.9)
    elif which == "FOOD":
        for x, r in ((30, 16), (64, 20), (98, 15)):
            s.path(smooth(blob(x, 74 - r * 0.6, r, 9, 0.14, x)), mix(far, "#5aa04a", 0.45), grad="v", stroke=line_of(far), sw=1.8, op=0.9)
            for k in range(3):
                s.circle(x - r * 0.4 + k * r * 0.4, 70 - r * 0.8 + (k % 2) * 6, 3, "#e8553f", grad=None, stroke=False, op=0.85)
    else:
        s.path(rpoly([(4, 80), (38, 22), (60, 54), (84, 12), (124, 80)], 6), mix(far, "#8a8a96", 0.4), grad="v", stroke=line_of(far), sw=1.8, op=0.92)
        s.path("M38 22 L30 36 L40 34 L46 38 Z M84 12 L74 30 L86 27 L94 30 Z", "#ffffff", grad=None, stroke=False, op=0.85)


def ore_icon(s, r):
    p, q = RESOURCE_COLORS[r]
    s.path(smooth(blob(32, 34, 22, 8, 0.15, len(r), sx=1.1, sy=0.85)), "#8a8078", grad="r")
    for x, y, rr in ((24, 30, 7), (40, 28, 6), (32, 42, 6)):
        s.path(rpoly([(x, y - rr), (x + rr, y), (x, y + rr), (x - rr, y)], 1.5), p, grad=s.lin([(0, light(p, 0.4)), (1, dark(p, 0.15))]),
               stroke=line_of(p), sw=1.6)


def build():
    gc = ground_colors()
    bodies, halos = [], []
    for p in PRESETS:
        s = SVG(512, px=1024)
        planet_body(s, p, 256, 256, 250, seed=PRESETS.index(p) * 7 + 3)
        bodies.append(s.save("planet/body/" + p, "planet/body_%s.svg" % p, size=(1024, 1024)))
        s = SVG(512, px=1280)
        atmosphere(s, p, 256, 256, 256)
        halos.append(s.save("planet/atmosphere/" + p, "planet/atmosphere_%s.svg" % p, size=(1280, 1280)))
    register_array("planetBody", bodies, "PLANET_GRAPHICAL_PRESET")
    register_array("atmosphere", halos, "PLANET_GRAPHICAL_PRESET")
    clouds = []
    for i in range(3):
        s = SVG(128, 80, px=128)
        s.sw = 2
        cloud(s, i + 1, 64, 36, 44 + i * 6)
        clouds.append(s.save("planet/cloud_%d" % i, "planet/cloud_%d.svg" % i, size=(128, 80)))
    register_array("cloudView.particles", clouds, "cloud puffs of the WATER cycle (cloudView[0])")
    s = SVG(16, 32, px=16)
    s.path("M8 2 C11 10 14 16 14 22 A6 6 0 0 1 2 22 C2 16 5 10 8 2 Z", "#9fd1f0", grad="v", stroke="#5a9ac8", sw=1.2, op=0.9)
    s.save("planet/rain_drop", "planet/rain_drop.svg", size=(16, 32))
    s = SVG(256, 96, px=256)
    for y, w, o in ((30, 200, 0.85), (52, 160, 0.7), (72, 110, 0.55)):
        s.stroke_path("M%s %s Q128 %s %s %s" % (f(128 - w / 2), f(y + 8), f(y - 10), f(128 + w / 2), f(y + 4)), "#ffffff", sw=7, op=o)
    s.stroke_path("M226 34 a14 14 0 1 0 -12 -22", "#ffffff", sw=6, op=0.8)
    s.save("planet/wind", "planet/wind.svg", size=(256, 96))
    s = SVG(64)
    g = s.rad([(0, "#ffffff", 1), (0.3, "#fff4c0", 0.7), (1, "#fff4c0", 0)])
    s.el("circle", cx=32, cy=32, r=32, fill=g)
    s.save("fx/glow", "fx/glow.svg", size=(64, 64))

    natural = {}
    bigs = []
    for gt in GROUNDS:
        top = gc[gt]
        s = SVG(SLOT_W, SLOT_H, px=128)
        s.sw = 2.4
        slot_picture(s, gt, top)
        slot = s.save("ground/%s/slot" % gt, "ground/%s/slot.svg" % gt, size=(128, 112), pivot=[0.5, TOP / SLOT_H])
        s = SVG(SLOT_W, SLOT_H, px=128)
        slot_picture(s, gt, top, exhausted=True)
        empty = s.save("ground/%s/empty" % gt, "ground/%s/empty.svg" % gt, size=(128, 112), pivot=[0.5, TOP / SLOT_H])
        bgs = []
        for which in ("FOREST", "FOOD", "MOUNTAIN"):
            s = SVG(128, 96, px=128)
            slot_background(s, gt, top, which)
            bgs.append(s.save("ground/%s/background/%s" % (gt, which), "ground/%s/background_%s.svg" % (gt, which.lower()),
                              size=(128, 96), pivot=[0.5, 0.8]))
        s = SVG(SLOT_W, SLOT_H, px=256)
        slot_picture(s, gt, top, big=True)
        bigs.append(s.save("ground/%s/big" % gt, "ground/%s/big.svg" % gt, size=(256, 224)))
        natural[gt] = {"SlotSprite": slot, "EmptySlotSprite": empty, "bgSlotSprite": bgs}
    register_array("bigSlotSprite", bigs, "GROUND_TYPE")
    from svgkit import ARRAYS
    ARRAYS["naturalStructures"] = {"index": "GROUND_TYPE", "items": [], "records": natural}

    # slot markers and gauges
    s = SVG(128, 48, px=128)
    g = s.rad([(0, "#ffffff", 0.9), (0.6, "#ffffff", 0.45), (1, "#ffffff", 0)])
    s.el("ellipse", cx=64, cy=24, rx=62, ry=22, fill=g)
    s.ellipse(64, 24, 50, 14, "none", grad=None, stroke="#ffffff", sw=4, op=0.9)
    s.save("slot/drop_marker", "slot/drop_marker.svg", size=(128, 48), tint=True)
    s = SVG(128, 112, px=128)
    s.path(wedge(-2), "none", grad=None, stroke="#fff6c0", sw=5, op=0.95)
    s.path(wedge(2), "none", grad=None, stroke="#ffd24a", sw=2.5, op=0.8)
    s.save("slot/highlight", "slot/highlight.svg", size=(128, 112), pivot=[0.5, TOP / SLOT_H])
    s = SVG(24)
    s.circle(12, 12, 8, "#ffffff", grad=None, stroke="#5a4a3a", sw=2)
    s.save("slot/worker_place", "slot/worker_place.svg", size=(24, 24), tint=True)
    s = SVG(96, 20)
    s.rect(1.5, 1.5, 93, 17, "#2a1b2d", rx=8.5, grad=None, stroke="#fff4de", sw=2.4, op=0.75)
    s.save("slot/gauge_frame", "slot/gauge_frame.svg", size=(96, 20), slice=[10, 0, 10, 0])
    s = SVG(96, 20)
    s.rect(4, 4, 88, 12, "#ffffff", rx=6, grad=None, stroke=False)
    s.save("slot/gauge_fill", "slot/gauge_fill.svg", size=(96, 20), slice=[8, 0, 8, 0], tint=True, fill="horizontal")
    s = SVG(64)
    s.circle(32, 32, 28, "#fff4de", grad="r", stroke="#8a6a4a", sw=2.6)
    s.save("slot/product_badge", "slot/product_badge.svg", size=(48, 48))

    # resource blocks (the default one is tinted by primaryResourceColor)
    s = SVG(64)
    s.path(rpoly([(8, 20), (32, 8), (56, 20), (56, 46), (32, 58), (8, 46)], 5), "#f4f4f4", grad=None, stroke="#8c8c8c", sw=2.4)
    s.path(rpoly([(8, 20), (32, 8), (56, 20), (32, 32)], 4), "#ffffff", grad=None, stroke="#9a9a9a", sw=1.8)
    s.path("M32 32 V58 L56 46 V20 Z", "#d6d6d6", grad=None, stroke=False, op=0.9)
    s.save("block/default", "block/default.svg", size=(32, 32), tint=True)
    s = SVG(64)
    g = s.rad([(0, "#ffffff"), (0.45, "#8fe6ff"), (1, "#49c6e5", 0)])
    s.el("circle", cx=32, cy=32, r=30, fill=g)
    s.circle(32, 32, 12, "#49c6e5", grad="r", stroke="#2a7fa0", sw=2)
    s.ellipse(32, 32, 22, 7, "none", grad=None, stroke="#ffffff", sw=2, op=0.9)
    s.save("block/science", "block/science.svg", size=(32, 32))
    s = SVG(64)
    g = s.rad([(0, "#ffffff"), (0.45, "#fff0a0"), (1, "#ffd24a", 0)])
    s.el("circle", cx=32, cy=32, r=30, fill=g)
    s.poly(star_points(32, 33, 16, 7, 5), "#ffd24a", grad="v", stroke="#b8861a", sw=2)
    s.save("block/ascension", "block/ascension.svg", size=(32, 32))
    # loot crate with a plate for the resource icon
    s = SVG(96)
    s.shadow(48, 88, 34, 6)
    s.rect(10, 22, 76, 62, "#c98b52", rx=8, grad="v")
    s.path("M10 40 H86 M10 66 H86", "none", grad=None, stroke=dark("#c98b52", 0.3), sw=2.6)
    for x, y in ((14, 26), (82, 26), (14, 80), (82, 80)):
        s.rect(x - 6, y - 6, 12, 12, "#8fa3b8", rx=3)
    s.circle(48, 53, 17, "#fff4de", grad=None, stroke=dark("#c98b52", 0.4), sw=2.6)
    s.path("M24 22 Q30 6 48 6 Q66 6 72 22", "none", grad=None, stroke="#ffd24a", sw=4)
    s.save("crate", "planet/crate.svg", size=(64, 64), icon_center=[0.5, 0.55])

    names = []
    for r in RESOURCES[1:]:
        s = SVG(64, px=32)
        s.sw = 2
        ore_icon(s, r)
        names.append(s.save("slot_resource/" + r, "slot_resource/%s.svg" % r, size=(32, 32)))
    register_array("slotResourceIcons", names, "entry i shows RESOURCE_TYPES value i + 1")
