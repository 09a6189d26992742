"""System map: suns, mini planets for every archetype (from the planet-type table), the shared
shadow, rings and markers, asteroids, projectiles, explosions and particles, backdrop elements and
the starship."""
import json
import math
import os
from svgkit import SVG, ROOT, light, dark, line_of, mix, rpoly, star_points, smooth, blob, register_array, f
from palette import GROUNDS, ground_colors
from gen_planet import rnd

SUNS = {"RED_DWARF": ("#ff7a4a", "#ffd0a0", 0.55), "YELLOW_DWARF": ("#ffc93a", "#fff6c0", 0.7),
        "GIANT_BLUE": ("#6fb8ff", "#eef8ff", 1.0), "GIANT_RED": ("#ff5a3a", "#ffc080", 1.0)}

MATRICES = ["FROZEN", "VERYCOLD", "COLD", "TEMPERATE", "TROPICAL", "HOT", "BURNED", "VOLCANIC", "DIAMOND_C", "NETHERIUM_C",
            "GOLD_C", "IRON_C", "HOTH", "DAGOBAH", "TATOOINE", "PANDORA", "LIQUID", "ICEFIELD", "AFRIKAN", "DIAMOND_H",
            "NETHERIUM_H", "GOLD_H", "IRON_H", "HAWAIAN", "ARTIFICIAL"]

OCEAN = {"TEMPERATE": "#3f8fd8", "TROPICAL": "#2fa0c8", "LIQUID": "#2f7fd0", "COLD": "#4a8fc0", "VERYCOLD": "#5f9fc9",
         "DAGOBAH": "#3a6a5a", "PANDORA": "#2f8fb8", "HAWAIAN": "#2fa8d8", "ICEFIELD": "#6aa8d0", "HOTH": "#8fb8d8",
         "AFRIKAN": "#3a8fb0"}


def matrice_rows():
    rows = json.load(open(os.path.join(ROOT, "content", "tables", "PlanetMatriceSO.json")))
    return {r["Name"]: r for r in rows}


def mini_planet(s, name, row, gc):
    cx = cy = 64
    r = 52
    weights = sorted(((int(row.get(g, "0") or 0), g) for g in GROUNDS), reverse=True)
    weights = [(w, g) for w, g in weights if w > 0]
    atmo = row.get("athmosphere") == "True"
    base = OCEAN.get(name, gc[weights[0][1]])
    if name == "ARTIFICIAL":
        base = "#7f8f9f"
    s.circle(cx, cy, r, base, grad=None, stroke=line_of(base), sw=2.6)
    g = rnd(MATRICES.index(name) * 31 + 7)
    start = 0 if name in OCEAN else 1
    for w, gt in weights[start:] if name in OCEAN else weights[1:]:
        for k in range(max(1, w // 12)):
            a = next(g) * 2 * math.pi
            d = r * 0.62 * math.sqrt(next(g))
            rr = min(r * (0.12 + 0.006 * w), (r * 0.93 - d) / 1.6)
            if rr < 4:
                continue
            s.path(smooth(blob(cx + d * math.cos(a), cy + d * math.sin(a), rr, 8, 0.25, k + w, sx=1.3)), gc[gt], grad=None, stroke=False)
    if name == "ARTIFICIAL":
        for y in (40, 64, 88):
            s.stroke_path("M%s %s H%s" % (f(cx - math.sqrt(max(0, r * r - (y - cy) ** 2)) + 2), f(y), f(cx + math.sqrt(max(0, r * r - (y - cy) ** 2)) - 2)), "#4f5a66", sw=2.4)
        for x in (46, 82):
            s.stroke_path("M%s 20 V108" % f(x), "#4f5a66", sw=2.4)
        s.circle(64, 64, 10, "#62d6ff", grad="r")
    if name in ("HOTH", "ICEFIELD", "FROZEN", "VERYCOLD", "COLD"):
        s.path("M%s %s A%s %s 0 0 1 %s %s Q64 %s %s %s Z" % (f(cx - r * 0.6), f(cy - r * 0.8), f(r), f(r), f(cx + r * 0.6), f(cy - r * 0.8),
               f(cy - r * 0.62), f(cx - r * 0.6), f(cy - r * 0.8)), "#f4fbff", grad=None, stroke=False)
    if name in ("VOLCANIC", "HAWAIAN", "BURNED") or name.endswith("_H"):
        for k in range(2 if name == "HAWAIAN" else 4):
            a = next(g) * 2 * math.pi
            p = [(cx + 10 * math.cos(a), cy + 10 * math.sin(a))]
            for i in range(3):
                a += (next(g) - 0.5)
                p.append((p[-1][0] + 11 * math.cos(a), p[-1][1] + 11 * math.sin(a)))
            s.stroke_path(smooth(p, closed=False), "#ff8a3d", sw=2.6, op=0.9)
    if name.endswith("_C") or name.endswith("_H"):
        col = {"DIAMOND": "#bff4ff", "NETHERIUM": "#3ef0c8", "GOLD": "#ffe07a", "IRON": "#e08a6a"}[name.split("_")[0]]
        for k in range(5):
            a = next(g) * 2 * math.pi
            d = r * 0.6 * next(g)
            x, y = cx + d * math.cos(a), cy + d * math.sin(a)
            s.path(rpoly([(x, y - 5), (x + 4, y), (x, y + 5), (x - 4, y)], 1), col, grad=None, stroke=line_of(col), sw=1.2)
    if not atmo:
        for k in range(4):
            a = next(g) * 2 * math.pi
            d = r * 0.6 * next(g)
            rr = 4 + next(g) * 5
            s.circle(cx + d * math.cos(a), cy + d * math.sin(a), rr, dark(base, 0.25), grad=None, stroke=False, op=0.6)
    sh = s.rad([(0, "#ffffff", 0.3), (0.5, "#ffffff", 0), (1, "#0a0620", 0.25)], 0.5, 0.5, 0.5, 0.35, 0.3)
    s.el("circle", cx=cx, cy=cy, r=r, fill=sh)
    if atmo:
        s.circle(cx, cy, r + 3, "none", grad=None, stroke="#bfe8ff", sw=3, op=0.55)


def sun(s, kind):
    core, hot, size = SUNS[kind]
    r = 60 * size + 20
    g = s.rad([(0, hot, 1), (0.35, core, 0.9), (0.6, core, 0.3), (1, core, 0)])
    s.el("circle", cx=128, cy=128, r=f(r * 1.5), fill=g)
    for i in range(16):
        a = 2 * math.pi * i / 16
        s.path("M%s %s L%s %s L%s %s Z" % (f(128 + r * 0.7 * math.cos(a - 0.12)), f(128 + r * 0.7 * math.sin(a - 0.12)),
               f(128 + r * 1.15 * math.cos(a)), f(128 + r * 1.15 * math.sin(a)), f(128 + r * 0.7 * math.cos(a + 0.12)),
               f(128 + r * 0.7 * math.sin(a + 0.12))), core, grad=None, stroke=False, op=0.55)
    cg = s.rad([(0, "#ffffff"), (0.5, hot), (1, core)], 0.5, 0.5, 0.5, 0.4, 0.38)
    s.el("circle", cx=128, cy=128, r=f(r * 0.72), fill=cg, stroke=light(core, 0.2), stroke_width="2")


def asteroid(s, kind, v=0):
    base = {"ICE": "#cfe8f5", "METAL": "#8a8f9a", "MINERAL": "#a08a74", "PLANET": "#7a6a5a"}[kind]
    s.path(smooth(blob(32, 32, 24, 10, 0.22, v + len(kind), sx=1.15, sy=0.9)), base, grad="r", stroke=line_of(base), sw=2)
    if kind == "ICE":
        s.stroke_path("M20 26 L30 34 L26 44 M40 20 L44 30", "#ffffff", sw=2)
    elif kind == "METAL":
        for x, y in ((24, 28), (40, 36), (30, 42)):
            s.circle(x, y, 3.4, "#d6dbe3", grad=None, stroke=False)
    elif kind == "MINERAL":
        for x, y, c in ((24, 28, "#e0334f"), (40, 34, "#2fc27a"), (32, 42, "#8fe3f4")):
            s.path(rpoly([(x, y - 4), (x + 4, y), (x, y + 4), (x - 4, y)], 1), c, grad=None, stroke=line_of(c), sw=1.2)
    else:
        s.path("M16 30 Q32 20 48 30", "none", grad=None, stroke="#5fbf4a", sw=3)
        s.circle(38, 40, 3, "#ff8a3d", grad=None, stroke=False)
    s.circle(22, 36, 4, dark(base, 0.2), grad=None, stroke=False, op=0.7)


def starfield(s, col, seed, n=40):
    g = rnd(seed)
    for i in range(n):
        x, y = next(g) * 512, next(g) * 512
        r = 0.8 + next(g) * 2.2
        s.circle(x, y, r, mix(col, "#ffffff", next(g) * 0.6), grad=None, stroke=False, op=0.5 + next(g) * 0.5)
    for i in range(4):
        x, y = 40 + next(g) * 432, 40 + next(g) * 432
        s.poly(star_points(x, y, 7, 1.4, 4, 0), mix(col, "#ffffff", 0.5), grad=None, stroke=False, op=0.9)


def new_star(s, k):
    col = ["#bfe0ff", "#ffd0e8", "#fff0b0", "#c0fff0"][k]
    g = s.rad([(0, "#ffffff", 1), (0.2, col, 0.7), (1, col, 0)])
    s.el("circle", cx=64, cy=64, r=60, fill=g)
    s.poly(star_points(64, 64, 60, 3, 4, 0), "#ffffff", grad=None, stroke=False, op=0.8)
    if k % 2 == 1:
        s.group("rotate(45 64 64)")
        s.poly(star_points(64, 64, 32, 2, 4, 0), col, grad=None, stroke=False, op=0.8)
        s.end()
    s.circle(64, 64, 6 + k, "#ffffff", grad=None, stroke=False)


def nebula(s, size, cols, seed, n):
    g = rnd(seed)
    c = size / 2
    for i in range(n):
        a = next(g) * 2 * math.pi
        d = size * 0.28 * next(g)
        r = size * (0.16 + 0.16 * next(g))
        col = cols[i % len(cols)]
        gr = s.rad([(0, col, 0.38), (0.6, col, 0.16), (1, col, 0)])
        s.el("ellipse", cx=f(c + d * math.cos(a)), cy=f(c + d * math.sin(a) * 0.7), rx=f(r * 1.3), ry=f(r), fill=gr)
    for i in range(12):
        s.circle(c + (next(g) - 0.5) * size * 0.7, c + (next(g) - 0.5) * size * 0.5, 1 + next(g) * 2, "#ffffff", grad=None, stroke=False, op=0.7)


def build():
    gc = ground_colors()
    rows = matrice_rows()
    names = []
    for kind in ("RED_DWARF", "YELLOW_DWARF", "GIANT_BLUE", "GIANT_RED"):
        s = SVG(256, px=384)
        sun(s, kind)
        names.append(s.save("sun/" + kind, "map/sun_%s.svg" % kind, size=(384, 384)))
    register_array("miniSunView.sprites", names, "SUN_TYPES")
    names = []
    for m in MATRICES:
        s = SVG(128, px=128)
        mini_planet(s, m, rows[m], gc)
        names.append(s.save("miniplanet/" + m, "map/miniplanet_%s.svg" % m, size=(128, 128)))
    register_array("miniPlanet", names, "PLANET_MATRICE_TYPE")
    s = SVG(128, px=128)
    g = s.lin([(0, "#05030c", 0), (0.45, "#05030c", 0), (0.7, "#05030c", 0.45), (1, "#05030c", 0.75)])
    s.el("circle", cx=64, cy=64, r=53.5, fill=g)
    s.save("miniplanet/shadow", "map/miniplanet_shadow.svg", size=(128, 128), note="lit side up: turn its up axis to the sun")
    register_array("miniPlanetShadow", ["miniplanet/shadow"] * len(MATRICES), "PLANET_MATRICE_TYPE (one shared shadow)")
    s = SVG(128)
    s.circle(64, 64, 52, "#3a3f5a", grad="r", stroke="#5a5f7a", sw=2.6)
    s.stroke_path("M50 50 Q50 36 64 36 Q78 36 78 50 Q78 60 64 66 V74", "#a9b0d0", sw=8)
    s.circle(64, 88, 5, "#a9b0d0", grad=None, stroke=False)
    s.save("miniplanet/unknown", "map/miniplanet_unknown.svg", size=(128, 128))
    s = SVG(128)
    s.circle(64, 64, 60, "none", grad=None, stroke="#ffffff", sw=4, op=0.95)
    s.circle(64, 64, 55, "none", grad=None, stroke="#ffffff", sw=1.6, op=0.5)
    s.save("map/ring_faction", "map/ring_faction.svg", size=(128, 128), tint=True)
    s = SVG(128)
    s.circle(64, 64, 60, "none", grad=None, stroke="#62d67a", sw=5)
    for a in range(0, 360, 90):
        x, y = 64 + 60 * math.cos(math.radians(a)), 64 + 60 * math.sin(math.radians(a))
        s.circle(x, y, 4.5, "#c8ffc8", grad=None, stroke="#2f8a4a", sw=1.6)
    s.save("map/ring_player", "map/ring_player.svg", size=(128, 128))
    s = SVG(128)
    g = s.rad([(0, "#7fd0ff", 0), (0.75, "#7fd0ff", 0.05), (0.9, "#9fe0ff", 0.5), (1, "#9fe0ff", 0)])
    s.el("path", d="M4 64 A60 60 0 0 1 124 64 A60 60 0 0 1 4 64 Z", fill=g)
    s.stroke_path("M20 40 A52 52 0 0 1 108 40", "#dff6ff", sw=3, op=0.9)
    s.save("map/shield_halo", "map/shield_halo.svg", size=(128, 128), note="bright side up: turned towards the sun")
    s = SVG(256)
    s.circle(128, 128, 124, "none", grad=None, stroke="#ffffff", sw=2.5, op=0.8)
    s.save("map/range_ring", "map/range_ring.svg", size=(256, 256), tint=True)
    s = SVG(32, 8)
    s.rect(2, 2, 20, 4, "#ffffff", rx=2, grad=None, stroke=False, op=0.8)
    s.save("map/orbit_dash", "map/orbit_dash.svg", size=(32, 8), tint=True, note="repeating texture of orbit lines")
    s = SVG(128)
    s.circle(64, 64, 58, "#ff5a5a", grad=None, stroke="#ffffff", sw=3, op=0.35)
    s.stroke_path("M40 40 L88 88 M88 40 L40 88", "#ffffff", sw=6, op=0.8)
    s.save("map/build_marker", "map/build_marker.svg", size=(128, 128))
    for nm, col, op in (("weapon_active", "#ff9a3d", 1), ("weapon_inactive", "#6a6f80", 0.7)):
        s = SVG(32)
        s.circle(16, 16, 12, col, grad="r", stroke="#2a1b2d", sw=1.8, op=op)
        s.save("map/" + nm, "map/%s.svg" % nm, size=(24, 24))

    names = []
    for k in ("ICE", "METAL", "MINERAL", "PLANET"):
        s = SVG(64, px=64)
        s.sw = 2
        asteroid(s, k)
        names.append(s.save("asteroid/" + k, "map/asteroid_%s.svg" % k, size=(64, 64)))
    register_array("interestPoint.sprites", names, "ASTEROID_TYPES")

    # projectiles
    s = SVG(32)
    s.circle(16, 16, 11, "#3a3a44", grad="r", stroke="#14121a", sw=2)
    s.shine(12, 11, 4, 3, 0.7)
    s.save("projectile/CANONBALL", "map/projectile_CANONBALL.svg", size=(24, 24))
    s = SVG(96, 32)
    s.path("M4 16 L20 8 L24 16 L20 24 Z", "#ffb23a", grad=None, stroke=False, op=0.9)
    s.path("M22 10 H72 Q90 12 92 16 Q90 20 72 22 H22 Z", "#f4f6fa", grad="v", stroke="#5a5a66", sw=2)
    s.path("M72 10 Q90 12 92 16 Q90 20 72 22 Z", "#e45a4f", grad=None, stroke="#5a5a66", sw=2)
    s.path("M24 10 L16 2 H30 L36 10 Z M24 22 L16 30 H30 L36 22 Z", "#e45a4f", grad=None, stroke="#5a5a66", sw=1.6)
    s.save("projectile/MISSILE", "map/projectile_MISSILE.svg", size=(72, 24), note="points right")
    s = SVG(128, 16)
    g = s.lin([(0, "#ff5a7a", 0), (0.3, "#ff5a7a", 0.9), (1, "#ffffff", 1)], 0, 0, 1, 0)
    s.el("rect", x=0, y=3, width=128, height=10, rx=5, fill=g)
    s.rect(20, 6.5, 106, 3, "#ffffff", rx=1.5, grad=None, stroke=False)
    s.save("projectile/LASER", "map/projectile_LASER.svg", size=(128, 16), note="points right")
    register_array("projectileSprites", ["projectile/CANONBALL", "projectile/MISSILE", "projectile/LASER"], "PROJECTILE_TYPES")

    # explosions and particles
    ex = []
    for kind, cols in (("CANONBALL", ("#ffd24a", "#ff8a3d", "#8a8078")), ("MISSILE", ("#fff0a0", "#ff6a2a", "#6a5a5a")),
                       ("LASER", ("#ffffff", "#ff5a7a", "#b06ad9"))):
        s = SVG(128)
        g = s.rad([(0, cols[0], 1), (0.4, cols[1], 0.9), (1, cols[1], 0)])
        s.el("circle", cx=64, cy=64, r=62, fill=g)
        s.path(rpoly(star_points(64, 64, 46, 22, 10), 5), cols[1], grad=None, stroke=False, op=0.85)
        s.path(rpoly(star_points(64, 64, 26, 13, 8), 4), cols[0], grad=None, stroke=False)
        for a in range(0, 360, 60):
            s.circle(64 + 50 * math.cos(math.radians(a + 20)), 64 + 50 * math.sin(math.radians(a + 20)), 6, cols[2], grad=None, stroke=False, op=0.8)
        ex.append(s.save("fx/explosion_" + kind, "fx/explosion_%s.svg" % kind, size=(128, 128)))
    register_array("missileExplodEffect.sprites", ex, "PROJECTILE_TYPES")
    s = SVG(256)
    g = s.rad([(0, "#ffffff", 1), (0.3, "#ffe08a", 0.9), (0.6, "#ff6a2a", 0.6), (1, "#b03a2a", 0)])
    s.el("circle", cx=128, cy=128, r=126, fill=g)
    s.circle(128, 128, 100, "none", grad=None, stroke="#fff0c0", sw=6, op=0.8)
    s.save("fx/explosion_planet", "fx/explosion_planet.svg", size=(384, 384))
    deb = []
    for k in ("ICE", "METAL", "MINERAL", "PLANET"):
        s = SVG(32)
        base = {"ICE": "#cfe8f5", "METAL": "#8a8f9a", "MINERAL": "#a08a74", "PLANET": "#7a6a5a"}[k]
        s.path(rpoly([(6, 12), (18, 4), (28, 14), (22, 28), (8, 24)], 3), base, grad="r", stroke=line_of(base), sw=1.8)
        deb.append(s.save("fx/debris_" + k, "fx/debris_%s.svg" % k, size=(24, 24)))
    register_array("asteroidExplodEffect.sprites", deb, "ASTEROID_TYPES")
    parts = []
    for nm in ("CIV_GOOD_FEDBACK", "POP", "NATURAL_DEATH", "STRUCTURE_CREATION", "STRUCTURE_DESTRUCTION", "VOLCANIC", "STRUCTURE_DOMONTAGE"):
        s = SVG(32)
        s.sw = 1.6
        if nm == "CIV_GOOD_FEDBACK":
            s.path("M16 28 C4 20 2 12 6 7 C10 3 15 5 16 9 C17 5 22 3 26 7 C30 12 28 20 16 28 Z", "#ff6f8a", grad="v")
        elif nm == "POP":
            s.circle(16, 16, 10, "none", grad=None, stroke="#ffffff", sw=3)
        elif nm == "NATURAL_DEATH":
            s.path("M8 28 V14 A8 8 0 0 1 24 14 V28 L20 25 L16 28 L12 25 Z", "#f0f4ff", grad="v", op=0.85)
            s.circle(13, 15, 1.6, "#3a3440", grad=None, stroke=False)
            s.circle(19, 15, 1.6, "#3a3440", grad=None, stroke=False)
        elif nm == "STRUCTURE_CREATION":
            s.poly(star_points(16, 16, 14, 5, 4, 0), "#ffe27a", grad=None, stroke="#c8901a")
        elif nm == "STRUCTURE_DESTRUCTION":
            s.path(smooth(blob(16, 16, 12, 8, 0.2, 3)), "#c9bca8", grad="r")
        elif nm == "VOLCANIC":
            g = s.rad([(0, "#fff0a0"), (0.5, "#ff8a3d"), (1, "#ff3a1a", 0)])
            s.el("circle", cx=16, cy=16, r=14, fill=g)
        else:
            s.circle(16, 16, 9, "#9fb0c0", grad="r")
            s.circle(16, 16, 3.5, "#5f7082", grad=None, stroke=False)
        parts.append(s.save("fx/particle_" + nm, "fx/particle_%s.svg" % nm, size=(24, 24)))
    register_array("GfxParticuleSystem.particles", parts, "GFX_TYPE")
    s = SVG(64)
    s.circle(32, 32, 26, "#eef0f4", grad="r", stroke="#c9cdd6", sw=2, op=0.85)
    s.save("fx/smoke_puff", "fx/smoke_puff.svg", size=(48, 48))

    # backdrop
    names = []
    for nm, col, seed in (("STARS_BLUE", "#8fc8ff", 3), ("STARS_RED", "#ff9a8a", 5), ("STARS_YELLOW", "#ffe08a", 7)):
        s = SVG(512, px=512)
        starfield(s, col, seed)
        names.append(s.save("backdrop/" + nm, "map/backdrop_%s.svg" % nm, size=(512, 512)))
    for k in range(4):
        s = SVG(128, px=128)
        new_star(s, k)
        names.append(s.save("backdrop/NEW_STAR_%d" % (k + 1), "map/backdrop_NEW_STAR_%d.svg" % (k + 1), size=(128, 128)))
    for nm, size, cols, seed, n in (("NEBULA_LARGE_1", 1024, ("#7a4fd1", "#d04f9a", "#3f6fd8"), 11, 9),
                                    ("NEBULA_LARGE_2", 1024, ("#2fa8a0", "#3f6fd8", "#8a4fd1"), 13, 9),
                                    ("NEBULA_MEDIUM", 512, ("#d04f7a", "#f08a4a", "#8a4fd1"), 17, 7),
                                    ("NEBULA_SMALL", 256, ("#4fa8e8", "#7a4fd1"), 19, 5)):
        s = SVG(512, px=size)
        nebula(s, 512, cols, seed, n)
        names.append(s.save("backdrop/" + nm, "map/backdrop_%s.svg" % nm, size=(size, size)))
    register_array("solarSystemElementSprites", names, "SOLAR_SYSTEM_BACKRGOUND_ELEMENT")
    s = SVG(64, px=1024)
    g = s.rad([(0, "#1b2150"), (0.6, "#10142e"), (1, "#070816")], 0.5, 0.45, 0.75)
    s.el("rect", x=0, y=0, width=64, height=64, fill=g)
    s.save("backdrop/space", "map/backdrop_space.svg", size=(1024, 1024), stretch=True)

    # the starship in flight (points up)
    s = SVG(64, 96, px=64)
    s.sw = 2
    s.path("M24 74 L32 94 L40 74 Z", "#ffb23a", grad="v", stroke=False, op=0.95)
    s.path("M27 74 L32 86 L37 74 Z", "#fff0a0", grad=None, stroke=False)
    s.path("M32 4 C46 18 46 44 42 72 H22 C18 44 18 18 32 4 Z", "#f4f6fa", grad="v")
    s.path("M32 4 C40 12 43 20 44 26 H20 C21 20 24 12 32 4 Z", "#e45a4f", grad="v")
    s.circle(32, 40, 6, "#bfe9ef", grad="r", stroke="#4a5a6a", sw=1.8)
    s.path("M22 50 L8 74 L22 70 Z M42 50 L56 74 L42 70 Z", "#e45a4f", grad="v")
    s.save("map/starship", "map/starship.svg", size=(64, 96), note="points up; the flame is part of the picture")
