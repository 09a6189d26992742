"""Colours shared by the art: resource colours, ground colours (from the biome table), atmosphere colours."""
import json
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

RESOURCES = ["WOOD", "STONE", "IRON", "GOLD", "DIAMOND", "RARE_GAS", "NETHERIUM", "OIL", "COAL", "SAND", "URANIUM",
             "STEEL", "PLASTIC", "COMPUTER", "PROB", "SCIENCE_UNIT", "MISSILE", "GLASS", "WATER", "FOOD", "TECH",
             "ICE", "PAPER", "BOOK", "CLAY", "CONCRETE", "ASCENSION", "FERTILIZER", "RUBY", "EMERALD", "EXPLOSIVE",
             "COPPER", "TREE_SEED"]

# (primary, secondary) colour of every resource, in RESOURCE_TYPES order.
RESOURCE_COLORS = {
    "WOOD": ("#b57a45", "#7fbf4d"), "STONE": ("#a8a39b", "#d9d4cb"), "IRON": ("#9b6a55", "#c9c3bd"),
    "GOLD": ("#f2c230", "#fff0a8"), "DIAMOND": ("#8fe3f4", "#ffffff"), "RARE_GAS": ("#c58cf0", "#f0d8ff"),
    "NETHERIUM": ("#8a4fd1", "#3ef0c8"), "OIL": ("#3d3346", "#d39a2c"), "COAL": ("#4a4550", "#8c8594"),
    "SAND": ("#ecd28c", "#fff3cf"), "URANIUM": ("#8ee04a", "#efffb8"), "STEEL": ("#8fa3b8", "#e3ecf5"),
    "PLASTIC": ("#ff8fb8", "#ffe0ec"), "COMPUTER": ("#4aa3df", "#c8ecff"), "PROB": ("#e0e6ef", "#ff8a3d"),
    "SCIENCE_UNIT": ("#49c6e5", "#d2f6ff"), "MISSILE": ("#e45a4f", "#f0f0f0"), "GLASS": ("#bfe9ef", "#ffffff"),
    "WATER": ("#4fa8e8", "#cdeeff"), "FOOD": ("#f07a3e", "#8ed05a"), "TECH": ("#57c7a8", "#e9fff7"),
    "ICE": ("#c9efff", "#ffffff"), "PAPER": ("#f7f0de", "#c9b892"), "BOOK": ("#c8503f", "#f5e6c3"),
    "CLAY": ("#c7734a", "#eab08a"), "CONCRETE": ("#b3aea6", "#8a857e"), "ASCENSION": ("#ffd24a", "#fff6c4"),
    "FERTILIZER": ("#7a5a32", "#9fd35a"), "RUBY": ("#e0334f", "#ffc2cc"), "EMERALD": ("#2fc27a", "#c2ffe0"),
    "EXPLOSIVE": ("#e8552f", "#ffd24a"), "COPPER": ("#d9814a", "#ffd1ad"), "TREE_SEED": ("#9c6b3a", "#8ed05a"),
}

GROUNDS = ["FERTILE", "IRON", "SANDY", "DIAMOND", "NETHERIUM", "GOLD", "ICE", "ROCK", "SWAMP", "VOLCANIC", "JUNGLE",
           "SAVANNA", "ARTIFICIAL", "CLAYQUARRY"]

PRESETS = ["COLD_DEAD", "COLD", "TEMPERATE", "HOT", "HOT_DEAD"]

# Halo colour of each planet look (PLANET_GRAPHICAL_PRESET order); also the camera's background tint.
ATMOSPHERE = {"COLD_DEAD": "#8fa6c9", "COLD": "#9fdcff", "TEMPERATE": "#7fd1ff", "HOT": "#ffc27a",
              "HOT_DEAD": "#ff8a5c"}


def ground_colors():
    """Ground colour of every GROUND_TYPE, read from the biome table so that art and data agree."""
    path = os.path.join(ROOT, "content", "tables", "BiomeSO.json")
    out = {}
    for row in json.load(open(path)):
        out[row["groundType"]] = row["color"]
    return out


def color_tables():
    return {
        "primaryResourceColor": [RESOURCE_COLORS[r][0] for r in RESOURCES],
        "secondaryResourceColor": [RESOURCE_COLORS[r][1] for r in RESOURCES],
        "atmosphereColor": [ATMOSPHERE[p] for p in PRESETS],
        "index": {"primaryResourceColor": "RESOURCE_TYPES", "secondaryResourceColor": "RESOURCE_TYPES",
                  "atmosphereColor": "PLANET_GRAPHICAL_PRESET"},
    }
