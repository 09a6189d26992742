// The content check: the shipped content passes it, and each kind of fault, planted in a copy of that content,
// is found and named with its place.
#include "app/ContentCheck.h"

#include "engine/Debug.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Puts each finding on its own indented "place: text" line, so a failed expectation prints the
// whole list; no findings give an empty string.
std::string describe(const std::vector<ContentFinding>& findings) {
    std::string text;
    for (const auto& f : findings) text += "  " + f.where + ": " + f.what + "\n";
    return text;
}

// Binary mode keeps the bytes as they are, so a file rewritten by replaceText differs only where
// the text was replaced. A file that cannot be opened gives an empty string, not an exception:
// Json::parse then throws on it, and replaceText fails its assertion.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// Replaces the whole file, or creates it when it is not there yet, which the UnknownFile case
// needs. The stream closes on return, so the text has left it before check() reads the folder.
void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// A copy of the shipped content to plant faults in. Tables, texts, Data and the two manifests are copied; the
// picture and sound folders are linked, so the manifests still find every file.
class ContentCopy {
public:
    ContentCopy() {
        // mkdtemp overwrites the six X's in place, so the pattern must be a writable string and
        // root_ is taken only after the call. Each copy gets a folder of its own, so tests that
        // run side by side do not see each other's faults.
        std::string pattern = (fs::temp_directory_path() / "terramund-content-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
        root_ = pattern;
        const fs::path shipped = TERRAMUND_CONTENT_DIR;
        // These must be real copies: the faults rewrite files here in place, and a linked folder
        // would pass the write through to the shipped content.
        for (const char* folder : {"tables", "texts", "Data"})
            fs::copy(shipped / folder, root_ / folder, fs::copy_options::recursive);
        for (const char* folder : {"art", "audio"}) {
            fs::create_directories(root_ / folder);
            // Only the files lying directly in art and audio, the manifests among them, are
            // copied. Everything deeper is reached through a link, so a test must never write or
            // delete below such a subfolder: it would change the shipped files.
            for (const auto& entry : fs::directory_iterator(shipped / folder)) {
                // The link target is the entry's path as it stands, so TERRAMUND_CONTENT_DIR has
                // to be absolute; a relative target would be looked up from the link's own folder.
                if (entry.is_directory()) fs::create_directory_symlink(entry.path(), root_ / folder / entry.path().filename());
                else fs::copy_file(entry.path(), root_ / folder / entry.path().filename());
            }
        }
    }
    ~ContentCopy() {
        // The overload with an error code does not throw on file system errors, as a destructor
        // must not. remove_all deletes the symbolic links themselves and does not follow them, so
        // the shipped pictures and sounds stay.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    const fs::path& root() const { return root_; }

    // Throws when the file is missing or is not valid JSON, which ends the running test as a
    // failure. The ordered Json type keeps the columns in file order through a read and a write.
    Json json(const std::string& relative) const { return Json::parse(readFile(root_ / relative)); }
    // A Json value can only be written as well-formed JSON with each key once, so broken syntax
    // and doubled keys have to be planted with replaceText.
    void setJson(const std::string& relative, const Json& value) const { writeFile(root_ / relative, value.dump(1)); }
    // Reads the file, lets the edit change the parsed value in place and writes all of it back.
    // The edit gets the root: an array of rows for tables and texts, an object for the two
    // manifests. The edit runs before this returns, so it may capture locals by reference.
    void editJson(const std::string& relative, const std::function<void(Json&)>& edit) const {
        Json value = json(relative);
        edit(value);
        setJson(relative, value);
    }
    // Replaces the first occurrence of `from`; the test fails when there is none.
    void replaceText(const std::string& relative, const std::string& from, const std::string& to) const {
        std::string text = readFile(root_ / relative);
        const size_t at = text.find(from);
        // A fatal assertion leaves only this function, and the caller runs on. The parameterised
        // test therefore asks for a fatal failure after planting.
        ASSERT_NE(at, std::string::npos) << from << " in " << relative;
        text.replace(at, from.size(), to);
        writeFile(root_ / relative, text);
    }

    // Runs a new ContentCheck on what is on disk now, so faults must be planted before the call.
    std::vector<ContentFinding> check() const { return ContentCheck(root_).run(); }

private:
    fs::path root_;
};

// Index of the first row whose column holds the value.
size_t rowWhere(const Json& rows, const std::string& column, const std::string& value) {
    // The column is looked up with contains first, because operator[] on a const Json object must
    // not be given a key it lacks. Rows may leave columns out.
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].contains(column) && rows[i][column] == value) return i;
    // Throwing makes a case fail at once when the row it wants to spoil is no longer in the
    // content, instead of spoiling some other row.
    throw std::runtime_error("no row with " + column + " = " + value);
}

// Drops every matching row, so erasing "HOUSE" takes all its levels. Rows without the column are
// kept, and no match leaves the table as it was. The kept rows go into a new array, which avoids
// erasing from the one being walked.
void eraseRowsWhere(Json& rows, const std::string& column, const std::string& value) {
    Json kept = Json::array();
    for (const auto& row : rows)
        if (!(row.contains(column) && row[column] == value)) kept.push_back(row);
    rows = kept;
}

TEST(ShippedContent, PassesEveryCheck) {
    // The check is a named object here because its totals are read after run().
    ContentCheck check(TERRAMUND_CONTENT_DIR);
    const auto findings = check.run();
    EXPECT_TRUE(findings.empty()) << describe(findings);
    // It walked the whole of it.
    EXPECT_GT(check.totals().tableRows, 300);
    // The totals are lower bounds with room below the real counts, so content can grow freely.
    // Without them, a check that read nothing would report no findings and pass.
    EXPECT_GT(check.totals().texts, 900);
    EXPECT_GT(check.totals().pictures, 700);
    EXPECT_GT(check.totals().sounds, 30);
}

// When this fails while PassesEveryCheck passes, look at how ContentCopy builds the folder, not at
// the content.
TEST(ShippedContent, ACopyIsCleanToo) {
    // The planted-fault cases below start from this copy, so it must be clean as it is.
    ContentCopy copy;
    const auto findings = copy.check();
    EXPECT_TRUE(findings.empty()) << describe(findings);
}

// One row of kFaults: a way to spoil a clean copy and the finding that must follow.
struct PlantedFault {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    // Gets a fresh copy each time, so faults never add up. A const reference is enough, since the
    // editing methods change files and not the object.
    std::function<void(const ContentCopy&)> plant;
    // Some finding's place contains `where` and its text contains `what`.
    const char* where;
    // Matched as a substring, like the place, so an entry quotes just the part that tells its
    // fault from others.
    const char* what;
};

// Holds no state; it only ties the parameter type to the suite.
class PlantedFaults : public ::testing::TestWithParam<PlantedFault> {};

TEST_P(PlantedFaults, AreFoundWithTheirPlace) {
    const PlantedFault& fault = GetParam();
    ContentCopy copy;
    fault.plant(copy);
    // Stops when replaceText did not find its text: the copy would still be clean, and a missing
    // finding would only hide the real cause.
    if (::testing::Test::HasFatalFailure()) return;
    const auto findings = copy.check();
    // Place and text must match within the same finding. Further findings are allowed, because one
    // fault can show up twice: the name "HOSUE" is reported both at its row and as a line from the
    // reader.
    const bool found = std::any_of(findings.begin(), findings.end(), [&](const ContentFinding& f) {
        return f.where.find(fault.where) != std::string::npos && f.what.find(fault.what) != std::string::npos;
    });
    EXPECT_TRUE(found) << "expected \"" << fault.where << "\" / \"" << fault.what << "\" among:\n" << describe(findings);
}

// Json indices count from 0 and the reported rows from 1, so a fault in rows[2] is expected at row
// 3. Where the expected place is "reader", the file, row and column stand in the text instead.
// Many entries rely on the order of the shipped rows, such as HOUSE levels 1 to 3 opening
// StructureSO.json, and need adjusting when that order changes.
const PlantedFault kFaults[] = {
    // Reader errors come with the file, the row and the column.
    {"MalformedNumber",
     [](const ContentCopy& c) { c.editJson("tables/StructureSO.json", [](Json& rows) { rows[2]["Level"] = "three"; }); },
     "reader", "tables/StructureSO.json, row 3, column \"Level\""},
    {"BrokenJson", [](const ContentCopy& c) { c.replaceText("tables/TagsSO.json", "[", "[{"); }, "reader",
     "tables/TagsSO.json"},
    {"UnknownFile", [](const ContentCopy& c) { c.setJson("tables/Extra.json", Json::array()); }, "reader",
     "tables/Extra.json: no table reads this file"},

    // Names that no member has: the readers only log them and fall back.
    {"UnknownStructureName",
     [](const ContentCopy& c) { c.editJson("tables/StructureSO.json", [](Json& rows) { rows[0]["Name"] = "HOSUE"; }); },
     "tables/StructureSO.json, row 1, column \"Name\"", "\"HOSUE\" is not a member of STRUCTURE_NAMES"},
    {"FallbackLogLine",
     [](const ContentCopy& c) { c.editJson("tables/StructureSO.json", [](Json& rows) { rows[0]["Name"] = "HOSUE"; }); },
     "reader", "HOSUE"},
    {"UnknownResourceInAList",
     [](const ContentCopy& c) {
         // The first entry is good and the second is not, which shows that the check goes on past
         // the start of a list joined by "+".
         c.editJson("tables/RecipesSO.json", [](Json& rows) { rows[0]["OutResources"] = "2 FOOD+1 GOLDD"; });
     },
     "tables/RecipesSO.json, row 1, column \"OutResources\"", "\"GOLDD\" is not a member of RESOURCE_TYPES"},
    {"UnknownGroundInAList",
     [](const ContentCopy& c) {
         // This list is joined by "-"; again only the second name is wrong.
         c.editJson("tables/StructureSO.json", [](Json& rows) { rows[0]["SlotForbidden"] = "VOLCANIC-LAVA"; });
     },
     "tables/StructureSO.json, row 1, column \"SlotForbidden\"", "\"LAVA\" is not a member of GROUND_TYPE"},
    {"UnknownDigType",
     [](const ContentCopy& c) { c.editJson("tables/StructureSO.json", [](Json& rows) { rows[0]["digType"] = "SOILD"; }); },
     "tables/StructureSO.json, row 1, column \"digType\"", "\"SOILD\""},
    {"UnknownConstant",
     [](const ContentCopy& c) {
         // The inner pairs each start with a string, so the braces build one object with two
         // columns. It goes in as the last row, and the expected row 32 means 31 shipped rows:
         // adding a constant to the shipped table moves that number.
         c.editJson("tables/ConstantsSO.json", [](Json& rows) { rows.push_back({{"Name", "DAY_LENGHT"}, {"Value", "3"}}); });
     },
     "tables/ConstantsSO.json, row 32, column \"Name\"", "\"DAY_LENGHT\" is not a member of the ConstantsSO fields"},
    {"MisspeltColumn",
     [](const ContentCopy& c) {
         c.editJson("tables/StructureSO.json", [](Json& rows) {
             // The value is copied before the old column is erased, so the row keeps its data and
             // differs only in the column's name.
             rows[4]["Pollutoin"] = rows[4]["Pollution"];
             rows[4].erase("Pollution");
         });
     },
     "tables/StructureSO.json, row 5, column \"Pollutoin\"", "no reader reads this column"},

    // Keys given twice.
    {"ColumnWrittenTwice",
     [](const ContentCopy& c) { c.replaceText("tables/TagsSO.json", "\"ScoreBonus\"", "\"ScoreBonus\": \"1\", \"ScoreBonus\""); },
     "tables/TagsSO.json, row 1, column \"ScoreBonus\"", "written twice"},
    {"StructureLevelTwice",
     [](const ContentCopy& c) {
         // The copy of the first row goes right behind it, so the second HOUSE_1 is row 2, the row
         // the reader must name.
         c.editJson("tables/StructureSO.json", [](Json& rows) { rows.insert(rows.begin() + 1, rows[0]); });
     },
     "reader", "tables/StructureSO.json, row 2, column \"Name\": the level HOUSE_1 appears twice"},
    {"TextKeyInTwoFiles",
     [](const ContentCopy& c) {
         // Takes a whole row from another file, so the row itself is complete and only its key is
         // at fault. The finding is placed in the later file and points back to the earlier one.
         c.editJson("texts/60_ui.json", [&](Json& rows) { rows.push_back(c.json("texts/10_resources.json")[0]); });
     },
     "texts/60_ui.json", "is already in texts/10_resources.json, row 1"},
    {"ConstantTwice",
     [](const ContentCopy& c) { c.editJson("tables/ConstantsSO.json", [](Json& rows) { rows.push_back(rows[0]); }); },
     "tables/ConstantsSO.json", "is given twice"},

    // Texts.
    {"MissingFamilyKey",
     [](const ContentCopy& c) { c.editJson("texts/10_resources.json", [](Json& rows) { eraseRowsWhere(rows, "Name", "RESOURCE_5"); }); },
     "texts", "\"RESOURCE_5\" (\"RESOURCE_\" + RESOURCE_TYPES value)"},
    {"MissingStructureLevelKey",
     [](const ContentCopy& c) { c.editJson("texts/20_structures.json", [](Json& rows) { eraseRowsWhere(rows, "Name", "SHIELD_3"); }); },
     "texts", "\"SHIELD_3\""},
    {"MissingTaskText",
     [](const ContentCopy& c) {
         // The unknown id sits in a table, but the finding is placed at "texts", because the check
         // reports the key that the texts lack and adds what asks for it.
         c.editJson("tables/TaskAdminsSO.json", [](Json& rows) { rows[0]["Text"] = "TASK_NOBODY_WROTE"; });
     },
     "texts", "\"TASK_NOBODY_WROTE\" (task text id"},
    {"MissingFixedKey",
     [](const ContentCopy& c) { c.editJson("texts/60_ui.json", [](Json& rows) { eraseRowsWhere(rows, "Name", "yes_sir"); }); },
     "texts", "\"yes_sir\" (fixed key)"},
    {"EmptyLanguageCell",
     [](const ContentCopy& c) { c.editJson("texts/10_resources.json", [](Json& rows) { rows[3]["Ru"] = "  "; }); },
     "texts/10_resources.json, row 4 (RESOURCE_3), column \"Ru\"", "an empty text"},
    {"MissingLanguageColumn",
     [](const ContentCopy& c) { c.editJson("texts/10_resources.json", [](Json& rows) { rows[3].erase("Jp"); }); },
     "texts/10_resources.json, row 4", "no Jp column"},
    {"BrokenPlaceholder",
     [](const ContentCopy& c) {
         c.editJson("texts/10_resources.json", [](Json& rows) {
             const size_t row = rowWhere(rows, "Name", "RESOURCE_DISCOVER_0");
             std::string jp = rows[row]["Jp"];
             // Three is the length of "{0}". If the Japanese text had no placeholder, find would
             // give npos and erase would throw, so the case cannot pass by accident. The other
             // languages keep theirs, which makes Jp the odd one out.
             jp.erase(jp.find("{0}"), 3);
             rows[row]["Jp"] = jp;
         });
     },
     "(RESOURCE_DISCOVER_0)", "the placeholder \"{0}\" is missing in Jp"},
    {"LegacyEmptyCell",
     [](const ContentCopy& c) { c.replaceText("Data/Cindermoth2DBTexts.txt", "Tap to start", " "); },
     "Data/Cindermoth2DBTexts.txt, line 3, field 2", "an empty cell"},

    // The rules the game relies on.
    {"PriceRepeatsAType",
     [](const ContentCopy& c) {
         // Both entries name a known type with an amount, so the fault is the repeat and not a bad
         // name.
         c.editJson("tables/RecipesSO.json", [](Json& rows) { rows[0]["InResources"] = "2 WOOD+3 WOOD"; });
     },
     "tables/RecipesSO.json, REC_CULTURE_1", "InResources repeats the resource type WOOD"},
    {"LoadoutRepeatsAType",
     [](const ContentCopy& c) {
         c.editJson("tables/ScenarioSO_customLoadout.json", [](Json& rows) { rows[0]["listOfResources"] = "10 WOOD+5 WOOD"; });
     },
     "tables/ScenarioSO_customLoadout.json", "repeats the resource type WOOD"},
    {"LootTableWithoutName",
     [](const ContentCopy& c) { c.editJson("tables/LootTableSO.json", [](Json& rows) { rows[0].erase("Name"); }); },
     "reader", "tables/LootTableSO.json, row 1, column \"Name\": the first row must open a table"},
    {"LootTablesOutOfOrder",
     [](const ContentCopy& c) {
         c.editJson("tables/LootTableSO.json", [](Json& rows) {
             // Swaps the two table names in one pass, since each row is tested on its old name.
             // Rows without a Name are left alone, so each run of rows stays together under its
             // opening row and only the order of the names changes.
             for (auto& row : rows)
                 if (row.contains("Name")) row["Name"] = row["Name"] == "ICE_ASTEROID" ? "METAL_ASTEROID" : row["Name"] == "METAL_ASTEROID" ? "ICE_ASTEROID" : row["Name"];
         });
     },
     "tables/LootTableSO.json, row 1", "rows follow the members' order"},
    {"TemperatureBandGap",
     [](const ContentCopy& c) {
         c.editJson("tables/PlanetMatriceSO.json", [](Json& rows) {
             // The cells hold numbers as strings, hence stoi here and the quoted "0". A row with a
             // maximum of 401 loses its weight and one with 400 keeps it, so the hottest
             // temperatures are left without a row that can be drawn.
             for (auto& row : rows)
                 if (std::stoi(row["maxTemperature"].get<std::string>()) > 400) row["Weight"] = "0";
         });
     },
     "tables/PlanetMatriceSO.json", "no planet type row with a weight covers"},
    {"FirstPlanetBandGap",
     [](const ContentCopy& c) {
         c.editJson("tables/PlanetMatriceSO.json", [](Json& rows) {
             // Weight and temperatures stay as they are; the row is only barred for first planets,
             // so the finding must come from the first-planet rule, at 0 K.
             rows[rowWhere(rows, "MiniPlanetGraph", "HOTH")]["FirstPlanetForbidden"] = "True";
         });
     },
     "tables/PlanetMatriceSO.json", "no first-planet type row with a weight covers 0 K"},
    {"LevelsNotConsecutive",
     [](const ContentCopy& c) {
         c.editJson("tables/StructureSO.json", [](Json& rows) {
             // Copied before the erase, which moves the later rows up. HOUSE_3 leaves index 2, two
             // rows of what follows take indices 2 and 3, and it returns at index 4, reported as
             // row 5 and cut off from HOUSE_2.
             const Json house3 = rows[2];
             rows.erase(rows.begin() + 2);
             rows.insert(rows.begin() + 4, house3);
         });
     },
     "tables/StructureSO.json, row 5 (HOUSE_3)", "not in consecutive rows"},
    {"LevelSkipped",
     [](const ContentCopy& c) { c.editJson("tables/StructureSO.json", [](Json& rows) { rows.erase(rows.begin() + 1); }); },
     "tables/StructureSO.json, row 2 (HOUSE_3)", "level 3 where level 2 is expected"},
    {"NoShip",
     [](const ContentCopy& c) { c.editJson("tables/StructureSO.json", [](Json& rows) { eraseRowsWhere(rows, "Name", "SHIP"); }); },
     "tables/StructureSO.json", "SHIP_1 is missing"},
    {"NoHouse",
     [](const ContentCopy& c) {
         // Removes every HOUSE level; the finding names the first one.
         c.editJson("tables/StructureSO.json", [](Json& rows) { eraseRowsWhere(rows, "Name", "HOUSE"); });
     },
     "tables/StructureSO.json", "HOUSE_1 is missing"},
    {"ResourcesOutOfOrder",
     [](const ContentCopy& c) { c.editJson("tables/ResourceSO.json", [](Json& rows) { std::swap(rows[0], rows[1]); }); },
     "tables/ResourceSO.json, row 1", "STONE stands where WOOD belongs"},
    {"ResourceMissing",
     [](const ContentCopy& c) { c.editJson("tables/ResourceSO.json", [](Json& rows) { rows.erase(rows.end() - 1); }); },
     "tables/ResourceSO.json", "32 rows where 33 are expected"},
    {"RecipeMissing",
     [](const ContentCopy& c) { c.editJson("tables/RecipesSO.json", [](Json& rows) { rows.erase(rows.begin()); }); },
     "tables/RecipesSO.json", "REC_CULTURE_1 has no row"},
    {"ScenarioMissing",
     [](const ContentCopy& c) { c.editJson("tables/ScenarioSO.json", [](Json& rows) { eraseRowsWhere(rows, "Name", "MISSION_HUNT"); }); },
     "tables/ScenarioSO.json", "MISSION_HUNT has no row"},
    {"BiomeMissing",
     [](const ContentCopy& c) { c.editJson("tables/BiomeSO.json", [](Json& rows) { eraseRowsWhere(rows, "groundType", "SWAMP"); }); },
     "tables/BiomeSO.json", "SWAMP has no row"},
    {"TagMissing",
     [](const ContentCopy& c) { c.editJson("tables/TagsSO.json", [](Json& rows) { eraseRowsWhere(rows, "Name", "WINDY"); }); },
     "tables/TagsSO.json", "14 rows where 15 are expected"},
    {"FactionActionMissing",
     [](const ContentCopy& c) { c.editJson("tables/FactionActionSO.json", [](Json& rows) { rows.erase(rows.end() - 1); }); },
     "tables/FactionActionSO.json", "COLONIZE has no row"},
    {"SpeciesMissing",
     [](const ContentCopy& c) { c.editJson("tables/AnimalsSO.json", [](Json& rows) { eraseRowsWhere(rows, "Name", "OWL"); }); },
     "tables/AnimalsSO.json", "OWL has no row"},
    {"ResearchMissing",
     [](const ContentCopy& c) { c.editJson("tables/ResearchSO.json", [](Json& rows) { eraseRowsWhere(rows, "Name", "SPY"); }); },
     "tables/ResearchSO.json", "SPY has no row"},
    {"NaturalFeatureMissing",
     [](const ContentCopy& c) {
         c.editJson("tables/NaturalStructureSO.json", [](Json& rows) { eraseRowsWhere(rows, "Name", "NAT_VOLCANO"); });
     },
     "tables/NaturalStructureSO.json", "NAT_VOLCANO has no row"},
    {"ConstantMissing",
     [](const ContentCopy& c) {
         c.editJson("tables/ConstantsSO.json", [](Json& rows) { eraseRowsWhere(rows, "Name", "PLANET_DEFAULT_TIME_PERIOD"); });
     },
     "tables/ConstantsSO.json", "PLANET_DEFAULT_TIME_PERIOD has no row"},
    {"ScenarioAsksForAMissingLevel",
     [](const ContentCopy& c) {
         // The structure is known and only the level is not: the last number is the level, as the
         // expected "HOUSE level 7" shows.
         c.editJson("tables/ScenarioSO.json", [](Json& rows) { rows[rowWhere(rows, "Name", "TUTORIAL")]["Structure"] = "2 HOUSE 7"; });
     },
     "tables/ScenarioSO.json, TUTORIAL, column \"Structure\"", "HOUSE level 7"},
    {"RecipeOnALevelThatDoesNotExist",
     [](const ContentCopy& c) { c.editJson("tables/RecipesSO.json", [](Json& rows) { rows[0]["UnlockLevel"] = "9"; }); },
     "tables/RecipesSO.json, REC_CULTURE_1", "BASIC_FARM stops at level 3"},

    // Pictures and sounds.
    {"PictureFileMissing",
     [](const ContentCopy& c) {
         // The manifest is changed and no picture is deleted, because art/icons is a link into the
         // shipped content.
         c.editJson("art/manifest.json", [](Json& m) { m["images"]["rank/S"]["path"] = "art/icons/rank/none.svg"; });
     },
     "art/manifest.json, picture \"rank/S\"", "the file art/icons/rank/none.svg does not exist"},
    {"ArrayNamesNoPicture",
     [](const ContentCopy& c) { c.editJson("art/manifest.json", [](Json& m) { m["arrays"]["rankIcon"]["items"][0] = "rank/Z"; }); },
     "art/manifest.json, array \"rankIcon\", entry 0", "names no picture"},
    {"ArrayShorterThanItsEnumeration",
     [](const ContentCopy& c) { c.editJson("art/manifest.json", [](Json& m) { m["arrays"]["rankIcon"]["items"].erase(4); }); },
     "art/manifest.json, array \"rankIcon\"", "4 entries for the 5 members of RANK"},
    {"RecordNamesNoPicture",
     [](const ContentCopy& c) {
         c.editJson("art/manifest.json", [](Json& m) {
             // Spoils the second sprite of a single record, so the finding has to name the record
             // as well as the array.
             m["arrays"]["structureViews"]["records"]["HOUSE"]["artificialLevelSprites"][1] = "structure/HOUSE_9";
         });
     },
     "art/manifest.json, array \"structureViews\", record \"HOUSE\"", "\"structure/HOUSE_9\""},
    {"TemplatePictureMissing",
     [](const ContentCopy& c) { c.editJson("art/manifest.json", [](Json& m) { m["arrays"].erase("civColorEmpty"); }); },
     "art/manifest.json", "the template reader logged: "},
    {"SoundFileMissing",
     [](const ContentCopy& c) { c.editJson("audio/manifest.json", [](Json& m) { m["sfx"][3]["file"] = "audio/sfx/gone.wav"; }); },
     "audio/manifest.json, sound \"EXTRACT_DEFAULT\"", "the file audio/sfx/gone.wav does not exist"},
    {"MusicFileMissing",
     [](const ContentCopy& c) {
         // The clip is a list, and the second entry is the spoiled one, so the check must look
         // past the first.
         c.editJson("audio/manifest.json", [](Json& m) { m["music"]["musicInGameClip"][1]["file"] = "audio/music/gone.ogg"; });
     },
     "audio/manifest.json, music \"musicInGameClip\"", "audio/music/gone.ogg does not exist"},
    {"SoundIdWithoutASound",
     [](const ContentCopy& c) { c.editJson("audio/manifest.json", [](Json& m) { m["sfx"].erase(m["sfx"].size() - 1); }); },
     "audio/manifest.json", "the SOUND_ID RELATIONSHIP_CHANGE has no sound"},
    {"SoundIdMisspelt",
     [](const ContentCopy& c) { c.editJson("audio/manifest.json", [](Json& m) { m["sfx"][2]["soundId"] = "EXTRACT_WODO"; }); },
     "audio/manifest.json, sound \"EXTRACT_WODO\"", "not a member of SoundManager::SOUND_ID"},
    {"MusicRoleMissing",
     [](const ContentCopy& c) { c.editJson("audio/manifest.json", [](Json& m) { m["music"].erase("musicWarClip"); }); },
     "audio/manifest.json", "no music for musicWarClip"},
    {"SoundListedTwice",
     [](const ContentCopy& c) { c.editJson("audio/manifest.json", [](Json& m) { m["sfx"][1]["soundId"] = m["sfx"][0]["soundId"]; }); },
     "audio/manifest.json, sound \"EXTRACT_LIQUID\"", "listed twice"},
};

// Each fault runs as a test of its own, for example
// Content/PlantedFaults.AreFoundWithTheirPlace/BrokenJson, and can be picked out with a filter.
INSTANTIATE_TEST_SUITE_P(Content, PlantedFaults, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<PlantedFault>& info) { return std::string(info.param.name); });

// Covers the command's own layer, its return value and printed report; the findings themselves are
// covered above.
TEST(ContentCheckCommand, ExitsZeroOnCleanContentAndOneWithAReport) {
    std::ostringstream clean;
    EXPECT_EQ(runContentCheck(TERRAMUND_CONTENT_DIR, clean), 0);
    EXPECT_NE(clean.str().find("; clean\n"), std::string::npos) << clean.str();

    ContentCopy copy;
    copy.editJson("tables/StructureSO.json", [](Json& rows) { rows[0]["Name"] = "HOSUE"; });
    std::ostringstream report;
    EXPECT_EQ(runContentCheck(copy.root(), report), 1);
    // The report joins place and text with ": ", so this one string takes in both halves of the
    // UnknownStructureName finding.
    EXPECT_NE(report.str().find("tables/StructureSO.json, row 1, column \"Name\": \"HOSUE\" is not a member"),
              std::string::npos)
        << report.str();
    EXPECT_NE(report.str().find("problem(s)\n"), std::string::npos) << report.str();
}

TEST(ContentCheckCommand, AMissingFolderIsReportedNotCrashedOn) {
    std::ostringstream report;
    // A folder that does not exist must end in a report and the value 1; an exception leaving
    // runContentCheck would fail the test.
    EXPECT_EQ(runContentCheck("/nonexistent/terramund/content", report), 1);
    EXPECT_NE(report.str().find("cannot be read"), std::string::npos) << report.str();
}

} // namespace
