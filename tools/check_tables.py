#!/usr/bin/env python3
"""Designer's aid: sanity checks of the authored content tables.

Reads content/tables/*.json and content/Data/*, checks that every name is a
member of the game's vocabulary, that prices never repeat a resource type,
that structure and research levels sit in consecutive rows, that the counts
the game relies on hold, and prints a short economy summary.

Usage: python3 tools/check_tables.py [--summary] [content-dir]
Exit status 1 when a check fails.
"""

import json
import math
import os
import sys

# --- Vocabulary (member names in value order) ------------------------------

RESOURCE_TYPES = [
    "WOOD", "STONE", "IRON", "GOLD", "DIAMOND", "RARE_GAS", "NETHERIUM", "OIL",
    "COAL", "SAND", "URANIUM", "STEEL", "PLASTIC", "COMPUTER", "PROB",
    "SCIENCE_UNIT", "MISSILE", "GLASS", "WATER", "FOOD", "TECH", "ICE", "PAPER",
    "BOOK", "CLAY", "CONCRETE", "ASCENSION", "FERTILIZER", "RUBY", "EMERALD",
    "EXPLOSIVE", "COPPER", "TREE_SEED",
]
RESOURCE_STATES = ["SOLID", "LIQUID", "ABSTRACT", "METAGAME", "ALL"]
STRUCTURE_NAMES = [
    "HOUSE", "BASIC_MINE", "BASIC_FARM", "BASIC_ENERGY", "NAT_FOREST",
    "NAT_WATER", "NAT_MOUNTAIN", "RECYCLE_CENTER", "HEAT_ENERGY", "LUNAR_HOUSE",
    "NAT_POOP", "SHIP", "NAT_WEAPONS", "WONDER_SAND", "NAT_FOOD",
    "HYDROPONIC_FARM", "PRESS", "FOUNDRY", "ASSEMBLAGE", "NUCLEAR_ENERGY",
    "SOLAR_ENERGY", "WIND_ENERGY", "MISSILE", "FOOD_CENTER", "JEWELERY_CENTER",
    "ART_CENTER", "WONDER_STONE", "RESEARCH_CENTER", "WELL",
    "NAT_ENERGIC_CRISTAL", "NAT_ANIMALS", "NAT_RUIN", "CANON", "LASER", "SHIELD",
    "NAT_CAPSULE", "NAT_MONOLITH", "NAT_FLYING_SAUCER", "NAT_CONTAINER",
    "NAT_RUIN_ARCHEO", "GREEN_HOUSE", "SCHOOL", "NAT_VOLCANO", "SIGN_BOARD",
    "ALCHEMY_ALTAR", "NAT_REDBALL_DISTRIB", "SYNTHESIS_REACTOR",
    "NAT_ANIMAL_ALPHA",
]
STRUCTURE_TYPES = ["HABITATION", "FOOD", "EXTRACTION", "TRANSFORMATION",
                   "ENERGY", "ASCENDANCE", "SCIENCE", "NATURE", "WONDER", "WAR"]
RECIPE_NAMES = [
    "REC_PAPER", "REC_SAND", "REC_EMERALD", "REC_RUBY", "REC_DIAMOND",
    "REC_COAL", "REC_WATER", "REC_GLASS", "REC_CONCRETE", "REC_STEEL",
    "REC_PLASTIC", "REC_BIOGAZ", "REC_BOOK", "REC_TECH", "REC_MISSILE",
    "REC_COMPUTER", "REC_PROBE", "REC_CULTURE_1", "REC_CULTURE_2",
    "REC_CULTURE_3", "REC_CULTURE_4", "REC_CULTURE_HYDRO_1",
    "REC_CULTURE_HYDRO_2", "REC_SCIENCE_1", "REC_SCIENCE_2", "REC_SCIENCE_3",
    "REC_SCIENCE_4", "REC_SCULPTURE_1", "REC_SCULPTURE_2", "REC_SCULPTURE_3",
    "REC_SCULPTURE_4", "REC_JEWEL_1", "REC_JEWEL_2", "REC_JEWEL_3",
    "REC_JEWEL_4", "REC_REDBALL_1", "REC_REDBALL_2", "REC_REDBALL_3",
    "REC_EXPLOSIVE", "REC_ALCHEMY_1", "REC_ALCHEMY_2", "REC_ALCHEMY_3",
    "REC_ALCHEMY_4", "REC_SYNTHESIS_1", "REC_SYNTHESIS_2",
]
CIV_TYPES = ["CRODODILE", "CHICKEN", "BEAR", "ELEPHANT", "FENNEC", "PIG",
             "MONKEY", "MOLE", "PANDA", "LION", "KOALA", "RHINO", "BEAVER",
             "OWL", "UNICORN", "PENGUIN"]
RESEARCH_TYPES = [
    "CONSTRUCTION", "RECYCLING", "EVOLUTION", "RATIONING", "EXPLORATION",
    "CULTURE", "FONDAMENTAL_RESEARCH", "TRANSANIMALI", "POPULATION",
    "WEAPON_RANGE", "RESISTANCE", "NEGOCIATION", "DIPLOMACY", "ENERGY",
    "GEOLOGY", "ASTRONOMY", "AGRICULTURE", "TRANSANIMALII", "GASTRONOMY",
    "JEWELERY", "SOLAR_ENERGY", "WIND_ENERGY", "HEAT_ENERGY", "ATOMIC_SCIENCE",
    "ECOLOGY", "SURVIVAL", "WEAPON_DAMAGE", "COMMERCE", "ASTEROID",
    "TERRAFORMATIONI", "TERRAFORMATIONII", "SPY", "SHIELD_CHARGE",
    "PLANETARY_FORGE", "SPACE_EXPLORATION", "MARTIAL_CULTURE",
]
GROUND_TYPE = ["FERTILE", "IRON", "SANDY", "DIAMOND", "NETHERIUM", "GOLD",
               "ICE", "ROCK", "SWAMP", "VOLCANIC", "JUNGLE", "SAVANNA",
               "ARTIFICIAL", "CLAYQUARRY"]
PLANET_MATRICE_TYPE = [
    "FROZEN", "VERYCOLD", "COLD", "TEMPERATE", "TROPICAL", "HOT", "BURNED",
    "VOLCANIC", "DIAMOND_C", "NETHERIUM_C", "GOLD_C", "IRON_C", "HOTH",
    "DAGOBAH", "TATOOINE", "PANDORA", "LIQUID", "ICEFIELD", "AFRIKAN",
    "DIAMOND_H", "NETHERIUM_H", "GOLD_H", "IRON_H", "HAWAIAN", "ARTIFICIAL",
]
PLANET_GRAPHICAL_PRESET = ["COLD_DEAD", "COLD", "TEMPERATE", "HOT", "HOT_DEAD"]
SCENARIO_NAME = [
    "TUTORIAL", "RAPID", "CLASSIC", "BUILDER", "CUSTOM", "MISSION_FREE",
    "MISSION_EXPLORER", "MISSION_PLANET_SCIENCE", "MISSION_RESEARCH",
    "MISSION_ALLY", "MISSION_WONDER", "MISSION_GOD", "MISSION_POPULATION",
    "MISSION_COLLECTION", "MISSION_SURVIVOR", "MISSION_DEATH_STAR",
    "MISSION_TOTAL_WAR", "MISSION_HUNT",
]
PACKID = ["ANY", "FREE", "SCIENCE", "ASCENSION", "PRODUCTION", "WAR", "GALACTIC"]
PLANET_TAGS = ["VERDUROUS", "MOUNTAINOUS", "NOURISHING", "AGRICULTURAL",
               "MINING", "TECHNOLOGIC", "SCIENTIFIC", "CAPITAL", "MILITARY",
               "TOURISTIC", "DEAD", "POLLUTED", "TOXIC", "MULTICULTURAL",
               "WINDY"]
# Tags the rules set themselves; a structure condition would remove them.
RULE_TAGS = {"DEAD", "POLLUTED", "TOXIC", "MULTICULTURAL", "WINDY"}
LOOT_TABLE_TYPES = ["ICE_ASTEROID", "MINERAL_ASTEROID", "METAL_ASTEROID"]
TASK_TYPES = ["COLONIZE_PLANET", "SHIPPING", "GIFT", "REACH_POPULATION",
              "STRUCTURE_BUILD", "WAR"]
FACTION_ACTIONS = [
    "ADD_MILITARY_PER_CYCLE", "ADD_MILITARY_GAP", "MISSILE", "NEVER_GIVE_UP",
    "LASER", "AGGRESSIVITY", "ADD_TECHNO_PER_CYCLE", "ADD_TECHNO_GAP",
    "REDUCE_FOOD", "ADD_POPULATION_PER_CYCLE", "RESISTENCE", "SHIELD",
    "CHANGE_RESOURCE_NEEDED", "INCREASE_SHIELD_MAX", "COLONIZE",
]
FACTION_ACTIONS_TYPES = ["MILITARY", "TECHNOLOGIC"]
DIFFICULTY = ["EASY", "MEDIUM", "HARD"]
SUN_TYPES = ["RED_DWARF", "YELLOW_DWARF", "GIANT_BLUE", "GIANT_RED"]
SUN_MODIFIER = {"RED_DWARF": -50, "YELLOW_DWARF": 0, "GIANT_BLUE": 50,
                "GIANT_RED": 25}

# Natural kinds the slots draw, in draw order, and whether they need an
# atmosphere (the slot's own list).
NATURAL_DRAW = [
    ("NAT_FOOD", True), ("NAT_FOREST", True), ("NAT_WATER", True),
    ("NAT_MOUNTAIN", False), ("NAT_FLYING_SAUCER", False),
    ("NAT_MONOLITH", False), ("NAT_CONTAINER", False), ("NAT_ANIMALS", True),
    ("NAT_POOP", True), ("NAT_WEAPONS", False), ("NAT_RUIN_ARCHEO", False),
    ("NAT_ENERGIC_CRISTAL", False), ("NAT_REDBALL_DISTRIB", False),
    ("NAT_VOLCANO", True),
]
NATURAL_NAMES = [n for n in STRUCTURE_NAMES if n.startswith("NAT_")]
ARTIFICIAL_NAMES = [n for n in STRUCTURE_NAMES if not n.startswith("NAT_")]

XP_FOR_LEVEL = [500 * 2 ** k for k in range(30)]
ASCENSION_LEVEL_MAX = 11
# Highest temperature planet creation can give: the nearest orbit is 0.3 AU
# (the start slider may go closer); 100000 K leaves a wide margin.
TEMPERATURE_MAX = 100000

# Columns of each table that are names of one enumeration.
ERRORS = []


def fail(where, message):
    ERRORS.append("%s: %s" % (where, message))


def load(content, name):
    path = os.path.join(content, "tables", name + ".json")
    try:
        with open(path, encoding="utf-8") as handle:
            rows = json.load(handle)
    except (OSError, ValueError) as error:
        fail(name, "cannot read %s: %s" % (path, error))
        return []
    if not isinstance(rows, list):
        fail(name, "the file must hold a JSON array of row objects")
        return []
    for index, row in enumerate(rows):
        if not isinstance(row, dict):
            fail("%s row %d" % (name, index), "not an object")
            continue
        for key, value in row.items():
            if not isinstance(value, str):
                fail("%s row %d" % (name, index),
                     "cell %s is not a text" % key)
    return [r for r in rows if isinstance(r, dict)]


# --- Cell syntax -------------------------------------------------------------

def as_int(where, text):
    try:
        return int(text.strip())
    except (ValueError, AttributeError):
        fail(where, "%r is not an integer" % (text,))
        return 0


def as_float(where, text):
    try:
        return float(text.strip())
    except (ValueError, AttributeError):
        fail(where, "%r is not a number" % (text,))
        return 0.0


def as_bool(where, text):
    if text not in ("True", "False"):
        fail(where, "%r should be True or False" % (text,))
    return text.lower() == "true"


def member(where, text, members, allow_none=False):
    if allow_none and text == "NONE":
        return text
    if text not in members:
        fail(where, "%r is not a member name" % (text,))
    return text


def resources(where, text, sep="+", distinct=True):
    """Resource list: quantity and member name per piece."""
    result = []
    for piece in [p for p in text.split(sep) if p.strip()]:
        words = piece.split()
        if len(words) < 2:
            fail(where, "resource piece %r needs a quantity and a name" % piece)
            continue
        quantity = as_int(where, words[0])
        if quantity <= 0:
            fail(where, "resource piece %r has no positive quantity" % piece)
        result.append((member(where, words[1], RESOURCE_TYPES), quantity))
    if distinct:
        seen = [t for t, _ in result]
        for t in set(seen):
            if seen.count(t) > 1:
                fail(where, "resource type %s is repeated" % t)
    return result


def thresholds(where, text):
    if text in ("NONE", "", " "):
        return []
    result = []
    for piece in text.split("+"):
        words = piece.split()
        if len(words) < 3:
            fail(where, "structure threshold %r needs number, name, level" % piece)
            continue
        result.append((as_int(where, words[0]),
                       member(where, words[1], STRUCTURE_NAMES),
                       as_int(where, words[2])))
    return result


def tags(where, text):
    if text in ("NONE", "", " "):
        return []
    return [member(where, t, PLANET_TAGS) for t in text.split("+")]


def grounds(where, text, sep="-"):
    return [member(where, g.strip(), GROUND_TYPE)
            for g in text.split(sep) if g.strip()]


def int_array(where, text, sep="-"):
    return [as_int(where, p) for p in text.split(sep)]


def require(where, row, columns):
    for column in columns:
        if column not in row:
            fail(where, "mandatory column %s is missing" % column)
            return False
    return True


# --- Tables ------------------------------------------------------------------

def check_resources(content):
    rows = load(content, "ResourceSO")
    score = {}
    state = {}
    if len(rows) != len(RESOURCE_TYPES):
        fail("ResourceSO", "%d rows, %d resource types" % (len(rows), len(RESOURCE_TYPES)))
    for index, row in enumerate(rows):
        where = "ResourceSO row %d" % index
        if not require(where, row, ["Name", "State"]):
            continue
        name = member(where, row["Name"], RESOURCE_TYPES)
        if index < len(RESOURCE_TYPES) and name != RESOURCE_TYPES[index]:
            fail(where, "%s stands where %s belongs (enumeration order)" % (name, RESOURCE_TYPES[index]))
        score[name] = as_int(where, row.get("ScoreValue", "0"))
        state[name] = member(where, row["State"], RESOURCE_STATES[:4])
    if state.get("FOOD") != "ABSTRACT":
        fail("ResourceSO", "FOOD is expected to be ABSTRACT (tasks treat it so)")
    for t in ("ASCENSION", "SCIENCE_UNIT"):
        if state.get(t) != "ABSTRACT":
            fail("ResourceSO", "%s should be ABSTRACT, or faction draws favour it" % t)
    return score, state


def check_structures(content, score):
    rows = load(content, "StructureSO")
    levels = {}
    table = {}
    previous = None
    total = {}
    for index, row in enumerate(rows):
        where = "StructureSO row %d" % index
        name = member(where, row.get("Name", "HOUSE"), ARTIFICIAL_NAMES)
        level = as_int(where, row.get("Level", "0"))
        where = "StructureSO %s_%d" % (name, level)
        if name != previous:
            if name in levels:
                fail(where, "rows of %s are not consecutive" % name)
            levels[name] = []
            total = {}
            previous = name
        expected = len(levels[name]) + 1
        if level != expected:
            fail(where, "level %d where level %d was expected" % (level, expected))
        levels[name].append(level)
        if name + "_" + str(level) in table:
            fail(where, "key repeated")
        member(where, row.get("MenuGroup", "HABITATION"), STRUCTURE_TYPES)
        if row.get("MenuGroup") == "NATURE":
            fail(where, "an artificial structure in the NATURE group")
        if "digType" in row:
            member(where, row["digType"], ["NONE", "SOLID", "LIQUID", "ALL"])
        for column in ("Unlock", "QtyProd", "CivCap", "EnergieProd", "Pollution",
                       "Attack", "Rengen", "Shield", "Worker", "Energie",
                       "DestructionPrice"):
            if column in row:
                as_int(where, row[column])
        for column in ("ProdTime", "AscBonus"):
            if column in row:
                as_float(where, row[column])
        for column in ("AtmoMandatory", "SafeOnVolcano"):
            if column in row:
                as_bool(where, row[column])
        if "SlotForbidden" in row:
            grounds(where, row["SlotForbidden"])
        unlock = as_int(where, row.get("Unlock", "0"))
        if not 1 <= unlock <= ASCENSION_LEVEL_MAX:
            fail(where, "unlock level %d outside 1..%d" % (unlock, ASCENSION_LEVEL_MAX))
        own = {}
        for column in row:
            if column in RESOURCE_TYPES:
                own[column] = as_int(where, row[column])
                total[column] = total.get(column, 0) + own[column]
        if not own and name != "SHIP":
            fail(where, "a level without a price")
        value = 0 if name == "SHIP" else sum(score.get(t, 0) * q // 10 for t, q in total.items())
        table[name + "_" + str(level)] = dict(row=row, price=dict(total),
                                              upgrade=own, score=value,
                                              unlock=unlock)
    for key in ("HOUSE_1", "SHIP_1", "LUNAR_HOUSE_1"):
        if key not in table:
            fail("StructureSO", "%s is missing" % key)
    for name in ARTIFICIAL_NAMES:
        if name not in levels:
            fail("StructureSO", "%s has no row" % name)
    groups = {r.get("MenuGroup", "HABITATION") for r in rows}
    for group in STRUCTURE_TYPES:
        if group != "NATURE" and group not in groups:
            fail("StructureSO", "no structure in category %s" % group)
    # Higher levels should not open before lower ones.
    for name, lvls in levels.items():
        unlocks = [table[name + "_" + str(l)]["unlock"] for l in lvls]
        if unlocks != sorted(unlocks):
            fail("StructureSO %s" % name, "unlock levels fall with the level")
    return table, levels


def check_naturals(content):
    rows = load(content, "NaturalStructureSO")
    seen = {}
    for index, row in enumerate(rows):
        where = "NaturalStructureSO row %d" % index
        if "Name" not in row:
            fail(where, "no Name")
            continue
        name = member(where, row["Name"], NATURAL_NAMES)
        where = "NaturalStructureSO %s" % name
        if name in seen:
            fail(where, "name repeated")
        as_bool(where, row.get("CanRegen", "False"))
        worker = as_int(where, row.get("Worker", "0"))
        lo = as_int(where, row.get("QteMin", "0"))
        hi = as_int(where, row.get("QteMax", "0"))
        as_float(where, row.get("ProdTime", "0"))
        as_int(where, row.get("DestructionPrice", "0"))
        if worker < 1:
            fail(where, "no worker can harvest it")
        if not 0 < lo < hi:
            fail(where, "QteMin %d must be below QteMax %d" % (lo, hi))
        if name == "NAT_MOUNTAIN" and not lo < int(hi * 0.25):
            fail(where, "QteMin must stay below a quarter of QteMax (iron share)")
        if name == "NAT_ANIMAL_ALPHA" and not lo < int(hi * 0.25):
            fail(where, "QteMin must stay below a quarter of QteMax (gold share)")
        if "Levels" in row:
            steps = int_array(where, row["Levels"])
            if steps != sorted(steps):
                fail(where, "level thresholds must rise")
        shares = [as_int(where, row.get(g, "0")) for g in GROUND_TYPE]
        seen[name] = shares
    for name in NATURAL_NAMES:
        if name not in seen:
            fail("NaturalStructureSO", "%s has no row" % name)
    for g_index, ground in enumerate(GROUND_TYPE):
        total = sum(seen.get(n, [0] * 14)[g_index] for n, _ in NATURAL_DRAW)
        if total > 1000:
            fail("NaturalStructureSO", "shares on %s add up to %d per mille" % (ground, total))
    return seen


def check_recipes(content, structures, levels):
    rows = load(content, "RecipesSO")
    names = []
    by_structure = {}
    for index, row in enumerate(rows):
        where = "RecipesSO row %d" % index
        if not require(where, row, ["Name", "StructureName", "OutResources"]):
            continue
        name = member(where, row["Name"], RECIPE_NAMES)
        where = "RecipesSO %s" % name
        names.append(name)
        structure = member(where, row["StructureName"], ARTIFICIAL_NAMES)
        resources(where + " in", row.get("InResources", ""))
        out = resources(where + " out", row["OutResources"])
        if not out:
            fail(where, "a recipe needs an output")
        unlock = as_int(where, row.get("UnlockLevel", "1"))
        if "isDefault" in row:
            as_bool(where, row["isDefault"])
        top = max(levels.get(structure, [0]) or [0])
        if unlock > top:
            fail(where, "unlocks at level %d, %s only has %d" % (unlock, structure, top))
        by_structure.setdefault(structure, []).append(name)
    for name in RECIPE_NAMES:
        if names.count(name) != 1:
            fail("RecipesSO", "%s appears %d times" % (name, names.count(name)))
    if len(rows) != len(RECIPE_NAMES):
        fail("RecipesSO", "%d rows, %d recipes" % (len(rows), len(RECIPE_NAMES)))
    return by_structure


def check_species(content):
    rows = load(content, "AnimalsSO")
    seen = []
    for index, row in enumerate(rows):
        where = "AnimalsSO row %d" % index
        if not require(where, row, ["Name", "FavResources", "LoadoutResources",
                                    "GroundTypePref", "Research_1", "Research_2"]):
            continue
        name = member(where, row["Name"], CIV_TYPES)
        where = "AnimalsSO %s" % name
        seen.append(name)
        if not resources(where + " FavResources", row["FavResources"]):
            fail(where, "needs a preferred resource")
        resources(where + " LoadoutResources", row["LoadoutResources"])
        member(where, row["GroundTypePref"], GROUND_TYPE)
        member(where, row["Research_1"], RESEARCH_TYPES)
        member(where, row["Research_2"], RESEARCH_TYPES)
        if row["Research_1"] == row["Research_2"]:
            fail(where, "both researches are the same")
        for column in ("Food", "SurvivalBase", "Hostility", "Susceptibility",
                       "Techno", "Military", "Contact", "AscensionSpeed",
                       "DisplayId"):
            as_int(where, row.get(column, "0"))
        for column in ("BonusTimeProd", "CriticalProd"):
            as_float(where, row.get(column, "0"))
        if not 0 < as_int(where, row.get("SurvivalBase", "0")) <= 100:
            fail(where, "survival base outside 1..100")
        if not 0 <= as_int(where, row.get("Contact", "0")) <= 5:
            fail(where, "contact is counted in fifths (0..5)")
    if sorted(seen) != sorted(CIV_TYPES):
        fail("AnimalsSO", "one row per species is needed, found %s" % seen)
    ids = sorted(as_int("AnimalsSO", r.get("DisplayId", "0")) for r in rows)
    if ids != list(range(len(CIV_TYPES))):
        fail("AnimalsSO", "display ids should be 0..15, each once")
    return {r["Name"]: r for r in rows if "Name" in r}


def check_research(content, structures):
    rows = load(content, "ResearchSO")
    seen = {}
    previous = None
    for index, row in enumerate(rows):
        where = "ResearchSO row %d" % index
        if not require(where, row, ["Name"]):
            continue
        name = member(where, row["Name"], RESEARCH_TYPES)
        if name != previous and name in seen:
            fail(where, "levels of %s are not consecutive" % name)
        previous = name
        seen.setdefault(name, []).append(row)
        unlock = as_int(where, row.get("Unlock", "0"))
        if not 2 <= unlock <= ASCENSION_LEVEL_MAX:
            fail(where, "unlock %d is never offered (2..11)" % unlock)
        as_float(where, row.get("ParamOne", "0"))
        if "UnlockStructure" in row:
            target = member(where, row["UnlockStructure"], ARTIFICIAL_NAMES, allow_none=True)
            if target != "NONE" and not any(k.startswith(target + "_") for k in structures):
                fail(where, "unlocks %s, which has no row" % target)
    for name in RESEARCH_TYPES:
        if name not in seen:
            fail("ResearchSO", "%s has no row" % name)
        elif len(seen[name]) > 1:
            fail("ResearchSO", "%s has several levels, but a purchase only ever sets level 1" % name)
    # Every row must find a place in a game's research order (four per level).
    unlocks = sorted(as_int("ResearchSO", r.get("Unlock", "0")) for r in rows)
    placed = 0
    for level in range(2, ASCENSION_LEVEL_MAX + 1):
        candidates = sum(1 for u in unlocks if u <= level) - placed
        placed += min(4, candidates)
    if placed < len(rows):
        fail("ResearchSO", "%d rows never reach the research order" % (len(rows) - placed))
    return seen


def check_scenarios(content, structures, species):
    rows = load(content, "ScenarioSO")
    seen = []
    packs = {}
    matrices = {}
    for row in load(content, "PlanetMatriceSO"):
        matrices[row.get("MiniPlanetGraph")] = row
    for index, row in enumerate(rows):
        where = "ScenarioSO row %d" % index
        if not require(where, row, ["Name", "Structure", "Pack", "Type",
                                    "Loadout", "Difficulty"]):
            continue
        name = member(where, row["Name"], SCENARIO_NAME)
        where = "ScenarioSO %s" % name
        seen.append(name)
        mode = row["Type"] == "MODE"
        if mode != (SCENARIO_NAME.index(name) <= 4):
            fail(where, "Type %r does not match the scenario's kind" % row["Type"])
        pack = member(where, row["Pack"], PACKID)
        packs.setdefault(pack, []).append(name)
        member(where, row["Difficulty"], DIFFICULTY)
        resources(where + " Loadout", row["Loadout"])
        goal = resources(where + " Resource", row.get("Resource", ""))
        struct = thresholds(where + " Structure", row["Structure"])
        for number, sname, level in struct:
            if sname + "_" + str(level) not in structures:
                fail(where, "asks for %s level %d, which has no row" % (sname, level))
        goal_tags = tags(where + " Tag", row.get("Tag", "NONE"))
        for t in goal_tags:
            if t in ("POLLUTED", "TOXIC"):
                fail(where, "a victory on a bad tag")
        ints = {c: as_int(where, row.get(c, "0")) for c in
                ("Domination", "Score", "Population", "Colonizer",
                 "Pinatosaure", "Ally", "NBResearch", "RankTurnBase", "Cycle",
                 "NbPlanets", "NbIA", "CivilisationLevel")}
        destructor = as_bool(where, row.get("Destructor", "False"))
        if "PlayerFaction" in row:
            member(where, row["PlayerFaction"], CIV_TYPES, allow_none=True)
        first = row.get("PlanetMatriceData", "NONE")
        member(where, first, PLANET_MATRICE_TYPE, allow_none=True)
        sun = member(where, row.get("SunType", ""), SUN_TYPES)
        distance = as_float(where, row.get("PlanetSunDistance", "0"))
        as_float(where, row.get("PlanetsDistanceBase", "0"))
        has_goal = (destructor or goal or struct or goal_tags or
                    any(ints[c] > 0 for c in ("Domination", "Score", "Population",
                                              "Colonizer", "Pinatosaure", "Ally",
                                              "NBResearch")))
        if not has_goal and name != "CUSTOM":
            fail(where, "no victory condition")
        if not 1 <= ints["NbPlanets"] <= 40:
            fail(where, "planet count outside 1..40")
        if ints["NbIA"] > ints["NbPlanets"] - 1:
            fail(where, "more factions than planets to live on")
        if destructor and ints["NbIA"] < 1:
            fail(where, "a destructor victory with no faction")
        if ints["Ally"] > ints["NbIA"]:
            fail(where, "more allies asked than factions")
        if ints["Colonizer"] > ints["NbPlanets"]:
            fail(where, "more colonies asked than planets")
        if not 1 <= ints["CivilisationLevel"] <= ASCENSION_LEVEL_MAX:
            fail(where, "start level outside 1..11")
        if ints["Domination"] > ASCENSION_LEVEL_MAX:
            fail(where, "domination beyond level 11")
        if ints["NBResearch"] > 21:
            fail(where, "the 22nd research costs more than the stock can hold")
        if not mode and ints["Cycle"] <= 0:
            fail(where, "a mission without a day budget")
        if ints["RankTurnBase"] <= 0:
            fail(where, "no rank base")
        for number, sname, level in struct:
            key = sname + "_" + str(level)
            if key in structures and structures[key]["unlock"] > max(ints["CivilisationLevel"], ASCENSION_LEVEL_MAX):
                fail(where, "%s can never be built" % key)
        if first != "NONE" and first in matrices:
            m = matrices[first]
            if m.get("athmosphere") != "True":
                fail(where, "the first planet type %s has no atmosphere" % first)
            if m.get("FirstPlanetForbidden") == "True":
                fail(where, "the first planet type %s is forbidden as a first planet" % first)
        temperature = max(0, int(288 / distance + 0.1 + SUN_MODIFIER.get(sun, 0))) if distance > 0 else None
        if temperature is None:
            fail(where, "no start distance")
        elif first != "NONE" and first in matrices and name != "CUSTOM":
            m = matrices[first]
            lo = as_int(where, m.get("minTemperature", "0"))
            hi = as_int(where, m.get("maxTemperature", "0"))
            if not lo <= temperature <= hi:
                fail(where, "the first planet lies at %d K, outside the %s band %d..%d"
                     % (temperature, first, lo, hi))
    for name in SCENARIO_NAME:
        if seen.count(name) != 1:
            fail("ScenarioSO", "%s appears %d times" % (name, seen.count(name)))
    for pack in ("SCIENCE", "ASCENSION", "PRODUCTION", "WAR"):
        if len(packs.get(pack, [])) != 3:
            fail("ScenarioSO", "pack %s should hold 3 missions (its achievement counts 3)" % pack)
    return rows


def check_custom_loadouts(content):
    rows = load(content, "ScenarioSO_customLoadout")
    if not rows:
        fail("ScenarioSO_customLoadout", "no loadout")
    names = []
    for index, row in enumerate(rows):
        where = "ScenarioSO_customLoadout row %d" % index
        if not require(where, row, ["name", "listOfResources"]):
            continue
        names.append(row["name"])
        if not resources(where, row["listOfResources"]):
            fail(where, "an empty loadout")
    if len(set(names)) != len(names):
        fail("ScenarioSO_customLoadout", "loadout names repeat")
    return names


def check_planets(content, naturals):
    rows = load(content, "PlanetMatriceSO")
    graphs = []
    bands_all = []
    bands_first = []
    for index, row in enumerate(rows):
        where = "PlanetMatriceSO row %d" % index
        if not require(where, row, ["Name", "GraphicalPreset", "MiniPlanetGraph",
                                    "RES1", "RES2", "RES3", "RES4"]):
            continue
        graph = member(where, row["MiniPlanetGraph"], PLANET_MATRICE_TYPE)
        where = "PlanetMatriceSO %s" % graph
        graphs.append(graph)
        member(where, row["GraphicalPreset"], PLANET_GRAPHICAL_PRESET)
        for column in ("RES1", "RES2", "RES3", "RES4"):
            member(where, row[column], RESOURCE_TYPES)
        weight = as_int(where, row.get("Weight", "0"))
        as_int(where, row.get("Wind", "0"))
        atmosphere = as_bool(where, row.get("athmosphere", "False"))
        lo = as_int(where, row.get("minTemperature", "0"))
        hi = as_int(where, row.get("maxTemperature", "0"))
        for column in ("GrowBonus", "TechnoBonus", "MilitaryBonus"):
            as_float(where, row.get(column, "0"))
        forbidden = as_bool(where, row.get("FirstPlanetForbidden", "False"))
        weights = [as_int(where, row.get(g, "0")) for g in GROUND_TYPE]
        if sum(weights) <= 0:
            fail(where, "no ground weight")
        if graph == "ARTIFICIAL":
            continue
        if weight > 0:
            bands_all.append((lo, hi))
            if not forbidden:
                bands_first.append((lo, hi))
                if not atmosphere:
                    fail(where, "a first planet without atmosphere keeps no ship slot")
                # Expected forests on the planet: slot share of each ground
                # times the forest share of that ground.
                forests = sum(24 * w / sum(weights) * naturals.get("NAT_FOREST", [0] * 14)[g] / 1000
                              for g, w in enumerate(weights))
                if forests < 1.0:
                    fail(where, "a first planet expects %.1f forests; the ship needs one" % forests)
    for name in PLANET_MATRICE_TYPE:
        if graphs.count(name) != 1:
            fail("PlanetMatriceSO", "%s appears %d times" % (name, graphs.count(name)))

    def covered(bands):
        reach = -1
        for lo, hi in sorted(bands):
            if lo > reach + 1:
                return reach + 1
            reach = max(reach, hi)
        return None if reach >= TEMPERATURE_MAX else reach + 1

    gap = covered(bands_all)
    if gap is not None:
        fail("PlanetMatriceSO", "no planet type covers %d K" % gap)
    gap = covered(bands_first)
    if gap is not None:
        fail("PlanetMatriceSO", "no first-planet type covers %d K" % gap)
    return rows


def check_biomes(content):
    rows = load(content, "BiomeSO")
    seen = []
    for index, row in enumerate(rows):
        where = "BiomeSO row %d" % index
        if not require(where, row, ["groundType", "prefResources", "qtyResources",
                                    "color", "regenValue"]):
            continue
        ground = member(where, row["groundType"], GROUND_TYPE)
        where = "BiomeSO %s" % ground
        seen.append(ground)
        kinds = [member(where, t.strip(), RESOURCE_TYPES) for t in row["prefResources"].split("-")]
        quantities = int_array(where, row["qtyResources"])
        if len(kinds) != len(quantities):
            fail(where, "resource and quantity arrays differ in length")
        if len(set(kinds)) != len(kinds):
            fail(where, "a resource type repeats")
        colour = row["color"]
        if not (len(colour) == 7 and colour[0] == "#" and all(c in "0123456789abcdefABCDEF" for c in colour[1:])):
            fail(where, "colour %r is not #RRGGBB" % colour)
        as_int(where, row["regenValue"])
    if sorted(seen) != sorted(GROUND_TYPE):
        fail("BiomeSO", "one row per ground type is needed")


def check_tags(content, structures):
    rows = load(content, "TagsSO")
    seen = []
    for index, row in enumerate(rows):
        where = "TagsSO row %d" % index
        if not require(where, row, ["Name", "StructureCondition"]):
            continue
        name = member(where, row["Name"], PLANET_TAGS)
        where = "TagsSO %s" % name
        seen.append(name)
        condition = thresholds(where, row["StructureCondition"])
        if name in RULE_TAGS and condition:
            fail(where, "a rule tag with a structure condition would be removed by it")
        if name not in RULE_TAGS and not condition:
            fail(where, "no structure condition: the tag can never be earned")
        for number, sname, level in condition:
            if not sname.startswith("NAT_") and sname + "_" + str(level) not in structures:
                fail(where, "asks for %s level %d, which has no row" % (sname, level))
        if condition and all(s.startswith("NAT_") for _, s, _ in condition):
            fail(where, "natural features alone would tag planets at creation")
        as_int(where, row.get("ScoreBonus", "0"))
    if sorted(seen) != sorted(PLANET_TAGS):
        fail("TagsSO", "one row per tag is needed")


def check_loot(content):
    rows = load(content, "LootTableSO")
    order = []
    if rows and "Name" not in rows[0]:
        fail("LootTableSO", "the first row must open a table (Name)")
    for index, row in enumerate(rows):
        where = "LootTableSO row %d" % index
        if "Name" in row:
            order.append(member(where, row["Name"], LOOT_TABLE_TYPES))
        if not require(where, row, ["Resource"]):
            continue
        member(where, row["Resource"], RESOURCE_TYPES)
        lo = as_int(where, row.get("Min", "0"))
        hi = as_int(where, row.get("Max", "0"))
        proba = as_float(where, row.get("Proba", "0"))
        if not 0 <= lo <= hi:
            fail(where, "min above max")
        if not 0 <= proba <= 100:
            fail(where, "probability outside 0..100")
    if order != LOOT_TABLE_TYPES:
        fail("LootTableSO", "tables must come in the order %s, found %s" % (LOOT_TABLE_TYPES, order))


def check_tasks(content):
    rows = load(content, "TaskAdminsSO")
    kinds = set()
    texts = []
    for index, row in enumerate(rows):
        where = "TaskAdminsSO row %d" % index
        if not require(where, row, ["Type", "TaskResources", "RewardResources",
                                    "Text", "Structure"]):
            continue
        kinds.add(member(where, row["Type"], TASK_TYPES))
        resources(where + " TaskResources", row["TaskResources"], sep="-")
        if not resources(where + " RewardResources", row["RewardResources"], sep="-"):
            fail(where, "a task without reward")
        member(where, row["Structure"], STRUCTURE_NAMES, allow_none=True)
        for column in ("CoefMax", "Lock", "BonusTime"):
            as_int(where, row.get(column, "0"))
        for column in ("LootType", "Time"):
            as_bool(where, row.get(column, "False"))
        texts.append(row["Text"])
    for kind in TASK_TYPES:
        if kind not in kinds:
            fail("TaskAdminsSO", "no task row of kind %s" % kind)
    return texts


def check_faction_actions(content):
    rows = load(content, "FactionActionSO")
    if [r.get("name") for r in rows] != FACTION_ACTIONS:
        fail("FactionActionSO", "one row per action, in enumeration order")
    for index, row in enumerate(rows):
        where = "FactionActionSO row %d" % index
        if not require(where, row, ["name", "action_type", "cost", "nonConsummable"]):
            continue
        member(where, row["action_type"], FACTION_ACTIONS_TYPES)
        cost = as_int(where, row["cost"])
        if not 0 <= cost <= 32767:
            fail(where, "cost outside the 16-bit range")
        as_bool(where, row["nonConsummable"])
    return {r.get("name"): r for r in rows}


CONSTANT_FIELDS = {
    "TRAVEL_COST_BASE": int, "TRAVEL_COST_PER_CIV": int,
    "CONSTRUCTION_TIME_PER_LEVEL": int, "PLANET_DEFAULT_TIME_PERIOD": int,
    "PLANET_ROTATION_SPEED": float, "REGEN_PER_LEVEL": int,
    "FOOD_EATEN_PER_PERIOD_PER_CIV": int, "CIV_ASCENTION_PRICE": int,
    "PLANET_RANGE": float, "PLANET_RANGE_REAL_BASE": float,
    "PLANET_CREATION_PRC_TELLURIC": int, "PLANET_CREATION_PRC_METALIC": int,
    "PLANET_CREATION_PRC_SANDY": int, "PLANET_CREATION_PRC_DIAMOND": int,
    "PLANET_CREATION_PRC_NETHERIUM": int, "PLANET_CREATION_PRC_CYCLE_WATER": int,
    "PLANET_CREATION_PRC_CYCLE_IRON": int, "PLANET_CREATION_PRC_CYCLE_GOLD": int,
    "PLANET_CREATION_PRC_CYCLE_NONE": int, "PLANET_CREATION_PRC_VOLCANIC": int,
    "PLANET_CREATION_PRFCT_TEMP": int, "PLANET_CREATION_MIN_TEMP": int,
    "PLANET_CREATION_MAX_TEMP": int, "PLANET_CREATION_ECART_TYPE": float,
    "PLANET_CREATION_PRC_NTRL_STRUCT": int, "PLANET_CREATION_PRC_FOREST": int,
    "PLANET_CREATION_PRC_FOOD": int, "PLANET_CREATION_PRC_WATER": int,
    "PLANET_CREATION_PRC_MOUNTAIN": int, "PLANET_CREATION_PRC_CONCRETION": int,
    "DEFAULT_MESSAGE_DURATION": float,
}


def check_constants(content):
    rows = load(content, "ConstantsSO")
    values = {}
    for index, row in enumerate(rows):
        where = "ConstantsSO row %d" % index
        if not require(where, row, ["Name", "Value"]):
            continue
        name = row["Name"]
        if name not in CONSTANT_FIELDS:
            fail(where, "%s is no tuning field" % name)
            continue
        if name in values:
            fail(where, "%s given twice" % name)
        if CONSTANT_FIELDS[name] is int:
            values[name] = as_int(where, row["Value"])
        else:
            values[name] = as_float(where, row["Value"])
    for name in CONSTANT_FIELDS:
        if name not in values:
            fail("ConstantsSO", "%s has no row" % name)
    if values.get("PLANET_DEFAULT_TIME_PERIOD") != 20:
        fail("ConstantsSO", "the day lasts 20 s once the mission screen has shown a mission")
    if values.get("CONSTRUCTION_TIME_PER_LEVEL", 0) <= 0:
        fail("ConstantsSO", "construction needs hits")
    return values


def check_repartition(content):
    path = os.path.join(content, "Data", "ResourceRepartitionData.txt")
    try:
        with open(path, encoding="utf-8") as handle:
            text = handle.read()
    except OSError as error:
        fail("ResourceRepartitionData", str(error))
        return {}
    rows = {}
    for number, line in enumerate(text.split("\n"), 1):
        fields = line.rstrip("\r").split("\t")
        if not fields[0]:
            continue
        where = "ResourceRepartitionData line %d" % number
        name = fields[0]
        if name != "NONE":
            member(where, name, NATURAL_NAMES)
        if name in rows:
            fail(where, "%s given twice" % name)
        if len(fields) < 34:
            fail(where, "%d fields, 34 needed" % len(fields))
            continue
        weights = [as_int(where, f) if f.strip() else 0 for f in fields[1:34]]
        for t, w in zip(RESOURCE_TYPES, weights):
            if w < 0:
                fail(where, "negative weight for %s" % t)
            if w and t in ("FOOD", "SCIENCE_UNIT", "ASCENSION"):
                fail(where, "%s cannot be dug from a slot" % t)
        rows[name] = weights
    if "NONE" not in rows:
        fail("ResourceRepartitionData", "the NONE row (slots without feature) is missing")
    for name, _ in NATURAL_DRAW:
        if name not in rows:
            fail("ResourceRepartitionData", "%s has no row" % name)
    return rows


def check_legacy_texts(content):
    path = os.path.join(content, "Data", "Cindermoth2DBTexts.txt")
    try:
        with open(path, encoding="utf-8") as handle:
            lines = handle.read().split("\n")
    except OSError as error:
        fail("Cindermoth2DBTexts", str(error))
        return
    if len(lines[0].split("\t")) != 4:
        fail("Cindermoth2DBTexts", "the header needs four columns")
    keys = []
    for number, line in enumerate(lines[1:], 2):
        if not line:
            continue
        fields = line.rstrip("\r").split("\t")
        if len(fields) != 4 or not all(fields):
            fail("Cindermoth2DBTexts line %d" % number, "key and three texts needed")
        if "[]" not in fields[0] and fields[0] in keys:
            fail("Cindermoth2DBTexts line %d" % number, "key %s repeated" % fields[0])
        keys.append(fields[0])


# --- Summary -------------------------------------------------------------------

def summary(structures, score, constants, species, research):
    print("Structure levels (score value, cumulated price):")
    for key, info in structures.items():
        price = "+".join("%d %s" % (q, t) for t, q in info["price"].items())
        print("  %-22s unlock %2d  score %5d  %s" % (key, info["unlock"], info["score"], price))
    print("Ascension to reach level 11 from 1: %d" % sum(XP_FOR_LEVEL[:10]))
    print("Science units for the first 8 researches: %d" % sum(XP_FOR_LEVEL[:8]))
    print("Day: %d ticks; construction visit every 41 ticks; %d hits a level" %
          (constants.get("PLANET_DEFAULT_TIME_PERIOD", 0) * 10,
           constants.get("CONSTRUCTION_TIME_PER_LEVEL", 0)))
    print("Highest score value: %d" % max(score.values() or [0]))


def main(argv):
    show = "--summary" in argv
    args = [a for a in argv[1:] if not a.startswith("--")]
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    content = args[0] if args else os.path.join(root, "content")
    score, _state = check_resources(content)
    structures, levels = check_structures(content, score)
    naturals = check_naturals(content)
    check_recipes(content, structures, levels)
    species = check_species(content)
    research = check_research(content, structures)
    check_planets(content, naturals)
    check_scenarios(content, structures, species)
    check_custom_loadouts(content)
    check_biomes(content)
    check_tags(content, structures)
    check_loot(content)
    check_tasks(content)
    check_faction_actions(content)
    constants = check_constants(content)
    check_repartition(content)
    check_legacy_texts(content)
    if show:
        summary(structures, score, constants, species, research)
    for line in ERRORS:
        print("ERROR " + line)
    print("%d problem(s)" % len(ERRORS))
    return 1 if ERRORS else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
