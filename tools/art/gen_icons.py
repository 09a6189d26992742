"""Icons: resources, researches, planet tags, scenarios, ranks, achievements, tutorial pictures,
slot-menu buttons, home-circle totals, recipe signs and scenario objectives."""
import math
from svgkit import SVG, light, dark, line_of, mix, rpoly, star_points, smooth, blob, register_array, f
import glyphs
from glyphs import draw
from palette import RESOURCES, RESOURCE_COLORS


# ---------------------------------------------------------------------------- resources
def res_icon(s, r):
    p, q = RESOURCE_COLORS[r]
    s.shadow(64, 112, 40, 8)
    if r == "WOOD":
        for x, y in ((40, 86), (88, 86), (64, 50)):
            s.rect(x - 26, y - 17, 52, 34, p, rx=17, grad="v")
            s.ellipse(x + 20, y, 11, 16, "#e8c08a", grad=None)
            s.ellipse(x + 20, y, 5, 8, "none", grad=None, stroke="#c4935a", sw=2.2)
        s.path("M52 30 Q58 14 74 16 Q70 30 52 30 Z", q, grad=None)
    elif r == "STONE":
        s.path(smooth(blob(46, 80, 30, 8, 0.15, 2, sx=1.1, sy=0.85)), p, grad="r")
        s.path(smooth(blob(84, 74, 26, 8, 0.18, 5, sx=1.0, sy=0.9)), light(p, 0.1), grad="r")
        s.path(smooth(blob(64, 46, 22, 8, 0.15, 8)), light(p, 0.18), grad="r")
    elif r in ("IRON", "COPPER", "URANIUM", "COAL"):
        base = {"IRON": "#8a8078", "COPPER": "#8a7868", "URANIUM": "#6f6a62", "COAL": p}[r]
        s.path(smooth(blob(64, 70, 42, 10, 0.16, 3, sx=1.1, sy=0.85)), base, grad="r")
        if r == "COAL":
            s.path(smooth(blob(44, 50, 18, 7, 0.2, 6)), light(p, 0.1), grad="r")
            s.shine(50, 60, 16, 6, 0.35)
        else:
            spot = {"IRON": "#c2745a", "COPPER": p, "URANIUM": p}[r]
            for x, y, rr in ((46, 60, 10), (78, 58, 8), (64, 84, 9), (88, 80, 6)):
                s.path(rpoly([(x, y - rr), (x + rr, y), (x, y + rr), (x - rr, y)], 2), spot, grad="v",
                       stroke=line_of(spot), sw=2)
            if r == "URANIUM":
                s.shine(64, 70, 40, 30, 0.25)
    elif r == "GOLD":
        for x, y in ((40, 90), (88, 90), (64, 60)):
            s.path(rpoly([(x - 28, y + 14), (x - 18, y - 12), (x + 18, y - 12), (x + 28, y + 14)], 4), p, grad="v")
            s.path("M%s %s H%s" % (f(x - 14), f(y - 6), f(x + 14)), "none", grad=None, stroke=q, sw=3)
    elif r in ("DIAMOND", "RUBY", "EMERALD"):
        if r == "DIAMOND":
            s.poly([(30, 48), (46, 26), (82, 26), (98, 48), (64, 106)], p, grad="v")
            s.poly([(30, 48), (98, 48), (64, 106)], dark(p, 0.12), grad=None, stroke=line_of(p), sw=2.4)
            s.poly([(46, 26), (56, 48), (72, 48), (82, 26)], light(p, 0.5), grad=None, stroke=False)
            s.poly([(56, 48), (64, 106), (72, 48)], light(p, 0.3), grad=None, stroke=False)
        elif r == "RUBY":
            s.path(rpoly([(64, 18), (102, 46), (88, 100), (40, 100), (26, 46)], 4), p, grad="v")
            s.poly([(64, 36), (84, 50), (76, 82), (52, 82), (44, 50)], light(p, 0.25), grad=None, stroke=False)
        else:
            s.path(rpoly([(46, 22), (82, 22), (100, 40), (100, 86), (82, 104), (46, 104), (28, 86), (28, 40)], 3), p, grad="v")
            s.rect(46, 40, 36, 46, light(p, 0.25), grad=None, stroke=False)
        s.poly(star_points(46, 36, 9, 2.5, 4, 0), "#ffffff", grad=None, stroke=False)
    elif r == "RARE_GAS":
        s.path("M50 18 H78 V34 Q104 48 104 76 A40 40 0 0 1 24 76 Q24 48 50 34 Z", "#eef6fb", grad=None, op=0.95)
        s.path("M30 72 Q64 60 98 72 A34 34 0 0 1 30 72 Z", p, grad="v", stroke=False)
        s.circle(50, 84, 6, q, grad=None, stroke=False, op=0.9)
        s.circle(74, 90, 4, q, grad=None, stroke=False, op=0.9)
        s.rect(46, 12, 36, 10, "#9fb2c4", rx=4)
        s.shine(44, 56, 8, 14, 0.7)
    elif r == "NETHERIUM":
        for x, h, w in ((46, 60, 14), (82, 54, 13), (64, 80, 17)):
            s.path(rpoly([(x - w, 104), (x - w, 104 - h * 0.75), (x, 104 - h), (x + w, 104 - h * 0.75), (x + w, 104)], 3), p, grad="v")
            s.path("M%s %s V%s" % (f(x), f(104 - h + 8), f(100)), "none", grad=None, stroke=q, sw=3, op=0.9)
    elif r in ("OIL", "WATER"):
        draw(s, "drop", 64, 62, 96) if r == "WATER" else None
        if r == "OIL":
            s.path("M64 10 C80 36 98 54 98 74 A34 34 0 0 1 30 74 C30 54 48 36 64 10 Z", p, grad="v")
            s.stroke_path("M46 76 Q48 90 62 92", q, sw=5, op=0.9)
            s.shine(54, 50, 8, 12, 0.35)
    elif r == "SAND":
        s.path("M14 104 Q40 40 64 38 Q88 40 114 104 Z", p, grad="v")
        for x, y in ((50, 70), (70, 60), (80, 84), (44, 92), (62, 88)):
            s.circle(x, y, 2.4, dark(p, 0.25), grad=None, stroke=False)
    elif r == "STEEL":
        s.path("M24 34 H104 V48 H74 V80 H104 V94 H24 V80 H54 V48 H24 Z", p, grad="v")
        s.stroke_path("M30 40 H98", q, sw=3)
    elif r == "PLASTIC":
        s.path("M48 14 H80 V28 Q98 36 98 56 V98 Q98 110 86 110 H42 Q30 110 30 98 V56 Q30 36 48 28 Z", p, grad="v")
        s.rect(44, 8, 40, 12, dark(p, 0.2), rx=4)
        s.rect(38, 62, 52, 26, q, rx=5, grad=None, stroke=False)
        s.shine(44, 48, 6, 14, 0.7)
    elif r == "COMPUTER":
        s.rect(18, 20, 92, 66, "#3a4a6b", rx=8)
        s.rect(26, 28, 76, 50, p, rx=3, grad="v")
        s.stroke_path("M36 44 H70 M36 56 H84 M36 68 H60", q, sw=4)
        s.path("M10 96 H118 L110 108 H18 Z", "#8fa3b8")
    elif r == "PROB":
        s.rect(48, 44, 32, 36, p, rx=5)
        s.rect(10, 52, 34, 20, "#4a7fd0", rx=3)
        s.rect(84, 52, 34, 20, "#4a7fd0", rx=3)
        s.stroke_path("M22 52 V72 M32 52 V72 M96 52 V72 M106 52 V72", "#9fc4ff", sw=2)
        s.stroke_path("M64 44 V24", "#8a8a86", sw=4)
        s.circle(64, 20, 7, q)
        s.circle(64, 62, 8, "#2a3a5a", grad=None)
    elif r == "SCIENCE_UNIT":
        draw(s, "atom", 64, 62, 100)
    elif r == "MISSILE":
        draw(s, "missile", 64, 62, 100)
    elif r == "GLASS":
        s.path("M40 16 H88 L82 100 Q80 110 70 110 H58 Q48 110 46 100 Z", p, grad="v", op=0.85)
        s.path("M46 56 H82 L80 100 Q78 106 70 106 H58 Q50 106 48 100 Z", light(p, 0.3), grad=None, stroke=False, op=0.7)
        s.stroke_path("M52 26 L56 92", "#ffffff", sw=5, op=0.9)
    elif r == "FOOD":
        s.path("M64 36 C40 24 16 40 20 68 C24 96 46 110 64 100 C82 110 104 96 108 68 C112 40 88 24 64 36 Z", p, grad="r")
        s.stroke_path("M64 38 Q62 24 70 14", "#7a5432", sw=5)
        s.path("M68 26 Q84 8 100 18 Q88 34 68 26 Z", q, grad=None)
        s.shine(42, 52, 10, 14, 0.5)
    elif r == "TECH":
        draw(s, "gear", 64, 62, 96)
        s.circle(64, 62, 14, p, grad="r")
        s.stroke_path("M64 48 V34 M50 62 H36 M78 62 H92", q, sw=3)
    elif r == "ICE":
        s.path(rpoly([(24, 44), (60, 26), (104, 40), (104, 88), (68, 106), (24, 92)], 8), p, grad="v")
        s.path(rpoly([(24, 44), (60, 26), (104, 40), (68, 58)], 6), "#ffffff", grad=None, stroke=line_of(p), sw=2.4, op=0.9)
        s.stroke_path("M68 58 V104", line_of(p), sw=2.4)
        s.stroke_path("M36 60 L36 80", "#ffffff", sw=4)
    elif r == "PAPER":
        for i, (dx, rot) in enumerate(((8, 8), (0, -4), (-4, 2))):
            s.group("rotate(%d 64 64)" % rot)
            s.rect(30 + dx, 20 + i * 4, 64, 84, p, rx=4, grad="v", stroke=line_of(q))
            s.end()
        s.stroke_path("M40 46 H82 M40 60 H86 M40 74 H78", q, sw=3)
    elif r == "BOOK":
        draw(s, "book", 64, 64, 100)
    elif r == "CLAY":
        s.path("M44 20 H84 V30 Q106 44 104 72 Q100 104 64 106 Q28 104 24 72 Q22 44 44 30 Z", p, grad="v")
        s.stroke_path("M32 62 Q64 72 96 62", dark(p, 0.2), sw=4)
        s.shine(46, 52, 8, 14, 0.45)
    elif r == "CONCRETE":
        s.path(rpoly([(20, 50), (64, 30), (108, 50), (108, 90), (64, 110), (20, 90)], 5), p, grad="v")
        s.path(rpoly([(20, 50), (64, 30), (108, 50), (64, 70)], 4), light(p, 0.25), grad=None, stroke=line_of(p), sw=2.4)
        s.circle(44, 84, 5, q, grad=None, stroke=False)
        s.circle(86, 84, 5, q, grad=None, stroke=False)
    elif r == "ASCENSION":
        s.circle(64, 62, 48, q, grad=None, stroke=False, op=0.35)
        draw(s, "star", 64, 62, 96)
    elif r == "FERTILIZER":
        s.path("M28 40 Q30 24 44 22 H84 Q98 24 100 40 L106 100 Q106 110 94 110 H34 Q22 110 22 100 Z", "#d9c49a", grad="v")
        s.stroke_path("M40 24 Q64 34 88 24", dark("#d9c49a", 0.3), sw=3)
        s.group("translate(64 72) scale(0.45)")
        glyphs.sprout(s)
        s.end()
    elif r == "EXPLOSIVE":
        for x in (44, 64, 84):
            s.rect(x - 10, 42, 20, 64, p, rx=5, grad="v")
        s.rect(30, 62, 68, 12, "#7a5432", rx=3)
        s.stroke_path("M64 42 Q62 24 76 18", "#5a4a3a", sw=4)
        s.poly(star_points(80, 16, 11, 5, 6), q, grad=None, stroke="#f39a45", sw=2)
    elif r == "TREE_SEED":
        s.path("M64 34 C92 34 96 66 88 86 C80 104 48 104 40 86 C32 66 36 34 64 34 Z", p, grad="r")
        s.path("M34 42 Q64 18 94 42 Q64 50 34 42 Z", dark(p, 0.25), grad=None)
        s.stroke_path("M64 32 Q66 18 78 12", "#5a4a3a", sw=4)
        s.path("M72 16 Q86 2 100 10 Q90 26 72 16 Z", q, grad=None)
    else:
        raise KeyError(r)


# ---------------------------------------------------------------------------- researches
RESEARCH = [("CONSTRUCTION", "hammer"), ("RECYCLING", "recycle"), ("EVOLUTION", "dna"), ("RATIONING", "bowl"),
            ("EXPLORATION", "compass"), ("CULTURE", "masks"), ("FONDAMENTAL_RESEARCH", "atom"),
            ("TRANSANIMALI", "paw"), ("POPULATION", "people"), ("WEAPON_RANGE", "crosshair"),
            ("RESISTANCE", "heart"), ("NEGOCIATION", "speech"), ("DIPLOMACY", "dove"), ("ENERGY", "bolt"),
            ("GEOLOGY", "mountain"), ("ASTRONOMY", "telescope"), ("AGRICULTURE", "wheat"),
            ("TRANSANIMALII", "paw"), ("GASTRONOMY", "chef"), ("JEWELERY", "ring"), ("SOLAR_ENERGY", "solar_panel"),
            ("WIND_ENERGY", "turbine"), ("HEAT_ENERGY", "flame"), ("ATOMIC_SCIENCE", "radiation"),
            ("ECOLOGY", "leaf"), ("SURVIVAL", "helmet"), ("WEAPON_DAMAGE", "burst"), ("COMMERCE", "coins"),
            ("ASTEROID", "asteroid"), ("TERRAFORMATIONI", "globe_sprout"), ("TERRAFORMATIONII", "globe_sprout"),
            ("SPY", "eye"), ("SHIELD_CHARGE", "shield_bolt"), ("PLANETARY_FORGE", "anvil"),
            ("SPACE_EXPLORATION", "rocket"), ("MARTIAL_CULTURE", "swords")]

TAGS = [("VERDUROUS", "tree", "#4caf50"), ("MOUNTAINOUS", "mountain", "#8d7f73"), ("NOURISHING", "bowl", "#f08a3a"),
        ("AGRICULTURAL", "wheat", "#c9a43a"), ("MINING", "pickaxe", "#8a6a55"), ("TECHNOLOGIC", "gear", "#3f8fb8"),
        ("SCIENTIFIC", "atom", "#3a6fc9"), ("CAPITAL", "crown", "#b0488a"), ("MILITARY", "swords", "#b8423a"),
        ("TOURISTIC", "camera", "#2fa8a0"), ("DEAD", "tag_dead", "#5a5058"), ("POLLUTED", "smog", "#6f6a5a"),
        ("TOXIC", "toxic", "#5a8a2a"), ("MULTICULTURAL", "mix_people", "#d06a9a"), ("WINDY", "wind", "#5aa0d0")]

SCENARIOS = [("TUTORIAL", "chicken_head", "#5fbf4a"), ("RAPID", "clock", "#f39a45"), ("CLASSIC", "planet", "#3f8fd8"),
             ("BUILDER", "house", "#d9734a"), ("CUSTOM", "wrench", "#7a6ac9"), ("MISSION_FREE", "rocket", "#2f6fb8"),
             ("MISSION_EXPLORER", "compass", "#3aa0a0"), ("MISSION_PLANET_SCIENCE", "flask", "#3a8fc9"),
             ("MISSION_RESEARCH", "atom", "#4a6fd0"), ("MISSION_ALLY", "handshake", "#c98a3a"),
             ("MISSION_WONDER", "wonder", "#c9a43a"), ("MISSION_GOD", "crown", "#b0488a"),
             ("MISSION_POPULATION", "people", "#d9734a"), ("MISSION_COLLECTION", "coins", "#b8862a"),
             ("MISSION_SURVIVOR", "snowflake", "#4a9ac9"), ("MISSION_DEATH_STAR", "crosshair", "#6a4a8a"),
             ("MISSION_TOTAL_WAR", "swords", "#b8423a"), ("MISSION_HUNT", "pinata", "#d0508a")]

ACHIEVEMENTS = [("COLONIZE_ONE_PLANET", "planet"), ("ONE_CHALLENGE", "target_flag"), ("ALL_RESOURCES", "coins"),
                ("ALL_RESEARCHS", "atom"), ("ALL_STRUCTURES", "house"), ("ALL_PLANETS_TYPE", "globe_sprout"),
                ("ALL_CHALLENGES_SCIENCE", "flask"), ("ALL_CHALLENGES_ASCENSION", "star"),
                ("ALL_CHALLENGES_PRODUCTION", "factory"), ("ALL_CHALLENGES_WAR", "swords"), ("SCORE", "trophy"),
                ("RANK_S", "crown"), ("KILL_PINATOSAURE_WITH_CHICKEN", "chicken_head"), ("POOPSPLOSION", "poop"),
                ("ALEXANDRIA", "book"), ("MAYA", "wonder")]

MENU = [("BACK", None, "#8a7f74"), ("MENU_HABITATION", "house", "#e07a4a"), ("MENU_EXTRACTION", "pickaxe", "#8a6a55"),
        ("MENU_FOOD", "wheat", "#6fb04a"), ("MENU_ENERGIE", "bolt", "#e0a030"), ("MENU_SCIENCE", "atom", "#3a7fc9"),
        ("MENU_ASCENDANCE", "star", "#b0488a"), ("MENU_TRANSFORMATION", "gear", "#4a9aa8"),
        ("BUILD_STRUCTURE", "hammer", "#5fbf4a"), ("UPGRADE_STRUCTURE", "arrow_up", "#3aa06a"),
        ("SELL_STRUCTURE", "coin_out", "#c98a3a"), ("ON_OFF_STRUCTURE", "power", "#6a7f94"), ("CLOSE", None, "#d9534f"),
        ("MENU_WONDER", "wonder", "#c9a43a"), ("MENU_FREE_CIV", "person", "#e0904a"), ("MENU_STAT", "chart", "#5a7ac9"),
        ("MENU_WAR", "swords", "#b8423a"), ("MENU_BUILD", "hammer", "#e07a4a"), ("MENU_EMPTY", "empty_circle", "#a8a098"),
        ("MENU_FOREVER_EMPTY", "lock", "#7a7470")]

OBJECTIVES = [("DESTRUCTOR", "burst"), ("DOMINATION", "crown"), ("COLONIZER", "planet"), ("POPULATION", "people"),
              ("RESOURCE", "coins"), ("SCORE", "trophy"), ("STRUCTURE", "house"), ("ALLY", "handshake"),
              ("PINATOSAURUS", "pinata"), ("NB_RESEARCH", "atom"), ("TAG", "tag")]

LETTERS = {
    "D": "M-14 -22 V22 H-2 Q20 22 20 0 Q20 -22 -2 -22 Z",
    "C": "M16 -14 Q10 -24 0 -24 Q-20 -24 -20 0 Q-20 24 0 24 Q10 24 16 14",
    "B": "M-14 -22 V22 H4 Q18 22 18 10 Q18 0 4 0 H-14 M-14 -22 H2 Q14 -22 14 -11 Q14 0 2 0",
    "A": "M-18 24 L0 -24 L18 24 M-10 8 H10",
    "S": "M16 -16 Q10 -24 0 -24 Q-16 -24 -16 -12 Q-16 -2 0 0 Q16 2 16 12 Q16 24 0 24 Q-10 24 -16 16",
}


@glyphs.glyph
def tag(s):
    s.path(rpoly([(-44, -22), (18, -22), (44, 0), (18, 22), (-44, 22)], 6), "#f2c45a")
    s.circle(14, 0, 6, "#fff4de", grad=None)


def badge_hex(s, col, cx=64, cy=64, r=54):
    p = [(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a))) for a in range(-90, 270, 60)]
    s.path(rpoly(p, 12), col, grad="v")
    p2 = [(cx + (r - 8) * math.cos(math.radians(a)), cy + (r - 8) * math.sin(math.radians(a))) for a in range(-90, 270, 60)]
    s.path(rpoly(p2, 9), "none", grad=None, stroke=light(col, 0.35), sw=2.5)


def tile(s, col, done=False):
    s.rect(6, 8, 116, 116, dark(col, 0.35), rx=26, grad=None)
    s.rect(6, 4, 116, 114, col, rx=26, grad="v")
    s.rect(16, 12, 96, 96, light(col, 0.18), rx=20, grad=None, stroke=False, op=0.5)
    if done:
        s.rect(6, 4, 116, 114, "none", rx=26, grad=None, stroke="#ffd24a", sw=6)


def check_mark(s, cx, cy):
    s.circle(cx, cy, 17, "#62c46f", grad="r", stroke="#2f6b3a", sw=2.6)
    s.stroke_path("M%s %s L%s %s L%s %s" % (f(cx - 8), f(cy), f(cx - 2), f(cy + 7), f(cx + 9), f(cy - 7)), "#ffffff", sw=5)


def medal(s, col, cx=64, cy=66, r=50):
    s.path("M%s 70 L%s 122 L64 110 L%s 122 L%s 70 Z" % (f(cx - 30), f(cx - 22), f(cx + 22), f(cx + 30)), "#d9534f", grad="v")
    s.circle(cx, cy - 6, r - 4, col, grad="r")
    s.circle(cx, cy - 6, r - 12, "none", grad=None, stroke=light(col, 0.4), sw=3)


def tuto_picture(s, kind):
    s.rect(4, 4, 248, 184, "#bfe6f5", rx=24, grad="v", stroke="#7fa8c0")
    s.path("M4 150 Q128 118 252 150 V164 Q252 188 228 188 H28 Q4 188 4 164 Z", "#7fbf4d", grad="v", stroke=False)
    if kind == "AFFECT_CIV":
        s.rect(150, 104, 70, 46, "#9c6b3a", rx=8)
        draw(s, "house", 185, 98, 60)
        draw(s, "person", 70, 80, 56)
        s.stroke_path("M96 70 Q130 40 160 70", "#ffffff", sw=7)
        s.path("M152 56 L168 74 L146 78 Z", "#ffffff", grad=None, stroke=False)
        s.path("M62 112 Q58 96 68 92 L74 108 L84 100 Q92 104 88 116 L80 132 H62 Z", "#ffe0c0")
    elif kind == "BUILD":
        draw(s, "house", 128, 104, 100)
        draw(s, "hammer", 190, 60, 70)
        s.poly(star_points(84, 52, 14, 6, 4), "#ffffff", grad=None, stroke=False)
    elif kind == "SURVIVE":
        draw(s, "bowl", 90, 110, 80)
        draw(s, "heart", 170, 96, 76)
    elif kind == "ACCELERATE":
        draw(s, "planet", 128, 96, 110)
        s.stroke_path("M60 50 A80 60 0 0 1 196 50", "#ffffff", sw=7)
        s.path("M190 36 L210 56 L184 62 Z", "#ffffff", grad=None, stroke=False)
        s.stroke_path("M206 120 L226 120 M212 132 L232 132", "#ffffff", sw=5)
    elif kind == "START":
        s.rect(4, 4, 248, 120, "#1d2550", rx=24, grad="v", stroke=False)
        for x, y in ((30, 30), (80, 20), (210, 40), (160, 24), (230, 90), (40, 90)):
            s.circle(x, y, 2.5, "#ffffff", grad=None, stroke=False)
        draw(s, "rocket", 128, 80, 90)


def build():
    names = []
    for r in RESOURCES:
        s = SVG(128, px=64)
        s.sw = 3.2
        res_icon(s, r)
        names.append(s.save("resource/" + r, "icons/resource/%s.svg" % r, size=(64, 64)))
    register_array("resourcesIcons", names, "RESOURCE_TYPES")

    s = SVG(128, px=96)
    badge_hex(s, "#3a4f8f")
    s.save("research/background", "icons/research/background.svg", size=(96, 96))
    register_array("researchBackground", ["research/background"])
    names = []
    for r, g in RESEARCH:
        s = SVG(128, px=96)
        draw(s, g, 64, 64, 76)
        if r in ("TRANSANIMALI", "TRANSANIMALII", "TERRAFORMATIONI", "TERRAFORMATIONII"):
            n = 2 if r.endswith("II") else 1
            for i in range(n):
                x = 64 + (i - (n - 1) / 2) * 16
                s.circle(x, 112, 6, "#ffd24a", grad=None, stroke="#8a6a1a", sw=2)
        names.append(s.save("research/" + r, "icons/research/%s.svg" % r, size=(96, 96)))
    register_array("researchIcon", names, "RESEARCH_TYPES")

    names = []
    for t, g, col in TAGS:
        s = SVG(128, px=64)
        badge_hex(s, col)
        draw(s, g, 64, 64, 64)
        names.append(s.save("tag/" + t, "icons/tag/%s.svg" % t, size=(64, 64)))
    register_array("tagSprite", names, "PLANET_TAGS bit index")

    plain, done = [], []
    for sc, g, col in SCENARIOS:
        for d in (False, True):
            s = SVG(128, px=128)
            tile(s, col, d)
            draw(s, g, 64, 60, 70)
            if d:
                check_mark(s, 104, 100)
            nm = "scenario/%s%s" % (sc, "_completed" if d else "")
            (done if d else plain).append(s.save(nm, "icons/scenario/%s%s.svg" % (sc, "_completed" if d else ""), size=(128, 128)))
    register_array("scenarioIcon", plain, "SCENARIO_NAME")
    register_array("scenarioIconCompleted", done, "SCENARIO_NAME")

    names = []
    rank_cols = {"D": "#9a8f85", "C": "#c98a52", "B": "#b9c6d3", "A": "#f2c230", "S": "#b06ad9"}
    for rk in ("D", "C", "B", "A", "S"):
        s = SVG(128, px=96)
        medal(s, rank_cols[rk])
        if rk == "S":
            for a in range(0, 360, 45):
                x, y = 64 + 52 * math.cos(math.radians(a)), 60 + 52 * math.sin(math.radians(a))
                s.poly(star_points(x, y, 7, 3, 4, 0), "#fff3a0", grad=None, stroke=False)
        s.group("translate(64 60) scale(1.3)")
        s.stroke_path(LETTERS[rk], dark(rank_cols[rk], 0.55), sw=11)
        s.stroke_path(LETTERS[rk], "#ffffff", sw=6)
        s.end()
        names.append(s.save("rank/" + rk, "icons/rank/%s.svg" % rk, size=(96, 96)))
    register_array("rankIcon", names, "RANK")

    names = []
    for a, g in ACHIEVEMENTS:
        s = SVG(128, px=96)
        medal(s, "#f2c230" if not a.startswith("ALL_CHALLENGES") else "#e0a030")
        draw(s, g, 64, 60, 54)
        names.append(s.save("achievement/" + a, "icons/achievement/%s.svg" % a, size=(96, 96)))
    register_array("achievementIcons", names, "ACHIEVEMENTS")

    names = []
    for t in ("AFFECT_CIV", "BUILD", "SURVIVE", "ACCELERATE", "START"):
        s = SVG(256, 192)
        s.sw = 3.4
        tuto_picture(s, t)
        names.append(s.save("tuto/" + t, "icons/tuto/%s.svg" % t, size=(256, 192)))
    register_array("tutoSprite", names, "TUTO_TYPES")

    names = []
    for m, g, col in MENU:
        s = SVG(128, px=80)
        s.circle(64, 68, 56, dark(col, 0.35), grad=None)
        s.circle(64, 64, 56, col, grad="r")
        s.shine(52, 38, 30, 14, 0.4)
        if m == "BACK":
            import gen_ui
            gen_ui.glyph(s, "back", 64, 64, 2.0)
        elif m == "CLOSE":
            import gen_ui
            gen_ui.glyph(s, "close", 64, 64, 2.0)
        else:
            draw(s, g, 64, 64, 70)
        names.append(s.save("menu/" + m, "icons/menu/%s.svg" % m, size=(80, 80)))
    register_array("menuSlotSprites", names, "CIRCLE_MENU_BUTTON_TYPES")

    names = []
    for what, g in (("inhabitants", "person"), ("energy", "bolt"), ("pollution", "smog"), ("shield", "shield"),
                    ("ascension_bonus", "star"), ("regeneration", "leaf")):
        for present in (True, False):
            s = SVG(128, px=48)
            s.circle(64, 64, 58, "#fff4de" if present else "#d8d0c6", grad=None, stroke="#8a7a66", sw=4)
            s.group(opacity=None if present else 0.35)
            draw(s, g, 64, 64, 80)
            s.end()
            nm = "home/%s_%s" % (what, "on" if present else "off")
            names.append(s.save(nm, "icons/home/%s_%s.svg" % (what, "on" if present else "off"), size=(48, 48)))
    register_array("menuHomeResourceIcon", names, "pairs present/absent: inhabitants, energy, pollution, shield, ascension bonus, regeneration")

    names = []
    recipes = [("generic", "gear", 0), ("SCULPTURE_2", "bust", 2), ("SCULPTURE_3", "bust", 3), ("SCULPTURE_4", "bust", 4),
               ("JEWEL_1", "ring", 1), ("JEWEL_2", "ring", 2), ("JEWEL_3", "ring", 3), ("JEWEL_4", "ring", 4)]
    for nm, g, pips in recipes:
        s = SVG(128, px=64)
        s.rect(12, 12, 104, 96, "#c98b52", rx=14, grad="v")
        s.rect(22, 22, 84, 76, "#f5e6c3", rx=8, grad=None, stroke=dark("#c98b52", 0.3), sw=2.5)
        if g == "bust":
            s.path("M44 92 Q44 74 64 72 Q84 74 84 92 Z", "#d9d4cb", grad="v")
            s.circle(64, 52, 18, "#d9d4cb", grad="r")
        else:
            draw(s, g, 64, 58, 58)
        for i in range(pips):
            x = 64 + (i - (pips - 1) / 2) * 14
            s.circle(x, 103, 4.5, "#ffd24a", grad=None, stroke="#8a6a1a", sw=2)
        names.append(s.save("recipe/" + nm, "icons/recipe/%s.svg" % nm, size=(64, 64)))
    register_array("recipeSpriteForStructure", names, "0 = any recipe, 1..7 = REC_SCULPTURE_2 .. REC_JEWEL_4")

    names = []
    for o, g in OBJECTIVES:
        s = SVG(128, px=48)
        s.circle(64, 64, 58, "#2b3468", grad="r")
        draw(s, g, 64, 64, 78)
        names.append(s.save("objective/" + o, "icons/objective/%s.svg" % o, size=(48, 48)))
    register_array("scenarioObjectiveSprite", names, "VICTORY_OPTION bit index")
