"""Check the committed art without regenerating it.

Every manifest picture exists, parses as XML, stays under the size limit and uses only the SVG that
the engine's rasteriser reads; every picture array indexed by an enumeration has one entry per member,
in member order, read from the enumerations in foundation/Constants.h; every structure level in the
structure table has its picture. Prints one line per fault and "N passed, N failed"; exits 1 on a fault.

Run: python3 tools/art/check_art.py
"""
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import ROOT, check_file  # noqa: E402


def enums():
    """Member names of every TERRAMUND_<NAME>(X) list in Constants.h, NONE (-1) left out."""
    text = open(os.path.join(ROOT, "foundation", "Constants.h")).read().replace("\\\n", " ")
    out = {}
    for m in re.finditer(r"#define TERRAMUND_([A-Z_]+)\(X\)(.*)", text):
        members = re.findall(r"X\((\w+),\s*([^)]*)\)", m.group(2))
        out[m.group(1)] = [n for n, init in members if not (n == "NONE" and "-1" in init)]
    return out


# picture array -> (enumeration, logical-name prefix of member i, or None to check the length only)
BY_ENUM = {
    "resourcesIcons": ("RESOURCE_TYPES", "resource/"),
    "researchIcon": ("RESEARCH_TYPES", "research/"),
    "tagSprite": ("PLANET_TAGS", "tag/"),
    "scenarioIcon": ("SCENARIO_NAME", "scenario/"),
    "scenarioIconCompleted": ("SCENARIO_NAME", None),
    "rankIcon": ("RANK", "rank/"),
    "achievementIcons": ("ACHIEVEMENTS", "achievement/"),
    "tutoSprite": ("TUTO_TYPES", "tuto/"),
    "menuSlotSprites": ("CIRCLE_MENU_BUTTON_TYPES", "menu/"),
    "scenarioObjectiveSprite": ("VICTORY_OPTION", "objective/"),
    "miniPlanet": ("PLANET_MATRICE_TYPE", "miniplanet/"),
    "miniPlanetShadow": ("PLANET_MATRICE_TYPE", None),
    "solarSystemElementSprites": ("SOLAR_SYSTEM_BACKRGOUND_ELEMENT", "backdrop/"),
    "bigSlotSprite": ("GROUND_TYPE", None),
    "npcBodySprites": ("CIV_TYPES", None),
    "npcHandSprites": ("CIV_TYPES", None),
    "bigSpriteFaction": ("CIV_TYPES", None),
    "bigIconFaction": ("CIV_TYPES", None),
    "atmosphere": ("PLANET_GRAPHICAL_PRESET", None),
    "planetBody": ("PLANET_GRAPHICAL_PRESET", None),
    "miniSunView.sprites": ("SUN_TYPES", "sun/"),
    "interestPoint.sprites": ("ASTEROID_TYPES", "asteroid/"),
    "projectileSprites": ("PROJECTILE_TYPES", "projectile/"),
    "missileExplodEffect.sprites": ("PROJECTILE_TYPES", None),
    "asteroidExplodEffect.sprites": ("ASTEROID_TYPES", None),
    "GfxParticuleSystem.particles": ("GFX_TYPE", None),
}
FIXED = {"spriteTool": 13, "toolTemplates": 6, "spaceSuit": 2, "recipeSpriteForStructure": 8, "menuHomeResourceIcon": 12,
         "concretionSprites": 6}


def main():
    faults = []
    passed = 0
    man = json.load(open(os.path.join(ROOT, "content", "art", "manifest.json")))
    images = man["images"]
    for name, e in images.items():
        p = os.path.join(ROOT, "content", e["path"])
        if not os.path.exists(p):
            faults.append("%s: missing file %s" % (name, e["path"]))
            continue
        fs = check_file(p)
        faults += fs
        passed += not fs
    en = enums()
    arrays = man["arrays"]
    for field, (enum, prefix) in BY_ENUM.items():
        items = arrays.get(field, {}).get("items")
        members = en.get(enum)
        if items is None or members is None:
            faults.append("array %s or enumeration %s missing" % (field, enum))
            continue
        ok = len(items) == len(members)
        if not ok:
            faults.append("array %s has %d entries, %s has %d members" % (field, len(items), enum, len(members)))
        if prefix:
            for i, m in enumerate(members[:len(items)]):
                if items[i] != prefix + m:
                    faults.append("array %s entry %d is %s, expected %s" % (field, i, items[i], prefix + m))
                    ok = False
        for it in items:
            if it not in images:
                faults.append("array %s names unknown picture %s" % (field, it))
                ok = False
        passed += ok
    for field, n in FIXED.items():
        items = arrays.get(field, {}).get("items", [])
        if len(items) != n:
            faults.append("array %s has %d entries, expected %d" % (field, len(items), n))
        else:
            passed += 1
    # slot resource icons: entry i is resource i + 1
    res = en["RESOURCE_TYPES"]
    sri = arrays["slotResourceIcons"]["items"]
    if sri != ["slot_resource/" + r for r in res[1:]]:
        faults.append("slotResourceIcons does not list resources 1 .. %d in order" % (len(res) - 1))
    else:
        passed += 1
    animals = arrays["AnimalsTemplate"]["items"]
    if len(animals) != len(en["GROUND_TYPE"]) + 1:
        faults.append("AnimalsTemplate needs one animal per ground and the alpha animal")
    else:
        passed += 1
    rec = arrays["naturalStructures"]["records"]
    for g in en["GROUND_TYPE"]:
        r = rec.get(g)
        if not r or len(r.get("bgSlotSprite", [])) != len(en["SLOT_NATURAL_STRUCTURE_TYPE"]) or \
                not all(r.get(k) for k in ("SlotSprite", "EmptySlotSprite", "treeSprite", "mountainSprite", "foodSprite")):
            faults.append("naturalStructures record of %s is incomplete" % g)
        else:
            passed += 1
    views = arrays["structureViews"]["records"]
    rows = json.load(open(os.path.join(ROOT, "content", "tables", "StructureSO.json")))
    for s in en["STRUCTURE_NAMES"]:
        if s not in views:
            faults.append("structureViews has no entry for %s" % s)
    for r in rows:
        nm = "structure/%s_%s" % (r["Name"], r["Level"])
        if nm not in images:
            faults.append("no picture %s for the structure table row" % nm)
        else:
            passed += 1
    cols = man["colors"]
    for field, enum in (("primaryResourceColor", "RESOURCE_TYPES"), ("secondaryResourceColor", "RESOURCE_TYPES"),
                        ("atmosphereColor", "PLANET_GRAPHICAL_PRESET")):
        v = cols.get(field, [])
        if len(v) != len(en[enum]) or not all(re.fullmatch(r"#[0-9a-f]{6}", c) for c in v):
            faults.append("colour table %s: %d entries for %d members, or a colour that is not #rrggbb" % (field, len(v), len(en[enum])))
        else:
            passed += 1
    for x in faults:
        print("FAULT", x)
    print("%d passed, %d failed" % (passed, len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
