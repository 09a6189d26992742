/*
 * Checks a content folder from two sides: through the game's own readers, whose log lines become
 * findings, and by reading the JSON again as raw rows. ContentCheck::run loads a
 * ContentTableManager, gives the raw rows to checkRawTable and the built tables to TableRules,
 * then hands texts, art and audio to their own functions. They append to one shared list of
 * findings and go on after a problem. Loading has to come first: its error lines decide which
 * table rules are skipped, and the text check takes some of its required keys from the loaded
 * tables.
 */
#include "app/ContentCheck.h"

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/HeadlessBackend.h"
#include "engine/platform/Files.h"
#include "foundation/Constants.h"
#include "foundation/SoundManager.h"
#include "foundation/TemplateSO.h"
#include "foundation/content/AnimalsSO.h"
#include "foundation/content/BiomeSO.h"
#include "foundation/content/ConstantsSO.h"
#include "foundation/content/ContentTableManager.h"
#include "foundation/content/FactionActionSO.h"
#include "foundation/content/LanguageManager.h"
#include "foundation/content/LocalisationDatabase.h"
#include "foundation/content/LootTableSO.h"
#include "foundation/content/NaturalStructureSO.h"
#include "foundation/content/PlanetMatriceSO.h"
#include "foundation/content/RecipesSO.h"
#include "foundation/content/ResearchSO.h"
#include "foundation/content/ResourceSO.h"
#include "foundation/content/ResourcesRepartitionDataBase.h"
#include "foundation/content/ScenarioSO.h"
#include "foundation/content/StructureSO.h"
#include "foundation/content/TagsSO.h"
#include "foundation/content/TaskAdminsSO.h"
#include "foundation/content/TextDataSO.h"
#include "world/EventFeed.h"
#include "world/Faction.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string_view>
#include <system_error>

namespace {

using Findings = std::vector<ContentFinding>;
using C = Constants;
namespace fs = std::filesystem;

// Planet creation never places a planet hotter than this (the nearest orbits with the hottest sun stay far
// below it); every temperature from 0 K up to it needs a planet type.
constexpr int32_t kHottestPlanet = 100000;

// Fixed text keys the code asks for, beside the families built from enumerations and table rows.
constexpr std::string_view kFixedTextKeys[] = {
    "ASCENTION_AVERAGE", "ASTEROID", "BUILD_MORE_HOUSES", "CHALLENGE_COMPLETED", "CHALLENGE_LOST",
    "COMMERCE_MARKET_DESCRIPTION", "DAY", "EMPTY_SLOT", "ENCYCLOPEDIA_UNKNOWN", "ENCYCLOPEDIA_UNKNOWN_DESC",
    "FOOD_AVERAGE", "GAME_FINISH", "GENERATE", "GIFT_TO_FACTION_DESCRIPTION", "NO_MORE_CIV_TYPE",
    "QUEST_DESCRIPTION", "START_LOADOUT", "TRANSFORM", "VERSION_INFO", "VICTORY_FAILED", "VICTORY_TEXT_TUTO",
    "add_a_civ_to_build", "astronomical_unit", "celsius_short", "choose_destination", "colonized",
    "cost_next_research", "cost_per_civ", "currently_possessed", "destination", "destruct_message_no_research",
    "distance", "encyclopedia", "energy_cost", "faction_attack", "faction_bad", "faction_killed",
    "fahrenheit_short", "free", "game_over", "kelvin_short", "land_ship", "launch_cancel", "launch_in", "level",
    "lvl", "more_info", "no_more_resources_in_slot_liquid", "no_more_resources_in_slot_solid",
    "no_resource_needed", "no_war_structure", "not_enough_power", "not_enough_resource",
    "not_enough_resource_for_recipe", "not_enough_resource_to_attack", "options", "pilot_needed",
    "planet_has_been_colonised", "planet_is_dead", "pollution_produce", "production", "recipe", "research",
    "resource_history", "room", "scan_slot", "score", "select_faction_for_attack", "slotTypeNotCompatible",
    "slot_invisible", "task_faction_commerce", "task_faction_description", "task_faction_ok",
    "task_faction_prepare", "task_need_material", "thanks", "thanks_0", "unknown", "wind_unit", "yes_sir",
    // Asked for by the panels and the faction dialog.
    "faction_abandon", "thanks_1", "thanks_2", "thanks_3"};

// ---------------------------------------------------------------------------------------------------------------
// Enumerations by name.

// The members that stand for something (the NONE = -1 kind left out), in declaration order.
template <class E>
std::vector<std::pair<std::string, int32_t>> realMembers() {
    std::vector<std::pair<std::string, int32_t>> out;
    // The int32_t value travels with the name because some text keys are built from it. E may also
    // lie outside Constants, as SoundManager::SOUND_ID does.
    for (const auto& [name, value] : C::members<E>())
        if (static_cast<int32_t>(value) >= 0) out.emplace_back(std::string(name), static_cast<int32_t>(value));
    return out;
}

template <class E>
bool isMember(std::string_view name) {
    // No filter on the value here, unlike realMembers: whatever tryParse accepts counts as a
    // member.
    return C::tryParse<E>(name).has_value();
}

// Every enumeration of Constants by its name, for the manifests that say which one indexes an array.
const std::map<std::string, std::vector<std::pair<std::string, int32_t>>, std::less<>>& enumerationsByName() {
    // Built on the first call and kept for the life of the program, so a pointer to one of its
    // lists, as checkArt holds, stays valid.
    static const auto table = [] {
        std::map<std::string, std::vector<std::pair<std::string, int32_t>>, std::less<>> out;
// The list macro calls this once per enumeration, so one added to TERRAMUND_CONSTANTS_ENUMS gets
// its entry without a change here. #Name turns the bare name, without "Constants::", into the key
// that the manifests have to use.
#define TERRAMUND_CHECK_ENUM(Name, LIST) out.emplace(#Name, realMembers<Constants::Name>());
        TERRAMUND_CONSTANTS_ENUMS(TERRAMUND_CHECK_ENUM)
#undef TERRAMUND_CHECK_ENUM
        return out;
    }();
    return table;
}

// ---------------------------------------------------------------------------------------------------------------
// Raw rows: the JSON files read again for what the readers cannot see (a column written twice, a column no
// reader knows).

struct RawCell {
    std::string column;
    // Tells the text "12" from the number 12, which both end up as the same characters in the
    // field below.
    bool isText = false;
    // The string itself, or for other values a spelling of them: "12", "true", "null", or just
    // "object" or "array" for something nested.
    std::string text;
};

struct RawRow {
    // A list in file order, not a map, so that a column written twice shows up as two cells.
    std::vector<RawCell> cells;
    const RawCell* find(std::string_view column) const {
        // Gives the first cell of that name when there are two. The pointer goes into cells and
        // may dangle once that vector changes.
        for (const RawCell& cell : cells)
            if (cell.column == column) return &cell;
        return nullptr;
    }
};

struct RawFile {
    std::string source; // "tables/StructureSO.json"
    // True when the whole text parsed and its top value is an array. After a syntax error it is
    // false, yet rows may hold what came before the error.
    bool readable = false;
    std::vector<RawRow> rows;
};

// Collects an array of flat objects; anything deeper is kept as a cell that is not a text.
class RowCollector : public nlohmann::json_sax<nlohmann::json> {
public:
    // Filled from parser events, since a parsed nlohmann::json object holds one value per key and
    // would hide a repeated column.
    std::vector<RawRow> rows;
    bool arrayAtTop = false;

    bool null() override { return scalar(false, "null"); }
    bool boolean(bool value) override { return scalar(false, value ? "true" : "false"); }
    bool number_integer(number_integer_t value) override { return scalar(false, std::to_string(value)); }
    bool number_unsigned(number_unsigned_t value) override { return scalar(false, std::to_string(value)); }
    bool number_float(number_float_t, const string_t& text) override { return scalar(false, text); }
    bool string(string_t& value) override { return scalar(true, value); }
    bool binary(binary_t&) override { return scalar(false, "binary"); }
    bool start_object(std::size_t) override {
        // depth_ is the number of arrays and objects already open. In [{"A":1,"B":{"C":2}}] the
        // outer object opens at depth 1 and starts a row; the one under B opens at depth 2 and
        // becomes a cell "object"; the 2 under C arrives at depth 3 and is dropped.
        if (depth_ == 1) rows.emplace_back();
        else if (depth_ == 2) scalar(false, "object");
        ++depth_;
        return true;
    }
    bool key(string_t& name) override {
        // Keys deeper down belong to a nested value and are no columns of the row.
        if (depth_ == 2) column_ = name;
        return true;
    }
    bool end_object() override {
        --depth_;
        return true;
    }
    bool start_array(std::size_t) override {
        if (depth_ == 0) arrayAtTop = true;
        else if (depth_ == 2) scalar(false, "array");
        ++depth_;
        return true;
    }
    bool end_array() override {
        --depth_;
        return true;
    }
    // Returning false ends the parse, and sax_parse then returns false rather than throwing, so
    // readRaw sees a plain failure.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    bool scalar(bool isText, std::string text) {
        // Depth 2 is directly inside a row. The test for an empty list matters for input such as
        // [[1]], which reaches depth 2 with no object opened, where rows.back() would be
        // undefined.
        if (depth_ == 2 && !rows.empty()) rows.back().cells.push_back({column_, isText, std::move(text)});
        return true;
    }
    int depth_ = 0;
    std::string column_;
};

RawFile readRaw(const fs::path& path, std::string source) {
    RawFile file;
    file.source = std::move(source);
    const std::optional<std::string> text = engine::Files::ReadAll(path);
    // An absent or unreadable file comes back with its source name, no rows and readable false,
    // which callers test before judging the rows.
    if (!text) return file;
    RowCollector collector;
    // An unreadable file is the readers' to report, with its position.
    file.readable = nlohmann::json::sax_parse(*text, &collector) && collector.arrayAtTop;
    file.rows = std::move(collector.rows);
    return file;
}

// Indexes count from 0 in the code and from 1 in the messages: index 0 is reported as "row 1".
std::string at(const std::string& source, size_t rowIndex) { return source + ", row " + std::to_string(rowIndex + 1); }
std::string at(const std::string& source, size_t rowIndex, std::string_view column) {
    return at(source, rowIndex) + ", column \"" + std::string(column) + "\"";
}
std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string trim(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    // Blank or empty text has to leave here, since substr with npos as its start would throw.
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(" \t\r\n");
    // For "  WOOD " first is 2 and last is 5, which gives a length of 4.
    return std::string(text.substr(first, last - first + 1));
}

std::vector<std::string> split(std::string_view text, char separator, bool keepEmpty) {
    // With keepEmpty, "A++B" cut at '+' gives "A", "" and "B", and an empty text gives one empty
    // piece; without it blank pieces are dropped. The pieces that stay are not trimmed.
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        std::string piece(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (keepEmpty || !trim(piece).empty()) out.push_back(std::move(piece));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return out;
}

std::vector<std::string> words(std::string_view text) {
    std::vector<std::string> out;
    for (std::string& piece : split(text, ' ', false)) out.push_back(trim(piece));
    return out;
}

// What a column holds, so that every name in it can be checked against its enumeration.
enum class CellKind {
    Plain,
    Enumeration,   // one member name
    ResourceList,  // "10 WOOD+5 STONE" (or joined by "-")
    Thresholds,    // "2 HOUSE 1+1 FOUNDRY 2"
    TagList,       // "VERDUROUS+MINING"
    GroundList,    // "ROCK-ICE"
    ResourceNames, // "WOOD-STONE"
};

struct ColumnSpec {
    CellKind kind = CellKind::Plain;
    // Empty for plain columns; checkRawTable tests for that before calling it.
    std::function<bool(std::string_view)> isName; // for the kinds that hold member names
    // Read for resource, ground and resource-name lists. Thresholds and tag lists are cut at '+'
    // whatever stands here.
    char separator = '+';
    std::string enumeration; // its name, for the message
};

struct TableSpec {
    std::string file;
    // The full set of column names accepted in the table: one that is absent is reported as
    // unread, so a column added to a reader needs an entry here even when it holds plain numbers.
    std::map<std::string, ColumnSpec, std::less<>> columns;
};

// The lambda is tied to E at compile time, but the name for the message is passed by hand and has
// to be kept in step with it.
template <class E>
ColumnSpec enumColumn(std::string name, CellKind kind = CellKind::Enumeration, char separator = '+') {
    return {kind, [](std::string_view text) { return isMember<E>(text); }, separator, std::move(name)};
}
ColumnSpec plain() { return {}; }
ColumnSpec resourceList(char separator = '+') {
    return enumColumn<C::RESOURCE_TYPES>("RESOURCE_TYPES", CellKind::ResourceList, separator);
}

// One entry per table file. The order of the entries is the order in which ContentCheck::run reads
// the tables again and reports on them. Column names have to be spelled as in the JSON, since the
// lookup is by exact text.
std::vector<TableSpec> tableSpecs() {
    std::vector<TableSpec> specs;
    // Takes the spec by value and hands it back, so a finished one can be moved in and straight on
    // to the list. emplace leaves an existing entry alone, so a name in the plain list cannot undo
    // a check set up before.
    const auto withPlain = [](TableSpec spec, std::initializer_list<const char*> names) {
        for (const char* name : names) spec.columns.emplace(name, plain());
        return spec;
    };

    TableSpec structures{"StructureSO.json", {}};
    structures.columns.emplace("Name", enumColumn<C::STRUCTURE_NAMES>("STRUCTURE_NAMES"));
    structures.columns.emplace("MenuGroup", enumColumn<C::STRUCTURE_TYPES>("STRUCTURE_TYPES"));
    // Any other text silently reads as NONE, so only these are accepted.
    structures.columns.emplace(
        "digType", ColumnSpec{CellKind::Enumeration,
                              [](std::string_view t) { return t == "SOLID" || t == "LIQUID" || t == "ALL" || t == "NONE"; },
                              '+', "digType (SOLID, LIQUID, ALL or NONE)"});
    structures.columns.emplace("SlotForbidden", enumColumn<C::GROUND_TYPE>("GROUND_TYPE", CellKind::GroundList, '-'));
    // One column per resource type, named after the member, so the accepted columns follow the
    // enumeration.
    for (const auto& [name, value] : realMembers<C::RESOURCE_TYPES>()) structures.columns.emplace(name, plain());
    specs.push_back(withPlain(std::move(structures),
                              {"Level", "Unlock", "QtyProd", "CivCap", "EnergieProd", "Pollution", "ProdTime", "Attack",
                               "Rengen", "AscBonus", "Shield", "Worker", "Energie", "AtmoMandatory", "SafeOnVolcano",
                               "DestructionPrice"}));

    TableSpec naturals{"NaturalStructureSO.json", {}};
    naturals.columns.emplace("Name", enumColumn<C::STRUCTURE_NAMES>("STRUCTURE_NAMES"));
    for (const auto& [name, value] : realMembers<C::GROUND_TYPE>()) naturals.columns.emplace(name, plain());
    specs.push_back(withPlain(std::move(naturals),
                              {"CanRegen", "Worker", "QteMin", "QteMax", "ProdTime", "Levels", "DestructionPrice"}));

    TableSpec species{"AnimalsSO.json", {}};
    species.columns.emplace("Name", enumColumn<C::CIV_TYPES>("CIV_TYPES"));
    species.columns.emplace("GroundTypePref", enumColumn<C::GROUND_TYPE>("GROUND_TYPE"));
    species.columns.emplace("Research_1", enumColumn<C::RESEARCH_TYPES>("RESEARCH_TYPES"));
    species.columns.emplace("Research_2", enumColumn<C::RESEARCH_TYPES>("RESEARCH_TYPES"));
    species.columns.emplace("FavResources", resourceList());
    species.columns.emplace("LoadoutResources", resourceList());
    specs.push_back(withPlain(std::move(species), {"Food", "BonusTimeProd", "SurvivalBase", "Hostility",
                                                   "Susceptibility", "Techno", "Military", "Contact",
                                                   "AscensionSpeed", "CriticalProd", "DisplayId"}));

    TableSpec research{"ResearchSO.json", {}};
    research.columns.emplace("Name", enumColumn<C::RESEARCH_TYPES>("RESEARCH_TYPES"));
    research.columns.emplace("UnlockStructure", enumColumn<C::STRUCTURE_NAMES>("STRUCTURE_NAMES"));
    specs.push_back(withPlain(std::move(research), {"Unlock", "ParamOne"}));

    TableSpec resources{"ResourceSO.json", {}};
    resources.columns.emplace("Name", enumColumn<C::RESOURCE_TYPES>("RESOURCE_TYPES"));
    resources.columns.emplace("State", enumColumn<C::RESOURCE_STATES>("RESOURCE_STATES"));
    specs.push_back(withPlain(std::move(resources), {"ScoreValue"}));

    TableSpec recipes{"RecipesSO.json", {}};
    recipes.columns.emplace("Name", enumColumn<C::RECIPE_NAMES>("RECIPE_NAMES"));
    recipes.columns.emplace("StructureName", enumColumn<C::STRUCTURE_NAMES>("STRUCTURE_NAMES"));
    recipes.columns.emplace("InResources", resourceList());
    recipes.columns.emplace("OutResources", resourceList());
    specs.push_back(withPlain(std::move(recipes), {"UnlockLevel", "isDefault"}));

    TableSpec scenarios{"ScenarioSO.json", {}};
    scenarios.columns.emplace("Name", enumColumn<C::SCENARIO_NAME>("SCENARIO_NAME"));
    scenarios.columns.emplace("Pack", enumColumn<C::PACKID>("PACKID"));
    scenarios.columns.emplace("Difficulty", enumColumn<C::DIFFICULTY>("DIFFICULTY"));
    scenarios.columns.emplace("PlayerFaction", enumColumn<C::CIV_TYPES>("CIV_TYPES"));
    scenarios.columns.emplace("PlanetMatriceData", enumColumn<C::PLANET_MATRICE_TYPE>("PLANET_MATRICE_TYPE"));
    scenarios.columns.emplace("SunType", enumColumn<C::SUN_TYPES>("SUN_TYPES"));
    // Cells such as "2 HOUSE 1+1 FOUNDRY 2" mix numbers and names. The names alone are checked on
    // the raw cell; TableRules::thresholds looks up the levels later in the structure table.
    scenarios.columns.emplace("Structure", enumColumn<C::STRUCTURE_NAMES>("STRUCTURE_NAMES", CellKind::Thresholds));
    scenarios.columns.emplace("Tag", enumColumn<C::PLANET_TAGS>("PLANET_TAGS", CellKind::TagList));
    scenarios.columns.emplace("Resource", resourceList());
    scenarios.columns.emplace("Loadout", resourceList());
    specs.push_back(withPlain(std::move(scenarios),
                              {"Type", "Destructor", "Domination", "Score", "Population", "Colonizer", "Pinatosaure",
                               "Ally", "NBResearch", "RankTurnBase", "Cycle", "NbPlanets", "NbIA",
                               "CivilisationLevel", "PlanetSunDistance", "PlanetsDistanceBase"}));

    TableSpec loadouts{"ScenarioSO_customLoadout.json", {}};
    loadouts.columns.emplace("listOfResources", resourceList());
    specs.push_back(withPlain(std::move(loadouts), {"name"}));

    TableSpec planets{"PlanetMatriceSO.json", {}};
    planets.columns.emplace("GraphicalPreset", enumColumn<C::PLANET_GRAPHICAL_PRESET>("PLANET_GRAPHICAL_PRESET"));
    planets.columns.emplace("MiniPlanetGraph", enumColumn<C::PLANET_MATRICE_TYPE>("PLANET_MATRICE_TYPE"));
    for (const char* column : {"RES1", "RES2", "RES3", "RES4"})
        planets.columns.emplace(column, enumColumn<C::RESOURCE_TYPES>("RESOURCE_TYPES"));
    for (const auto& [name, value] : realMembers<C::GROUND_TYPE>()) planets.columns.emplace(name, plain());
    specs.push_back(withPlain(std::move(planets), {"Name", "Weight", "Wind", "athmosphere", "minTemperature",
                                                   "maxTemperature", "GrowBonus", "TechnoBonus", "MilitaryBonus",
                                                   "FirstPlanetForbidden"}));

    TableSpec biomes{"BiomeSO.json", {}};
    biomes.columns.emplace("groundType", enumColumn<C::GROUND_TYPE>("GROUND_TYPE"));
    biomes.columns.emplace("prefResources",
                           enumColumn<C::RESOURCE_TYPES>("RESOURCE_TYPES", CellKind::ResourceNames, '-'));
    specs.push_back(withPlain(std::move(biomes), {"qtyResources", "color", "regenValue"}));

    TableSpec tags{"TagsSO.json", {}};
    tags.columns.emplace("Name", enumColumn<C::PLANET_TAGS>("PLANET_TAGS"));
    tags.columns.emplace("StructureCondition",
                         enumColumn<C::STRUCTURE_NAMES>("STRUCTURE_NAMES", CellKind::Thresholds));
    specs.push_back(withPlain(std::move(tags), {"ScoreBonus"}));

    TableSpec loot{"LootTableSO.json", {}};
    loot.columns.emplace("Name", enumColumn<C::LOOT_TABLE_TYPES>("LOOT_TABLE_TYPES"));
    loot.columns.emplace("Resource", enumColumn<C::RESOURCE_TYPES>("RESOURCE_TYPES"));
    specs.push_back(withPlain(std::move(loot), {"Min", "Max", "Proba"}));

    TableSpec tasks{"TaskAdminsSO.json", {}};
    tasks.columns.emplace("Type", enumColumn<C::TASK_TYPES>("TASK_TYPES"));
    tasks.columns.emplace("Structure", enumColumn<C::STRUCTURE_NAMES>("STRUCTURE_NAMES"));
    // Tasks join their resources with '-', as in "10 WOOD-5 STONE", where the other quantity lists
    // use '+'.
    tasks.columns.emplace("TaskResources", resourceList('-'));
    tasks.columns.emplace("RewardResources", resourceList('-'));
    specs.push_back(withPlain(std::move(tasks), {"CoefMax", "LootType", "Time", "Lock", "BonusTime", "Text"}));

    TableSpec actions{"FactionActionSO.json", {}};
    actions.columns.emplace("name", enumColumn<C::FACTION_ACTIONS>("FACTION_ACTIONS"));
    actions.columns.emplace("action_type", enumColumn<C::FACTION_ACTIONS_TYPES>("FACTION_ACTIONS_TYPES"));
    specs.push_back(withPlain(std::move(actions), {"cost", "nonConsummable"}));

    TableSpec constants{"ConstantsSO.json", {}};
    // The names here are fields of a struct and no enumeration, so the test is a chain of
    // comparisons written out by the field list macro. A field added to
    // TERRAMUND_CONSTANTS_SO_FIELDS is accepted without a change here.
    constants.columns.emplace(
        "Name", ColumnSpec{CellKind::Enumeration,
                           [](std::string_view name) {
#define TERRAMUND_CHECK_FIELD(type, field, sheet) if (name == #field) return true;
                               TERRAMUND_CONSTANTS_SO_FIELDS(TERRAMUND_CHECK_FIELD)
#undef TERRAMUND_CHECK_FIELD
                               return false;
                           },
                           '+', "the ConstantsSO fields"});
    specs.push_back(withPlain(std::move(constants), {"Value"}));
    return specs;
}

// Every member name of one cell, with the piece it came from.
std::vector<std::string> namesIn(const ColumnSpec& spec, const std::string& text) {
    std::vector<std::string> names;
    switch (spec.kind) {
    case CellKind::Plain:
        break;
    case CellKind::Enumeration:
        names.push_back(text);
        break;
    case CellKind::ResourceList:
        // "10 WOOD+5 STONE" is cut into "10 WOOD" and "5 STONE", and the second word of a piece is
        // the name, so WOOD and STONE come back. A piece of fewer than two words yields no name.
        for (const std::string& piece : split(text, spec.separator, false)) {
            const std::vector<std::string> w = words(piece);
            if (w.size() >= 2) names.push_back(w[1]);
        }
        break;
    case CellKind::Thresholds:
        // "NONE", an empty cell and a single blank stand for no condition and yield nothing to
        // check.
        if (text == "NONE" || text.empty() || text == " ") break;
        for (const std::string& piece : split(text, '+', true)) {
            const std::vector<std::string> w = words(piece);
            if (w.size() >= 2) names.push_back(w[1]);
        }
        break;
    case CellKind::TagList:
        if (text == "NONE" || text.empty() || text == " ") break;
        // Empty pieces stay in and nothing is trimmed, so "VERDUROUS+" yields an empty name as
        // well, which is then put to the member test.
        for (std::string& piece : split(text, '+', true)) names.push_back(std::move(piece));
        break;
    case CellKind::GroundList:
    case CellKind::ResourceNames:
        for (const std::string& piece : split(text, spec.separator, false)) names.push_back(trim(piece));
        break;
    }
    return names;
}

void checkRawTable(Findings& out, const RawFile& file, const TableSpec& spec) {
    for (size_t r = 0; r < file.rows.size(); ++r) {
        // Made anew for each row, since the same column in two rows is normal.
        std::set<std::string, std::less<>> seen;
        for (const RawCell& cell : file.rows[r].cells) {
            const std::string where = at(file.source, r, cell.column);
            if (!seen.insert(cell.column).second) out.push_back({where, "the column is written twice in one row"});
            const auto column = spec.columns.find(cell.column);
            if (column == spec.columns.end()) {
                out.push_back({where, "no reader reads this column (a misspelt name?)"});
                continue;
            }
            // Numbers, nulls and nested values hold no member name, and plain columns have no test
            // to call.
            if (!cell.isText || !column->second.isName) continue;
            for (const std::string& name : namesIn(column->second, cell.text))
                if (!column->second.isName(name))
                    out.push_back({where, inQuotes(name) + " is not a member of " + column->second.enumeration});
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Rules on the tables as the readers built them.

class TableRules {
public:
    // `unread`: the files whose reader stopped; their tables are only partly read, so their rules would only
    // repeat the reader's error.
    TableRules(Findings& out, const ContentTableManager& holder, const std::map<std::string, RawFile>& raw,
               std::set<std::string> unread)
        : out_(out), h_(holder), raw_(raw), unread_(std::move(unread)) {}

    void run() {
        // The order of the list is the order of the findings. File names are written without
        // "tables/" because they are matched against unread_, which ContentCheck::run fills with
        // bare names.
        const std::pair<const char*, void (TableRules::*)()> rules[] = {
            {"ResourceSO.json", &TableRules::resources},
            {"StructureSO.json", &TableRules::structures},
            {"NaturalStructureSO.json", &TableRules::naturals},
            {"AnimalsSO.json", &TableRules::species},
            {"ResearchSO.json", &TableRules::researches},
            {"RecipesSO.json", &TableRules::recipes},
            {"ScenarioSO.json", &TableRules::scenarios},
            {"ScenarioSO_customLoadout.json", &TableRules::loadouts},
            {"PlanetMatriceSO.json", &TableRules::planetTypes},
            {"BiomeSO.json", &TableRules::biomes},
            {"TagsSO.json", &TableRules::tags},
            {"LootTableSO.json", &TableRules::loot},
            {"TaskAdminsSO.json", &TableRules::tasks},
            {"FactionActionSO.json", &TableRules::factionActions},
            {"ConstantsSO.json", &TableRules::constants},
        };
        // Skips a file whose reader stopped. Rules that look into another table still run for a
        // complete file, which is why they ask structuresRead themselves.
        for (const auto& [file, rule] : rules)
            if (!unread_.count(file)) (this->*rule)();
    }

private:
    static std::string table(std::string_view file) { return "tables/" + std::string(file); }
    void fail(std::string where, std::string what) { out_.push_back({std::move(where), std::move(what)}); }

    // A list that pays or grants resources is tested entry by entry, so one type twice would be under-checked.
    void distinct(const std::string& where, std::string_view what, const ResourceList& list) {
        // With a price of 10 WOOD and 5 WOOD, a stock of 12 passes each single test while 15 are
        // due. Null entries are passed over.
        std::set<C::RESOURCE_TYPES> seen;
        for (const ResourcePtr& r : list)
            if (r && !seen.insert(r->primaryType).second)
                fail(where, std::string(what) + " repeats the resource type " + C::getName(r->primaryType));
    }

    bool structureRowExists(C::STRUCTURE_NAMES name, int32_t level) const {
        for (const auto& row : h_.structureSo->listOfStuctures)
            if (row.structureName == name && row.level == level) return true;
        return false;
    }
    int32_t topLevel(C::STRUCTURE_NAMES name) const {
        // 0 stays when the name has no row, and recipes reads it that way.
        int32_t top = 0;
        for (const auto& row : h_.structureSo->listOfStuctures)
            if (row.structureName == name) top = std::max(top, row.level);
        return top;
    }
    // The "NAT_" prefix decides which of the two tables a STRUCTURE_NAMES member belongs to:
    // NaturalStructureSO with it, StructureSO without. A new natural feature needs the prefix, or
    // it would be demanded as a building.
    static bool isNatural(C::STRUCTURE_NAMES name) { return C::getName(name).rfind("NAT_", 0) == 0; }

    // References into the structure table mean nothing while its reader stopped part way.
    bool structuresRead() const { return !unread_.count("StructureSO.json"); }

    void thresholds(const std::string& where, const std::vector<Scenario::StructureThresholdValues>& list) {
        // Called for scenarios and tags, whose own files may be complete while the structure table
        // is not.
        if (!structuresRead()) return;
        for (const auto& t : list) {
            // Natural features have no place in the structure table, so looking them up there
            // would report a false problem.
            if (isNatural(t.name)) continue;
            if (!structureRowExists(t.name, t.level))
                fail(where, "asks for " + C::getName(t.name) + " level " + std::to_string(t.level) +
                                ", which the structure table does not hold");
        }
    }

    // One row per real member, found by `keyOf` among `count` rows.
    template <class E, class KeyOf>
    void onePerMember(const std::string& where, size_t count, KeyOf keyOf, bool inOrder) {
        // Counts rows per key. The finding is raised when a count reaches exactly 2, so a third
        // row of the same member adds no second message of this kind.
        std::map<E, int32_t> seen;
        for (size_t i = 0; i < count; ++i) {
            const E key = keyOf(i);
            if (++seen[key] == 2) fail(where + ", row " + std::to_string(i + 1), C::getName(key) + " has a second row");
        }
        const auto members = realMembers<E>();
        for (const auto& [name, value] : members)
            if (seen.count(static_cast<E>(value)) == 0) fail(where, name + " has no row");
        // Catches what the two tests above let through: a row whose key is no real member. Three
        // members with rows for A, B, C and NONE have no gap and no repeat, but 4 rows where 3 are
        // expected.
        if (count != members.size())
            fail(where, std::to_string(count) + " rows where " + std::to_string(members.size()) + " are expected");
        if (!inOrder) return;
        // Rows and members are compared by position up to the shorter of the two, so neither index
        // runs over. The loop stops at the first difference, because one row inserted early shifts
        // the rest and would repeat the message for them.
        for (size_t i = 0; i < std::min(count, members.size()); ++i)
            if (static_cast<int32_t>(keyOf(i)) != members[i].second) {
                fail(where + ", row " + std::to_string(i + 1),
                     C::getName(keyOf(i)) + " stands where " + members[i].first + " belongs (rows follow the members' order)");
                break;
            }
    }

    void resources() {
        const auto& rows = h_.resourceSo->listOfResourceStruct;
        const std::string where = table("ResourceSO.json");
        // The last argument asks for the rows in member order, not just one per member; recipes,
        // scenarios, planet types, biomes and tags pass false.
        onePerMember<C::RESOURCE_TYPES>(where, rows.size(), [&](size_t i) { return rows[i].resourceType; }, true);
        for (const auto& row : rows) {
            const auto state = row.resourceState;
            // Both are values of the enumeration, so being a member is not enough here.
            if (state == C::RESOURCE_STATES::NONE || state == C::RESOURCE_STATES::ALL)
                fail(where + ", " + C::getName(row.resourceType),
                     "the state must be SOLID, LIQUID, ABSTRACT or METAGAME, not " + C::getName(state));
        }
    }

    void structures() {
        const auto& rows = h_.structureSo->listOfStuctures;
        const std::string where = table("StructureSO.json");
        // Keys have the form name, underscore, level, as in "HOUSE_2", and are used again after
        // the loop for the rows that must exist.
        std::set<std::string> keys;
        std::set<C::STRUCTURE_NAMES> closed; // names whose run of rows has ended
        std::set<C::STRUCTURE_TYPES> categories;
        C::STRUCTURE_NAMES previous = C::STRUCTURE_NAMES::NONE;
        int32_t expected = 1;
        for (size_t i = 0; i < rows.size(); ++i) {
            const auto& row = rows[i];
            const std::string key = C::getName(row.structureName) + "_" + std::to_string(row.level);
            const std::string here = where + ", row " + std::to_string(i + 1) + " (" + key + ")";
            if (!keys.insert(key).second) fail(here, "the key " + key + " has a second row");
            // Trace for the rows HOUSE 1, HOUSE 2, SHIP 1, HOUSE 3: SHIP closes the run of HOUSE,
            // so row 4 finds HOUSE among the closed names and is reported. The run restarts with
            // expected at 1, so its level 3 is reported too.
            if (row.structureName != previous) {
                // NONE is the start value of previous and stands for no run yet, so it is not
                // closed.
                if (previous != C::STRUCTURE_NAMES::NONE) closed.insert(previous);
                if (closed.count(row.structureName))
                    fail(here, "the levels of " + C::getName(row.structureName) +
                                   " are not in consecutive rows (prices add up only along one run)");
                previous = row.structureName;
                expected = 1;
            }
            if (row.level != expected)
                fail(here, "level " + std::to_string(row.level) + " where level " + std::to_string(expected) +
                               " is expected");
            // Picks up from the level found, not the one expected, so a gap is told once: levels
            // 1, 3, 4 give one finding, at 3.
            expected = row.level + 1;
            if (isNatural(row.structureName)) fail(here, "a natural feature in the table of buildings");
            if (row.type == C::STRUCTURE_TYPES::NATURE) fail(here, "a building in the NATURE category");
            if (row.unlock < 1 || row.unlock > C::ASCENCION_LEVEL_MAX)
                fail(here, "unlock level " + std::to_string(row.unlock) + " is outside 1.." +
                               std::to_string(C::ASCENCION_LEVEL_MAX));
            categories.insert(row.type);
        }
        for (const char* key : {"HOUSE_1", "SHIP_1"})
            if (!keys.count(key)) fail(where, std::string(key) + " is missing (the game falls back on it)");
        // NATURE is left out because the loop above reports a building in that category.
        for (const auto& [name, value] : realMembers<C::STRUCTURE_TYPES>())
            if (name != "NATURE" && !categories.count(static_cast<C::STRUCTURE_TYPES>(value)))
                fail(where, "no building in the category " + name);
        for (const auto& [name, value] : realMembers<C::STRUCTURE_NAMES>())
            if (name.rfind("NAT_", 0) != 0 && !keys.count(name + "_1")) fail(where, name + " has no level 1 row");
    }

    void naturals() {
        const auto& rows = h_.naturalStructureSo->listOfStuctures;
        const std::string where = table("NaturalStructureSO.json");
        // A feature has a single row here, unlike a building with a row per level, so a repeated
        // name is reported at once.
        std::set<C::STRUCTURE_NAMES> seen;
        for (const auto& row : rows) {
            const std::string here = where + ", " + C::getName(row.structureName);
            if (!isNatural(row.structureName)) fail(here, "a building in the table of natural features");
            if (!seen.insert(row.structureName).second) fail(here, "a second row of the same feature");
            if (row.qteMin > row.qteMax) fail(here, "QteMin is above QteMax");
        }
        for (const auto& [name, value] : realMembers<C::STRUCTURE_NAMES>())
            if (name.rfind("NAT_", 0) == 0 && !seen.count(static_cast<C::STRUCTURE_NAMES>(value)))
                fail(where, name + " has no row");
    }

    void species() {
        const auto& rows = h_.animalsSo->listOfAnimalStruct;
        const std::string where = table("AnimalsSO.json");
        onePerMember<C::CIV_TYPES>(where, rows.size(), [&](size_t i) { return rows[i].civType; }, true);
        for (const auto& row : rows) {
            const std::string here = where + ", " + row.name;
            distinct(here, "FavResources", row.prefResoures);
            distinct(here, "LoadoutResources", row.loadoutResoures);
            if (row.researchTypes[0] == row.researchTypes[1]) fail(here, "both free researches are the same");
        }
    }

    void researches() {
        const auto& rows = h_.researchSo->listOfResearchStruct;
        const std::string where = table("ResearchSO.json");
        // Several consecutive rows for one research are its levels and are fine; a name that
        // returns after another one came between is reported. Unlike structures, no level number
        // is compared.
        std::set<C::RESEARCH_TYPES> closed, seen;
        C::RESEARCH_TYPES previous = C::RESEARCH_TYPES::NONE;
        for (size_t i = 0; i < rows.size(); ++i) {
            const auto& row = rows[i];
            const std::string here = where + ", row " + std::to_string(i + 1) + " (" + C::getName(row.researchType) + ")";
            if (row.researchType != previous) {
                if (previous != C::RESEARCH_TYPES::NONE) closed.insert(previous);
                if (closed.count(row.researchType)) fail(here, "the levels of the research are not in consecutive rows");
                previous = row.researchType;
            }
            seen.insert(row.researchType);
            // NONE means the row unlocks no structure. The lookup waits on structuresRead, because
            // an incomplete structure table would make good rows look wrong.
            if (structuresRead() && row.structureName != C::STRUCTURE_NAMES::NONE &&
                !structureRowExists(row.structureName, 1))
                fail(here, "unlocks " + C::getName(row.structureName) + ", which has no level 1 row");
        }
        for (const auto& [name, value] : realMembers<C::RESEARCH_TYPES>())
            if (!seen.count(static_cast<C::RESEARCH_TYPES>(value))) fail(where, name + " has no row");
    }

    void recipes() {
        const auto& rows = h_.recipeSo->listOfRecipeStruct;
        const std::string where = table("RecipesSO.json");
        onePerMember<C::RECIPE_NAMES>(where, rows.size(), [&](size_t i) { return rows[i].name; }, false);
        for (const auto& row : rows) {
            const std::string here = where + ", " + C::getName(row.name);
            distinct(here, "InResources", row.inResources);
            distinct(here, "OutResources", row.outResources);
            if (row.outResources.empty()) fail(here, "a recipe without an output");
            // The rules above need this table alone; the ones below compare with the structure
            // table and are left out when that was read in part.
            if (!structuresRead()) continue;
            // For a structure with rows for levels 1 and 2 top is 2, so a recipe that unlocks at 3
            // is reported.
            const int32_t top = topLevel(row.structureName);
            if (top == 0) fail(here, "runs on " + C::getName(row.structureName) + ", which has no row");
            else if (row.unlockLevel > top)
                fail(here, "unlocks at level " + std::to_string(row.unlockLevel) + " but " +
                               C::getName(row.structureName) + " stops at level " + std::to_string(top));
        }
    }

    void scenarios() {
        const auto& rows = h_.scenarioSo->listOfScenarioStruct;
        const std::string where = table("ScenarioSO.json");
        onePerMember<C::SCENARIO_NAME>(where, rows.size(), [&](size_t i) { return rows[i]->name; }, false);
        for (const ScenarioPtr& s : rows) {
            const std::string here = where + ", " + C::getName(s->name);
            distinct(here, "Loadout", s->startingResourcesList);
            distinct(here, "Resource", s->thresholdResources);
            thresholds(here + ", column \"Structure\"", s->thresholdStructureValue);
            // NONE names no planet type, so there is no row to look for.
            if (s->startingPlanetMatriceType != C::PLANET_MATRICE_TYPE::NONE) {
                bool found = false;
                for (const auto& p : h_.planetMatriceSo->listOfPLanetMatriceStruct)
                    found = found || p.miniPlanetGraph == s->startingPlanetMatriceType;
                if (!found)
                    fail(here, "starts on " + C::getName(s->startingPlanetMatriceType) + ", which has no planet type row");
            }
        }
    }

    void loadouts() {
        const auto& rows = h_.scenarioSo->customLoadout;
        const std::string where = table("ScenarioSO_customLoadout.json");
        // The name also forms a text key, "Loadout_" plus the name, so two groups of one name
        // would share a text.
        std::set<std::string> names;
        if (rows.empty()) fail(where, "no loadout for the custom game");
        for (const ResourceGroup& group : rows) {
            const std::string here = where + ", " + group.name;
            // Without a name there is nothing to tell the group by, so the finding names the table
            // alone. The group still goes through the tests below.
            if (group.name.empty()) fail(where, "a loadout without a name");
            else if (!names.insert(group.name).second) fail(here, "a second loadout of the same name");
            if (group.listOfResources.empty()) fail(here, "an empty loadout");
            distinct(here, "listOfResources", group.listOfResources);
        }
    }

    void planetTypes() {
        const auto& rows = h_.planetMatriceSo->listOfPLanetMatriceStruct;
        const std::string where = table("PlanetMatriceSO.json");
        onePerMember<C::PLANET_MATRICE_TYPE>(where, rows.size(), [&](size_t i) { return rows[i].miniPlanetGraph; }, false);
        // Temperature bands of the rows with a positive weight; first leaves out those barred as a
        // first planet. Both lists have to cover the whole range by themselves.
        std::vector<std::pair<int32_t, int32_t>> any, first;
        for (const auto& row : rows) {
            const std::string here = where + ", " + C::getName(row.miniPlanetGraph);
            if (row.minTemperature > row.maxTemperature) fail(here, "minTemperature is above maxTemperature");
            int32_t grounds = 0;
            // Negative weights count as 0, so 5 and -5 add up to 5 and not to nothing.
            for (int32_t w : row.percentPerGroundType) grounds += std::max(w, 0);
            if (grounds <= 0) fail(here, "no ground type has a weight");
            if (row.weight <= 0) continue;
            any.emplace_back(row.minTemperature, row.maxTemperature);
            if (!row.firstPlanetForbidden) first.emplace_back(row.minTemperature, row.maxTemperature);
        }
        coverage(where, any, "planet type");
        coverage(where, first, "first-planet type");
    }

    // Every whole temperature from 0 to the hottest planet lies in some band.
    void coverage(const std::string& where, std::vector<std::pair<int32_t, int32_t>> bands, std::string_view what) {
        // Sweep over bands sorted by lower end. With 0..200, 150..300 and 302..100000 reach goes
        // from -1 to 200 to 300; then 302 lies above 301, the sweep stops and 301 K is reported.
        // Bands that merely touch, such as 0..200 and 201..300, leave no gap, since whole numbers
        // are meant.
        std::sort(bands.begin(), bands.end());
        // Wider than the bands' int32_t, so reach + 1 cannot overflow when a band ends at the
        // largest int32_t. It starts at -1 so that the first band has to begin at 0 or below.
        int64_t reach = -1; // highest temperature covered so far
        for (const auto& [lo, hi] : bands) {
            if (lo > reach + 1) break;
            // max keeps a band lying inside an earlier one from pulling reach back.
            reach = std::max<int64_t>(reach, hi);
        }
        if (reach < kHottestPlanet)
            fail(where, "no " + std::string(what) + " row with a weight covers " + std::to_string(reach + 1) +
                            " K (every temperature from 0 to " + std::to_string(kHottestPlanet) + " K needs one)");
    }

    void biomes() {
        const auto& rows = h_.biomeSo->listOfBiomeStruct;
        const std::string where = table("BiomeSO.json");
        onePerMember<C::GROUND_TYPE>(where, rows.size(), [&](size_t i) { return rows[i].groundType; }, false);
        for (const auto& row : rows) {
            const std::string here = where + ", " + C::getName(row.groundType);
            // Equal length is needed for the two lists to pair up entry by entry.
            if (row.prefResources.size() != row.qtyResources.size())
                fail(here, "prefResources and qtyResources differ in length");
            std::set<C::RESOURCE_TYPES> seen;
            for (auto type : row.prefResources)
                if (!seen.insert(type).second) fail(here, "prefResources repeats the resource type " + C::getName(type));
        }
    }

    void tags() {
        const auto& rows = h_.tagsSo->listOfTags;
        const std::string where = table("TagsSO.json");
        onePerMember<C::PLANET_TAGS>(where, rows.size(), [&](size_t i) { return rows[i].tagName; }, false);
        for (const auto& row : rows)
            thresholds(where + ", " + C::getName(row.tagName) + ", column \"StructureCondition\"",
                       row.thresholdStructureValue);
    }

    void loot() {
        const std::string where = table("LootTableSO.json");
        // The opening row is looked up in the raw file, because the built tables hold names and
        // entries but not which row they came from. The tests for readable and for an empty list
        // come before rows[0] is touched.
        const auto raw = raw_.find("LootTableSO.json");
        if (raw != raw_.end() && raw->second.readable && !raw->second.rows.empty() && !raw->second.rows[0].find("Name"))
            fail(where + ", row 1", "the first row must open a table with \"Name\"");
        const auto& tables = h_.lootTableSo->listOfLootTableStruct;
        onePerMember<C::LOOT_TABLE_TYPES>(where, tables.size(), [&](size_t i) { return tables[i].name; }, true);
        for (const auto& t : tables) {
            const std::string here = where + ", " + C::getName(t.name);
            if (t.listOfLootResource.empty()) fail(here, "a loot table without an entry");
            for (const auto& entry : t.listOfLootResource)
                if (entry.resourceMin > entry.resourceMax)
                    fail(here, "the entry of " + C::getName(entry.resourceType) + " has Min above Max");
        }
    }

    void tasks() {
        const auto& rows = h_.taskAdminSo->listOfTaskAdminsStruct;
        const std::string where = table("TaskAdminsSO.json");
        for (size_t i = 0; i < rows.size(); ++i) {
            const std::string here = where + ", row " + std::to_string(i + 1);
            distinct(here, "TaskResources", rows[i].taskResources);
            distinct(here, "RewardResources", rows[i].rewardResources);
            // The text id is looked up later as a required key, and requiredTextKeys passes over
            // empty ones, so an empty id has to be reported here.
            if (rows[i].text.empty()) fail(here, "a task without a text id");
        }
    }

    void factionActions() {
        const auto& rows = h_.factionActionSo->listOfFactionAction;
        onePerMember<C::FACTION_ACTIONS>(table("FactionActionSO.json"), rows.size(),
                                         [&](size_t i) { return rows[i].name; }, true);
    }

    void constants() {
        const std::string where = table("ConstantsSO.json");
        const auto raw = raw_.find("ConstantsSO.json");
        // Without raw rows each field would be reported as missing, on top of the reader's own
        // error.
        if (raw == raw_.end() || !raw->second.readable) return;
        // Counted from the raw rows, since a field of the built struct cannot tell a row with 0
        // from no row, nor one row from two.
        std::map<std::string, int32_t> given;
        for (const RawRow& row : raw->second.rows)
            if (const RawCell* name = row.find("Name")) ++given[name->text];
// Written out once per field by the list macro. given[...] adds an entry of 0 for a name that has
// no row, which is what the first test looks for.
#define TERRAMUND_CHECK_FIELD(type, field, sheet)                                                              \
    if (given[#field] == 0) fail(where, std::string(#field) + " has no row (the field would be 0)");           \
    if (given[#field] > 1) fail(where, std::string(#field) + " is given twice");
        TERRAMUND_CONSTANTS_SO_FIELDS(TERRAMUND_CHECK_FIELD)
#undef TERRAMUND_CHECK_FIELD
    }

    // References to data owned by ContentCheck::run, so a TableRules must not outlive that call;
    // run uses it as a temporary.
    Findings& out_;
    const ContentTableManager& h_;
    const std::map<std::string, RawFile>& raw_;
    std::set<std::string> unread_;
};

// ---------------------------------------------------------------------------------------------------------------
// The text table.

struct TextKey {
    std::string key;
    // How the key was put together, shown in the finding so that one can see which rule asked for
    // it.
    std::string family;
};

std::vector<TextKey> requiredTextKeys(const ContentTableManager& holder) {
    // Needs a loaded holder: the custom loadouts and the task texts come from its tables, the rest
    // from enumerations, number ranges and the fixed list. Duplicates are not removed, so a
    // missing key asked for by two rules is reported under both.
    std::vector<TextKey> keys;
    const auto add = [&](std::string key, std::string family) { keys.push_back({std::move(key), std::move(family)}); };
    // E appears in no parameter and so cannot be deduced, hence the explicit operator()<E> in the
    // calls below. A member of value 3 with "FACTION_" and "_STORY" gives the key
    // "FACTION_3_STORY"; renumbering such an enumeration therefore changes which text belongs to
    // which member.
    const auto byValue = [&]<class E>(const char* prefix, const char* suffix, const char* enumeration) {
        for (const auto& [name, value] : realMembers<E>())
            add(prefix + std::to_string(value) + suffix,
                "\"" + std::string(prefix) + "\" + " + enumeration + " value" + (*suffix ? " + \"" + std::string(suffix) + "\"" : ""));
    };
    // Uses the member's name in place of its value: ROCK with "BIOME_" and "_DESC" gives
    // "BIOME_ROCK_DESC". With an empty prefix and suffix the key is the bare name.
    const auto byName = [&]<class E>(const char* prefix, const char* suffix, const char* enumeration) {
        for (const auto& [name, value] : realMembers<E>())
            add(prefix + name + suffix, (*prefix ? "\"" + std::string(prefix) + "\" + " : std::string()) + enumeration +
                                            " member" + (*suffix ? " + \"" + std::string(suffix) + "\"" : ""));
    };
    // Both ends are included, so 0 to 5 gives six keys.
    const auto numbered = [&](const std::string& prefix, int32_t from, int32_t to) {
        for (int32_t n = from; n <= to; ++n)
            add(prefix + std::to_string(n),
                "\"" + prefix + "\" + " + std::to_string(from) + ".." + std::to_string(to));
    };

    byValue.operator()<C::RESOURCE_TYPES>("RESOURCE_", "", "RESOURCE_TYPES");
    byValue.operator()<C::RESOURCE_TYPES>("RESOURCE_DISCOVER_", "", "RESOURCE_TYPES");
    byValue.operator()<C::RESOURCE_TYPES>("ENCYCLOPEDIA_RESOURCE_", "", "RESOURCE_TYPES");
    byValue.operator()<C::CIV_TYPES>("FACTION_", "", "CIV_TYPES");
    byValue.operator()<C::CIV_TYPES>("FACTION_", "_STORY", "CIV_TYPES");
    byValue.operator()<C::CIV_TYPES>("FACTION_CHIEF_", "", "CIV_TYPES");
    byValue.operator()<C::CIV_TYPES>("TUTO_WELCOME_FACTION_", "", "CIV_TYPES");
    byValue.operator()<C::CIV_TYPES>("ENCYCLOPEDIA_FACTION_", "", "CIV_TYPES");
    numbered("faction_under_attack_", 0, 5);
    numbered("ALLIANCE_NAME_", 0, 9);
    byName.operator()<C::RESEARCH_TYPES>("SEARCH_NAME_", "", "RESEARCH_TYPES");
    byName.operator()<C::RESEARCH_TYPES>("SEARCH_DESC_", "", "RESEARCH_TYPES");
    byName.operator()<C::PLANET_MATRICE_TYPE>("PLANET_TYPE_", "", "PLANET_MATRICE_TYPE");
    byName.operator()<C::PLANET_MATRICE_TYPE>("PLANET_TYPE_DESC_", "", "PLANET_MATRICE_TYPE");
    // Three prefixes with ten names apiece make 30 keys; the suffixes below add 3 times 5, which
    // is 15.
    for (const char* look : {"PLANET_NAME_COLD_", "PLANET_NAME_TEMPERATE_", "PLANET_NAME_HOT_"}) numbered(look, 1, 10);
    for (int32_t family = 1; family <= 3; ++family)
        numbered("PLANET_NAME_SUFFIX_" + std::to_string(family) + "_", 1, 5);
    byName.operator()<C::ASTEROID_TYPES>("ASTEROID_TYPE_", "", "ASTEROID_TYPES");
    byName.operator()<C::ASTEROID_TYPES>("ASTEROID_TYPE_", "_DESC", "ASTEROID_TYPES");
    byName.operator()<C::GROUND_TYPE>("BIOME_", "", "GROUND_TYPE");
    byName.operator()<C::GROUND_TYPE>("BIOME_", "_DESC", "GROUND_TYPE");
    // A natural feature needs two texts. A building needs four: HOUSE asks for "HOUSE_1",
    // "HOUSE_2", "HOUSE_3" and "DESC_HOUSE_1". The levels 1 to 3 are fixed here and do not depend
    // on the rows of the structure table.
    for (const auto& [name, value] : realMembers<C::STRUCTURE_NAMES>()) {
        if (name.rfind("NAT_", 0) == 0) {
            add(name + "_NAME", "natural STRUCTURE_NAMES member + \"_NAME\"");
            add("DESC_" + name, "\"DESC_\" + natural STRUCTURE_NAMES member");
        } else {
            for (int32_t level = 1; level <= 3; ++level)
                add(name + "_" + std::to_string(level), "STRUCTURE_NAMES member + \"_\" + level 1..3");
            add("DESC_" + name + "_1", "\"DESC_\" + STRUCTURE_NAMES member + \"_1\"");
        }
    }
    byName.operator()<C::SCENARIO_NAME>("SCENARIO_NAME_", "", "SCENARIO_NAME");
    byName.operator()<C::SCENARIO_NAME>("SCENARIO_DESC_", "", "SCENARIO_NAME");
    byName.operator()<C::SCENARIO_NAME>("VICTORY_SCENARIO_", "", "SCENARIO_NAME");
    byName.operator()<C::PLANET_TAGS>("STATUS_NAME_", "", "PLANET_TAGS");
    byName.operator()<C::PLANET_TAGS>("ENCYCLOPEDIA_STATUS_DESC_", "", "PLANET_TAGS");
    byName.operator()<C::ACHIEVEMENTS>("ACHIEVEMENT_NAME_", "", "ACHIEVEMENTS");
    byName.operator()<C::ACHIEVEMENTS>("ACHIEVEMENT_DESC_", "", "ACHIEVEMENTS");
    byValue.operator()<C::ENCYCLOPEDIA_NOTIONS>("ENCYCLOPEDIA_NOTIONS_NAME_", "", "ENCYCLOPEDIA_NOTIONS");
    byValue.operator()<C::ENCYCLOPEDIA_NOTIONS>("ENCYCLOPEDIA_NOTIONS_DESC_", "", "ENCYCLOPEDIA_NOTIONS");
    byName.operator()<C::TUTO_TYPES>("TUTO_", "", "TUTO_TYPES");
    byName.operator()<C::GAMEOVER_STATE>("GAME_OVER_", "", "GAMEOVER_STATE");
    byName.operator()<Faction::RELATIONSHIP>("RELATIONSHIP_", "", "Faction::RELATIONSHIP");
    byName.operator()<Faction::RELATIONSHIP>("HELLO_", "", "Faction::RELATIONSHIP");
    numbered("ASCENTION_LEVEL_NAME_", 1, C::ASCENCION_LEVEL_MAX);
    for (const ResourceGroup& group : holder.scenarioSo->customLoadout)
        if (!group.name.empty()) add("Loadout_" + group.name, "\"Loadout_\" + custom loadout name");
    byName.operator()<EventFeed::EVENT_TYPE>("", "", "EventManager::EVENT_TYPE");
    byName.operator()<C::SUN_TYPES>("", "", "SUN_TYPES");
    byName.operator()<C::ENCYCLOPEDIA_CATEGORY>("", "", "ENCYCLOPEDIA_CATEGORY");
    for (std::string_view key : kFixedTextKeys) add(std::string(key), "fixed key");
    for (const auto& task : holder.taskAdminSo->listOfTaskAdminsStruct)
        if (!task.text.empty()) add(task.text, "task text id (tables/TaskAdminsSO.json, column \"Text\")");
    return keys;
}

// Placeholders the code fills in: "{0}", "{1}" ..., the leader title and the "@" parameter.
std::map<std::string, int32_t> placeholders(const std::string& text) {
    // Keyed by the token itself with its braces, and counted, so that "{0}" used once in one
    // language and twice in another can be told apart.
    std::map<std::string, int32_t> found;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '@') {
            ++found["@"];
        } else if (text[i] == '{') {
            const size_t close = text.find('}', i + 1);
            if (close == std::string::npos) break;
            const std::string inside = text.substr(i + 1, close - i - 1);
            const bool number = !inside.empty() && std::all_of(inside.begin(), inside.end(), [](char c) {
                return c >= '0' && c <= '9';
            });
            // Text in braces that is no placeholder leaves i where it is, so the scan goes on
            // inside: in "{x{0}}" the first brace yields "x{0", which is refused, and the second
            // yields "{0}", which is counted. After a match i jumps to the closing brace.
            if (number || inside == "TITLE") {
                ++found[text.substr(i, close - i + 1)];
                i = close;
            }
        }
    }
    return found;
}

// Returns the number of keys read.
int32_t checkTexts(Findings& out, const std::vector<RawFile>& files, const ContentTableManager& holder) {
    static constexpr std::string_view kLanguages[] = {"Fr", "En", "Ru", "Sp", "Jp", "Ch"};
    // Shared by the whole set of files, so a key repeated in another file is found too. The keys
    // are stored as written: "DAY " with a blank does not satisfy the required "DAY".
    std::map<std::string, std::string, std::less<>> firstSeen; // key -> where
    for (const RawFile& file : files) {
        if (!file.readable) continue;
        for (size_t r = 0; r < file.rows.size(); ++r) {
            const RawRow& row = file.rows[r];
            std::set<std::string, std::less<>> columns;
            for (const RawCell& cell : row.cells) {
                const std::string where = at(file.source, r, cell.column);
                if (!columns.insert(cell.column).second) out.push_back({where, "the column is written twice in one row"});
                const bool known = cell.column == "Name" ||
                                   std::find(std::begin(kLanguages), std::end(kLanguages), cell.column) != std::end(kLanguages);
                if (!known) out.push_back({where, "not a column of the text table (Name, Fr, En, Ru, Sp, Jp, Ch)"});
                else if (!cell.isText) out.push_back({where, "the cell is not a text"});
            }
            const RawCell* name = row.find("Name");
            const std::string key = name ? name->text : std::string();
            const std::string here = at(file.source, r) + (key.empty() ? std::string() : " (" + key + ")");
            if (!name || trim(key).empty()) {
                out.push_back({here, "a row without a key"});
                continue;
            }
            if (trim(key) != key) out.push_back({here, "the key has blanks around it"});
            // emplace keeps the first place, so a third use of a key also points back to the first
            // one.
            const auto [it, inserted] = firstSeen.emplace(key, at(file.source, r));
            if (!inserted) out.push_back({here, "the key " + inQuotes(key) + " is already in " + it->second});

            // The language keys are views into kLanguages, which is static and outlives the map. A
            // language without the token has no entry, which the comparison below treats like a
            // count that is too low.
            std::map<std::string, std::map<std::string_view, int32_t>> counts; // placeholder -> language -> count
            for (std::string_view language : kLanguages) {
                const RawCell* cell = row.find(language);
                if (!cell) {
                    out.push_back({here, "no " + std::string(language) + " column"});
                    continue;
                }
                if (trim(cell->text).empty()) out.push_back({here + ", column " + inQuotes(language), "an empty text"});
                for (const auto& [token, n] : placeholders(cell->text)) counts[token][language] = n;
            }
            // With "{0}" once in Fr, not at all in Ru and twice in the others, most is 2 and the
            // message lists Fr and Ru. A language whose column is absent is left out, having been
            // reported already.
            for (const auto& [token, byLanguage] : counts) {
                int32_t most = 0;
                for (const auto& [language, n] : byLanguage) most = std::max(most, n);
                std::string missing;
                for (std::string_view language : kLanguages) {
                    const auto found = byLanguage.find(language);
                    if (row.find(language) && (found == byLanguage.end() || found->second < most))
                        missing += (missing.empty() ? "" : ", ") + std::string(language);
                }
                if (!missing.empty())
                    out.push_back({here, "the placeholder " + inQuotes(token) + " is missing in " + missing +
                                             " (every language must fill in the same ones)"});
            }
        }
    }
    // Has to wait until the last file is in firstSeen, as a key may stand in whichever file.
    for (const TextKey& required : requiredTextKeys(holder))
        if (!firstSeen.count(required.key))
            out.push_back({"texts", "no text for the key " + inQuotes(required.key) + " (" + required.family + ")"});
    return static_cast<int32_t>(firstSeen.size());
}

// ---------------------------------------------------------------------------------------------------------------
// The text resources of Data/.

void checkLegacyTexts(Findings& out, const fs::path& folder) {
    const std::string source = "Data/Cindermoth2DBTexts.txt";
    const std::optional<std::string> text = engine::Files::ReadAll(folder / source);
    if (!text) {
        out.push_back({source, "the file cannot be read"});
        return;
    }
    // Empty pieces are kept so that i + 1 is the true line number even after blank lines.
    const std::vector<std::string> lines = split(*text, '\n', true);
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i];
        // Windows line ends leave a '\r' that would otherwise stick to the last field and make a
        // blank line look filled.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const std::vector<std::string> fields = split(line, '\t', true);
        const std::string where = source + ", line " + std::to_string(i + 1);
        if (fields.size() != 4) {
            out.push_back({where, std::to_string(fields.size()) + " fields where a key and three texts are expected"});
            continue;
        }
        for (size_t f = 0; f < fields.size(); ++f)
            if (trim(fields[f]).empty()) out.push_back({where + ", field " + std::to_string(f + 1), "an empty cell"});
    }
    // The reader itself, for each of its three columns.
    for (const char* language : {"en", "fr", "zh"}) {
        // A capture per language keeps the log lines of one column from being reported under
        // another. Info lines are not counted as problems.
        engine::LogCapture capture;
        LanguageManager manager(language, text);
        for (const auto& line : capture.lines())
            if (line.level != engine::LogLevel::Info)
                out.push_back({source + " (column of \"" + language + "\")", "the reader logged: " + line.text});
    }
}

void checkRepartition(Findings& out, const fs::path& folder) {
    const std::string source = "Data/ResourceRepartitionData.txt";
    const std::optional<std::string> text = engine::Files::ReadAll(folder / source);
    if (!text) {
        out.push_back({source, "the file cannot be read"});
        return;
    }
    // Stands outside the try block so that lines logged before an exception are still there to
    // report. No level is filtered out here, so even an Info line becomes a finding.
    engine::LogCapture capture;
    try {
        ResourcesRepartitionDataBase table(text);
        for (const auto& [name, value] : realMembers<C::STRUCTURE_NAMES>())
            if (name.rfind("NAT_", 0) == 0 && !table.listOfRessourceForStructureNat.count(static_cast<C::STRUCTURE_NAMES>(value)))
                out.push_back({source, name + " has no line (its slots would yield nothing)"});
    } catch (const std::exception& e) {
        out.push_back({source, std::string("the reader failed: ") + e.what()});
    }
    for (const auto& line : capture.lines()) out.push_back({source, "the reader logged: " + line.text});
}

// ---------------------------------------------------------------------------------------------------------------
// Art and sound manifests.

bool looksLikePictureName(const std::string& text) {
    // A slash is demanded first, so a plain word in a record is not taken for a picture; a blank
    // or a sign outside the allowed set then rules out ordinary text such as "on / off".
    if (text.find('/') == std::string::npos) return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        // isalnum is undefined for negative values, which a plain char can have for bytes above
        // 127, hence the cast.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '/' || c == '-' || c == '.';
    });
}

std::optional<nlohmann::json> readJson(Findings& out, const fs::path& path, const std::string& source) {
    // Reports the failure itself and returns nothing, so callers can just leave. A full json value
    // serves here, because the manifests are looked up by name rather than row by row.
    const std::optional<std::string> text = engine::Files::ReadAll(path);
    if (!text) {
        out.push_back({source, "the file cannot be read"});
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(*text);
    } catch (const nlohmann::json::exception& e) {
        out.push_back({source, std::string("not valid JSON: ") + e.what()});
        return std::nullopt;
    }
}

bool isFile(const fs::path& path) {
    // The error_code form returns false for a missing or unreachable path, where the other form
    // can throw and end the whole check.
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

int32_t checkArt(Findings& out, const fs::path& folder) {
    const std::string source = "art/manifest.json";
    const auto manifest = readJson(out, folder / source, source);
    if (!manifest) return 0;
    // Without the images there is nothing to look names up in, so the checks of arrays and colours
    // are dropped as well.
    if (!manifest->is_object() || !manifest->contains("images") || !(*manifest)["images"].is_object()) {
        out.push_back({source, "no \"images\" object"});
        return 0;
    }
    const nlohmann::json& images = (*manifest)["images"];
    int32_t pictures = 0;
    for (const auto& [name, entry] : images.items()) {
        // Counted before the entry is examined, so the total is the number of names listed, faulty
        // entries included.
        ++pictures;
        const std::string where = source + ", picture " + inQuotes(name);
        if (!entry.is_object() || !entry.contains("path") || !entry["path"].is_string()) {
            out.push_back({where, "no \"path\""});
            continue;
        }
        const std::string path = entry["path"].get<std::string>();
        if (!isFile(folder / path)) out.push_back({where, "the file " + path + " does not exist"});
    }
    const auto known = [&](const std::string& name) { return images.contains(name); };
    const auto& enums = enumerationsByName();
    // The index text may carry a remark after a blank: "GROUND_TYPE (by value)" is cut to
    // "GROUND_TYPE". A null result means no known enumeration, and the counts are then not
    // compared. The pointer leads into the static table of enumerationsByName.
    const auto indexedBy = [&](const nlohmann::json& array) -> const std::vector<std::pair<std::string, int32_t>>* {
        if (!array.contains("index") || !array["index"].is_string()) return nullptr;
        const std::string index = array["index"].get<std::string>();
        const auto found = enums.find(index.substr(0, index.find(' ')));
        return found == enums.end() ? nullptr : &found->second;
    };

    // Stands in for absent parts, since operator[] on a const json must not be given a key that is
    // missing. It has to outlive the references bound to it below, so it is a named variable.
    const nlohmann::json empty = nlohmann::json::object();
    const nlohmann::json& arrays = manifest->contains("arrays") ? (*manifest)["arrays"] : empty;
    for (const auto& [field, array] : arrays.items()) {
        const std::string where = source + ", array " + inQuotes(field);
        const auto* members = indexedBy(array);
        if (array.contains("items") && array["items"].is_array()) {
            const auto& items = array["items"];
            for (size_t i = 0; i < items.size(); ++i)
                if (!items[i].is_string() || !known(items[i].get<std::string>()))
                    out.push_back({where + ", entry " + std::to_string(i), "names no picture of \"images\": " + items[i].dump()});
            // An empty item list beside records means the data sits in the records, so its size
            // says nothing.
            const bool recordsOnly = items.empty() && array.contains("records");
            if (members && !recordsOnly && items.size() != members->size())
                out.push_back({where, std::to_string(items.size()) + " entries for the " + std::to_string(members->size()) +
                                          " members of " + array["index"].get<std::string>()});
        }
        if (array.contains("records") && array["records"].is_object()) {
            const auto& records = array["records"];
            for (const auto& [key, record] : records.items()) {
                if (!record.is_object()) continue;
                for (const auto& [name, value] : record.items()) {
                    // A field may hold one text or a list of texts; both are gathered so one test
                    // serves them. Other kinds of value, such as numbers, cannot name a picture.
                    std::vector<std::string> refs;
                    if (value.is_string()) refs.push_back(value.get<std::string>());
                    else if (value.is_array())
                        for (const auto& v : value)
                            if (v.is_string()) refs.push_back(v.get<std::string>());
                    for (const std::string& ref : refs)
                        if (looksLikePictureName(ref) && !known(ref))
                            out.push_back({where + ", record " + inQuotes(key) + ", " + name, "names no picture of \"images\": " + inQuotes(ref)});
                }
            }
            // Record keys are member names, so a member is looked up directly; NONE and its like
            // are not asked for, as realMembers leaves them out.
            if (members)
                for (const auto& [member, value] : *members)
                    if (!records.contains(member)) out.push_back({where, "no record for " + member});
        }
    }
    if (manifest->contains("colors") && (*manifest)["colors"].is_object()) {
        const auto& colors = (*manifest)["colors"];
        // Maps a colour list to the enumeration it follows. Here the text must be the bare name,
        // with no remark cut off as for the arrays.
        const nlohmann::json& index = colors.contains("index") ? colors["index"] : empty;
        const auto isHex = [](const std::string& c) {
            // "#1a2b3c" passes: seven characters, a '#' and six hex digits. The size is tested
            // first, so c[0] is there to read.
            return c.size() == 7 && c[0] == '#' &&
                   std::all_of(c.begin() + 1, c.end(), [](char d) { return std::isxdigit(static_cast<unsigned char>(d)); });
        };
        for (const auto& [field, value] : colors.items()) {
            if (field == "index" || !value.is_array()) continue;
            const std::string where = source + ", colours " + inQuotes(field);
            for (const auto& c : value)
                if (!c.is_string() || !isHex(c.get<std::string>()))
                    out.push_back({where, "not a #rrggbb colour: " + c.dump()});
            if (index.contains(field) && index[field].is_string()) {
                const auto found = enums.find(index[field].get<std::string>());
                if (found != enums.end() && found->second.size() != value.size())
                    out.push_back({where, std::to_string(value.size()) + " colours for the " +
                                              std::to_string(found->second.size()) + " members of " + found->first});
            }
        }
    }
    return pictures;
}

int32_t checkAudio(Findings& out, const fs::path& folder) {
    const std::string source = "audio/manifest.json";
    const auto manifest = readJson(out, folder / source, source);
    if (!manifest || !manifest->is_object()) return 0;
    int32_t sounds = 0;
    const auto fileOf = [&](const nlohmann::json& entry, const std::string& where) {
        if (!entry.is_object() || !entry.contains("file") || !entry["file"].is_string()) {
            out.push_back({where, "no \"file\""});
            return;
        }
        const std::string file = entry["file"].get<std::string>();
        if (!isFile(folder / file)) out.push_back({where, "the file " + file + " does not exist"});
    };
    std::set<std::string> ids;
    if (!manifest->contains("sfx") || !(*manifest)["sfx"].is_array()) out.push_back({source, "no \"sfx\" array"});
    else
        for (const auto& entry : (*manifest)["sfx"]) {
            // Doubles as the position shown for an entry without an id, as in "sound #3".
            ++sounds;
            // An empty id stands for an entry that is no object, has no "soundId" or has one that
            // is no text, so one test below covers them.
            const std::string id = entry.is_object() && entry.contains("soundId") && entry["soundId"].is_string()
                                       ? entry["soundId"].get<std::string>()
                                       : std::string();
            const std::string where = source + ", sound " + (id.empty() ? "#" + std::to_string(sounds) : inQuotes(id));
            if (id.empty()) out.push_back({where, "no \"soundId\""});
            else if (!isMember<SoundManager::SOUND_ID>(id)) out.push_back({where, "not a member of SoundManager::SOUND_ID"});
            else if (!ids.insert(id).second) out.push_back({where, "the SOUND_ID is listed twice"});
            fileOf(entry, where);
        }
    // Works the other way round from the loop above: that one asks whether an entry has a member,
    // this one whether a member has an entry. With no "sfx" array ids is empty and each member is
    // reported.
    for (const auto& [name, value] : realMembers<SoundManager::SOUND_ID>())
        if (!ids.count(name)) out.push_back({source, "the SOUND_ID " + name + " has no sound (it would play nothing)"});

    // The music roles the sound manager reads.
    static constexpr const char* kRoles[] = {"musicMenuClip", "musicInGameClip", "musicMapClip", "musicWarClip",
                                             "musicArrival"};
    if (!manifest->contains("music") || !(*manifest)["music"].is_object()) {
        out.push_back({source, "no \"music\" object"});
        return sounds;
    }
    const auto& music = (*manifest)["music"];
    for (const char* role : kRoles)
        if (!music.contains(role)) out.push_back({source, std::string("no music for ") + role});
    // An unknown role is reported and its tracks are looked at all the same. A role holds either
    // one track or a list of them.
    for (const auto& [role, tracks] : music.items()) {
        const std::string where = source + ", music " + inQuotes(role);
        if (std::find_if(std::begin(kRoles), std::end(kRoles), [&](const char* r) { return role == r; }) == std::end(kRoles))
            out.push_back({where, "no music role of the sound manager has this name"});
        if (tracks.is_array()) {
            if (tracks.empty()) out.push_back({where, "no track"});
            for (const auto& track : tracks) fileOf(track, where);
        } else {
            fileOf(tracks, where);
        }
    }
    return sounds;
}

} // namespace

ContentCheck::ContentCheck(std::filesystem::path contentFolder) : folder_(std::move(contentFolder)) {}

std::vector<ContentFinding> ContentCheck::run() {
    Findings findings;
    // Starts from zero so that a second run on the same object does not add to the first one's
    // counts.
    totals_ = {};
    // The findings carry every line that matters; the readers' own chatter stays off the terminal.
    struct EchoOff {
        // The old setting is read as the member is initialised, before the constructor body turns
        // the echo off; the destructor puts it back on the early return as well.
        bool was = engine::Debug::Echo();
        EchoOff() { engine::Debug::SetEcho(false); }
        ~EchoOff() { engine::Debug::SetEcho(was); }
    } echoOff;
    // Declared after echoOff and so destroyed before it: whatever the application logs while
    // closing comes before the echo is restored. An application that already runs is used as it
    // is.
    std::unique_ptr<engine::Application> ownApp;
    if (!engine::Application::current())
        ownApp = std::make_unique<engine::Application>(std::make_unique<engine::HeadlessBackend>());
    if (ContentTableManager::Instance) {
        // A second holder would stand down at once and read nothing.
        findings.push_back({"content check", "a content holder already exists; the check needs its own"});
        return findings;
    }

    // Everything through the game's readers; on clean content they write nothing at all.
    const bool hadDictionary = LocalisationDatabase::HasInstance();
    engine::GameObject* object = engine::GameObject::Create("ContentCheck");
    ContentTableManager* holder = object->AddComponent<ContentTableManager>();
    // Bare file names for TableRules to skip. From "tables/RecipesSO.json, row 3" the 7 characters
    // of "tables/" are cut off; the comma is at index 21, so 14 characters are taken:
    // "RecipesSO.json".
    std::set<std::string> unread;
    {
        engine::LogCapture capture;
        holder->LoadShippedContent(folder_);
        for (const auto& line : capture.lines()) {
            findings.push_back({"reader", line.text});
            // Reader errors start with the file they stopped in.
            if (line.level == engine::LogLevel::Error && line.text.rfind("tables/", 0) == 0)
                unread.insert(line.text.substr(7, line.text.find_first_of(",:") - 7));
        }
    }

    // Kept after the raw check, since the rules on loot and constants go back to these rows.
    std::map<std::string, RawFile> raw;
    for (const TableSpec& spec : tableSpecs()) {
        RawFile file = readRaw(folder_ / "tables" / spec.file, "tables/" + spec.file);
        if (file.readable) checkRawTable(findings, file, spec);
        // Has to come before the move below empties the file. Rows of an unreadable file count
        // too, as far as they were read.
        totals_.tableRows += static_cast<int32_t>(file.rows.size());
        raw.emplace(spec.file, std::move(file));
    }
    TableRules(findings, *holder, raw, std::move(unread)).run();

    std::vector<fs::path> textFiles;
    // With the error_code a missing folder gives an empty loop rather than an exception; the
    // required keys are then reported as missing.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder_ / "texts", ec))
        if (entry.path().extension() == ".json") textFiles.push_back(entry.path());
    // Directory order is unspecified. Sorting keeps the findings in a steady order and decides
    // which file counts as the first place of a repeated key.
    std::sort(textFiles.begin(), textFiles.end());
    std::vector<RawFile> texts;
    for (const fs::path& path : textFiles) texts.push_back(readRaw(path, "texts/" + path.filename().string()));
    totals_.texts = checkTexts(findings, texts, *holder);

    checkLegacyTexts(findings, folder_);
    checkRepartition(findings, folder_);
    totals_.pictures = checkArt(findings, folder_);
    {
        // The view template asset's reader: a picture it asks for and the manifest lacks becomes a placeholder.
        engine::LogCapture capture;
        TemplateSO templates;
        templates.LoadFromManifest((folder_ / "art" / "manifest.json").string(), folder_.string());
        for (const auto& line : capture.lines())
            if (line.level != engine::LogLevel::Info) findings.push_back({"art/manifest.json", "the template reader logged: " + line.text});
    }
    totals_.sounds = checkAudio(findings, folder_);

    // Waits until here because the table rules and the text check use the holder, and comes before
    // ownApp goes away at the return.
    engine::Object::DestroyImmediate(object);
    // Removes a dictionary that was not there before the check and leaves an earlier one alone.
    // The state was noted before loading, since afterwards the two cases would look alike.
    if (!hadDictionary) LocalisationDatabase::ResetInstance();
    return findings;
}

void ContentCheck::writeReport(const std::vector<ContentFinding>& findings, std::ostream& out) const {
    // One line per finding, in the order the checks added them. The totals below are those of the
    // latest run, so run has to come first.
    for (const ContentFinding& f : findings) out << f.where << ": " << f.what << '\n';
    out << "content check of " << folder_.string() << ": " << totals_.tableRows << " table rows, " << totals_.texts
        << " texts, " << totals_.pictures << " pictures, " << totals_.sounds << " sounds; ";
    if (findings.empty()) out << "clean\n";
    else out << findings.size() << " problem(s)\n";
}

int runContentCheck(const std::filesystem::path& contentFolder, std::ostream& out) {
    ContentCheck check(contentFolder);
    const std::vector<ContentFinding> findings = check.run();
    check.writeReport(findings, out);
    // 0 and 1 match the exit states that usageText gives for --check-content.
    return findings.empty() ? 0 : 1;
}
