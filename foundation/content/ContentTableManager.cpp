/*
 * Owns the game's content tables and fills them from two directions: the shipped JSON files, and
 * rows handed over under a worksheet name. LoadShippedContent reads the files in dependency order,
 * joins the text files into one table and records their keys; deliver and the Init entry points
 * pass a single worksheet to its reader. Readers run inside runReader or readTexts, which turn an
 * exception into a log line, so one bad table does not stop the next. Awake publishes the tables
 * through static pointers and OnDestroy withdraws them. Awake should precede loading, because the
 * structure lookups are rebuilt only while a GoogleSheetDatabase instance is registered.
 */
#include "foundation/content/ContentTableManager.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Singleton.h"
#include "foundation/content/AnimalsSO.h"
#include "foundation/content/BiomeSO.h"
#include "foundation/content/ConstantsSO.h"
#include "foundation/content/ContentLinks.h"
#include "foundation/content/FactionActionSO.h"
#include "foundation/content/GoogleSheetDatabase.h"
#include "foundation/content/JsonRows.h"
#include "foundation/content/LocalisationDatabase.h"
#include "foundation/content/LootTableSO.h"
#include "foundation/content/NaturalStructureSO.h"
#include "foundation/content/PlanetMatriceSO.h"
#include "foundation/content/RecipesSO.h"
#include "foundation/content/ResearchSO.h"
#include "foundation/content/ResourceSO.h"
#include "foundation/content/ScenarioSO.h"
#include "foundation/content/SheetDataConnector.h"
#include "foundation/content/StructureSO.h"
#include "foundation/content/TagsSO.h"
#include "foundation/content/TaskAdminsSO.h"
#include "foundation/content/TextDataSO.h"

#include <algorithm>
#include <system_error>

// The storage behind the public table pointers, allocated as one block so that the tables live and
// die together. The header only declares this type, so code that creates or destroys it must stay
// in this file, where it is complete.
struct ContentTableManager::Tables {
    TextDataSO text;
    StructureSO structure;
    ConstantsSO constants;
    NaturalStructureSO natural;
    RecipesSO recipes;
    ResearchSO research;
    AnimalsSO animals;
    BiomeSO biomes;
    PlanetMatriceSO planetMatrices;
    TaskAdminsSO taskAdmins;
    ResourceSO resources;
    LootTableSO loot;
    ScenarioSO scenarios;
    FactionActionSO factionActions;
    TagsSO tags;
    // Used as the global lookup object only when no other instance is registered by the time Awake
    // runs.
    GoogleSheetDatabase lookups;
};

namespace {

// Builds the log text from the parts of the error that are known: source "tables/RecipesSO.json",
// row 3, column "Name" and detail "x" give: tables/RecipesSO.json, row 3, column "Name": x. Row 0
// and an empty column are left out. The caller's source stands in for the error's own table name.
std::string describe(const std::string& source, const ContentError& e) {
    std::string text = source;
    if (e.row() > 0) text += ", row " + std::to_string(e.row());
    if (!e.column().empty()) text += ", column \"" + e.column() + "\"";
    return text + ": " + e.detail();
}

// A plain function, so that its address can be stored in ContentLinks. The singleton is asked at
// each call, so nothing is looked up when the link is set.
std::string localise(std::string_view key) { return LocalisationDatabase::Instance().getString(key); }

} // namespace

// The pointers are wired here rather than in Awake, so the tables can be reached as soon as the
// object exists, even before it is registered as the instance.
ContentTableManager::ContentTableManager() : own_(std::make_unique<Tables>()) {
    textDataSo = &own_->text;
    structureSo = &own_->structure;
    constantsSo = &own_->constants;
    naturalStructureSo = &own_->natural;
    recipeSo = &own_->recipes;
    researchSo = &own_->research;
    animalsSo = &own_->animals;
    biomeSo = &own_->biomes;
    planetMatriceSo = &own_->planetMatrices;
    taskAdminSo = &own_->taskAdmins;
    resourceSo = &own_->resources;
    lootTableSo = &own_->loot;
    scenarioSo = &own_->scenarios;
    factionActionSo = &own_->factionActions;
    tagsSo = &own_->tags;
    // Shares one table with resourceSo, so rows read into either show through both. Setting one
    // pointer to another table later does not move the other.
    diggableResourceSO = &own_->resources;
}

// Runs the cleanup for a holder destroyed without an earlier OnDestroy call. The body runs before
// own_ is released, so the static pointers are withdrawn while the tables still exist.
ContentTableManager::~ContentTableManager() { OnDestroy(); }

void ContentTableManager::Awake() {
    // A refused copy leaves before touching any global, and registered_ stays false, which makes
    // its Start and OnDestroy do nothing.
    if (!engine::ClaimPersistentInstance(this, Instance)) return;
    registered_ = true;

    ContentLinks::resourceTable = resourceSo;
    ContentLinks::localise = &localise;
    // These three statics are filled only when empty, so a lookup object or table registered
    // earlier stays in use. OnDestroy compares before clearing for the same reason.
    if (!GoogleSheetDatabase::instance) GoogleSheetDatabase::instance = &own_->lookups;
    if (!GoogleSheetDatabase::structureSO) GoogleSheetDatabase::structureSO = structureSo;
    if (!GoogleSheetDatabase::naturalstructureSO) GoogleSheetDatabase::naturalstructureSO = naturalStructureSo;

    // The text connector of the online refresh lives on the holder's object.
    GoogleSheetDatabase* lookups = GoogleSheetDatabase::instance;
    // The lookup object may belong to someone else and already have a connector; that one is kept,
    // along with its destination.
    if (!lookups->TextDataBaseConnector) {
        SheetDataConnector* connector = gameObject()->AddComponent<SheetDataConnector>();
        connector->worksheetName = std::string(kTextWorksheet);
        connector->LoadSettings();
        connector->dataDestinationObject = this;
        lookups->TextDataBaseConnector = connector;
    }
}

void ContentTableManager::Start() {
    // The flag is static, so the refresh starts once per run of the program, even if this holder
    // is destroyed and another registers later.
    if (!registered_ || refreshStarted_) return;
    refreshStarted_ = true;
    if (GoogleSheetDatabase::instance) GoogleSheetDatabase::instance->Init();
}

void ContentTableManager::OnDestroy() {
    // Makes a second call harmless, which matters because the destructor calls this again after a
    // normal OnDestroy.
    if (!registered_) return;
    registered_ = false;
    if (Instance == this) Instance = nullptr;
    if (ContentLinks::resourceTable == resourceSo) ContentLinks::resourceTable = nullptr;
    // When the lookups are the holder's own, they go away with own_, so dropping the instance
    // pointer is enough. Lookups owned elsewhere outlive this object, so the branch below detaches
    // their connector if it delivers here; otherwise it would keep a dangling destination.
    if (GoogleSheetDatabase::instance == &own_->lookups) {
        GoogleSheetDatabase::instance = nullptr;
    } else if (GoogleSheetDatabase::instance && GoogleSheetDatabase::instance->TextDataBaseConnector &&
               GoogleSheetDatabase::instance->TextDataBaseConnector->dataDestinationObject == this) {
        GoogleSheetDatabase::instance->TextDataBaseConnector->dataDestinationObject = nullptr;
    }
    if (GoogleSheetDatabase::structureSO == structureSo) GoogleSheetDatabase::structureSO = nullptr;
    if (GoogleSheetDatabase::naturalstructureSO == naturalStructureSo) GoogleSheetDatabase::naturalstructureSO = nullptr;
}

// Returns true only if the reader finished. A reader that throws halfway is not rolled back here,
// so what its table then holds depends on that reader. Exceptions not derived from std::exception
// pass through.
bool ContentTableManager::runReader(const std::string& source, const std::function<void()>& reader) {
    try {
        reader();
        return true;
    } catch (const ContentError& e) {
        engine::Debug::LogError(describe(source, e));
    } catch (const std::exception& e) {
        engine::Debug::LogError(source + ": " + e.what());
    }
    return false;
}

void ContentTableManager::readStructures(const std::vector<Row>& rows, const std::string& source) {
    runReader(source, [&] {
        structureSo->DoSomethingWithTheData(rows);
        // The lookups hold copies of the structure records, so new rows stay invisible to them
        // until this rebuild. It runs inside the same guard, so a level that appears twice is
        // logged under this source too.
        if (GoogleSheetDatabase::instance) GoogleSheetDatabase::instance->initStructuresData();
    });
}

void ContentTableManager::InitStructureSOFromData(const std::vector<Row>& rows) {
    readStructures(rows, "artificialStructures");
}
// This and the entry points below differ only in table and log label. The label is the worksheet
// name that deliver matches, so a log line leads back to the sheet.
void ContentTableManager::InitConstantSOFromData(const std::vector<Row>& rows) {
    runReader("Constants", [&] { constantsSo->DoSomethingWithTheData(rows); });
}
void ContentTableManager::InitNaturalStructureSOFromData(const std::vector<Row>& rows) {
    runReader("NaturalStructures", [&] { naturalStructureSo->DoSomethingWithTheData(rows); });
}
// Goes straight to the reader without calling checkDownloadedTexts, and leaves shippedTextKeys_
// alone, so later downloads are still measured against the shipped keys.
void ContentTableManager::InitTextDataBaseSOFromData(const std::vector<Row>& rows) {
    runReader(std::string(kTextWorksheet), [&] { textDataSo->DoSomethingWithTheData(rows); });
}
void ContentTableManager::InitRecipeSOFromData(const std::vector<Row>& rows) {
    runReader("Recipes", [&] { recipeSo->DoSomethingWithTheData(rows); });
}
void ContentTableManager::InitResearchSOFromData(const std::vector<Row>& rows) {
    runReader("ResearchsData", [&] { researchSo->DoSomethingWithTheData(rows); });
}
void ContentTableManager::InitAnimalsSOFromData(const std::vector<Row>& rows) {
    runReader("AnimalsData", [&] { animalsSo->DoSomethingWithTheData(rows); });
}
void ContentTableManager::InitPlanetMatriceSOFromData(const std::vector<Row>& rows) {
    runReader("PlanetMatriceData", [&] { planetMatriceSo->DoSomethingWithTheData(rows); });
}
void ContentTableManager::InitTaskAdminSOFromData(const std::vector<Row>& rows) {
    runReader("TaskAdminsData", [&] { taskAdminSo->DoSomethingWithTheData(rows); });
}
void ContentTableManager::InitResourceSOFromData(const std::vector<Row>& rows) {
    runReader("ResourceData", [&] { resourceSo->DoSomethingWithTheData(rows); });
}
void ContentTableManager::InitLootSOFromData(const std::vector<Row>& rows) {
    runReader("LootData", [&] { lootTableSo->DoSomethingWithTheData(rows); });
}
void ContentTableManager::InitScenarioSOFromData(const std::vector<Row>& rows) {
    runReader("ScenarioData", [&] { scenarioSo->DoSomethingWithTheData(rows); });
}
void ContentTableManager::InitTagsSOFromData(const std::vector<Row>& rows) {
    runReader("TagsData", [&] { tagsSo->DoSomethingWithTheData(rows); });
}

// True means that the name was matched, not that the rows were read without error: the entry
// points return nothing and log their own failures.
bool ContentTableManager::deliver(std::string_view worksheetName, const std::vector<Row>& rows) {
    using EntryPoint = void (ContentTableManager::*)(const std::vector<Row>&);
    // A new worksheet needs a line here as well as its entry point. Biomes and faction actions
    // have none, as they are read from shipped files only.
    static constexpr std::pair<std::string_view, EntryPoint> kEntryPoints[] = {
        {"artificialStructures", &ContentTableManager::InitStructureSOFromData},
        {"Constants", &ContentTableManager::InitConstantSOFromData},
        {"NaturalStructures", &ContentTableManager::InitNaturalStructureSOFromData},
        {"textDataBase", &ContentTableManager::InitTextDataBaseSOFromData},
        {"Recipes", &ContentTableManager::InitRecipeSOFromData},
        {"ResearchsData", &ContentTableManager::InitResearchSOFromData},
        {"AnimalsData", &ContentTableManager::InitAnimalsSOFromData},
        {"PlanetMatriceData", &ContentTableManager::InitPlanetMatriceSOFromData},
        {"TaskAdminsData", &ContentTableManager::InitTaskAdminSOFromData},
        {"ResourceData", &ContentTableManager::InitResourceSOFromData},
        {"LootData", &ContentTableManager::InitLootSOFromData},
        {"ScenarioData", &ContentTableManager::InitScenarioSOFromData},
        {"TagsData", &ContentTableManager::InitTagsSOFromData},
    };
    for (const auto& [name, entryPoint] : kEntryPoints) {
        if (name == worksheetName) {
            (this->*entryPoint)(rows);
            return true;
        }
    }
    return false;
}

std::string ContentTableManager::checkDownloadedTexts(const std::vector<Row>& rows) const {
    if (rows.empty()) return "the table has no row";
    // The views point into the cells of rows, which outlive this set, so no key is copied.
    // Repeated names collapse into one entry and are not reported.
    std::set<std::string_view, std::less<>> keys;
    int32_t index = 0;
    for (const Row& row : rows) {
        ++index;
        const std::string* name = row.find("Name");
        if (!name) return "row " + std::to_string(index) + " has no column \"Name\"";
        for (const char* column : TextDataSO::kLanguageColumns)
            if (!row.has(column))
                return "row " + std::to_string(index) + " (\"" + *name + "\") has no column \"" + column + "\"";
        keys.insert(*name);
    }
    size_t missing = 0;
    std::string firstMissing;
    // Only shipped keys are looked for, so extra downloaded keys are accepted. With shipped keys
    // a, b and c and a download holding only a, missing becomes 2 and the message names b, the
    // first in sorted order. Before any shipped load the set is empty and this test passes.
    for (const std::string& key : shippedTextKeys_) {
        if (keys.count(key) == 0) {
            if (missing++ == 0) firstMissing = key;
        }
    }
    if (missing > 0)
        return std::to_string(missing) + " key(s) of the shipped texts are missing, the first \"" + firstMissing + "\"";
    return {};
}

bool ContentTableManager::readTexts(const std::vector<Row>& rows,
                                    const std::vector<std::pair<std::string, int32_t>>& files) {
    try {
        textDataSo->DoSomethingWithTheData(rows);
        return true;
    } catch (const ContentError& e) {
        // The text table is several files end to end: name the file and its own row.
        int32_t row = e.row();
        std::string source = "texts";
        // Walks the files, subtracting each row count until the row falls inside one. With files
        // of 10 and 5 rows, an error at row 12 fails 12 <= 10, becomes row 2, and is reported as
        // row 2 of the second file. A file with no rows is stepped over.
        for (const auto& [file, count] : files) {
            if (row <= count) {
                source = file;
                break;
            }
            row -= count;
        }
        engine::Debug::LogError(describe(source, ContentError(e.table(), row, e.column(), e.detail())));
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("texts: ") + e.what());
    }
    return false;
}

bool ContentTableManager::LoadShippedContent(const std::filesystem::path& contentFolder) {
    bool clean = true;
    const std::filesystem::path tables = contentFolder / "tables";
    // Parsing and reading are guarded separately. If the file cannot be parsed the reader is not
    // called, so the table is not touched; in both cases loading goes on with the next file and
    // only the result turns false.
    const auto load = [&](const std::string& file, const std::function<void(const std::vector<Row>&)>& reader) {
        const std::string source = "tables/" + file;
        std::vector<Row> rows;
        if (!runReader(source, [&] { rows = JsonRows::loadFile(tables / file, source); })) {
            clean = false;
            return;
        }
        if (!runReader(source, [&] { reader(rows); })) clean = false;
    };

    // Resources first: the structure reader scores prices with them; natural rows before the structure
    // lookups are built.
    load("ResourceSO.json", [&](const auto& rows) { resourceSo->DoSomethingWithTheData(rows); });
    load("RecipesSO.json", [&](const auto& rows) { recipeSo->DoSomethingWithTheData(rows); });
    load("NaturalStructureSO.json", [&](const auto& rows) { naturalStructureSo->DoSomethingWithTheData(rows); });
    load("StructureSO.json", [&](const auto& rows) {
        structureSo->DoSomethingWithTheData(rows);
        // The rebuild indexes natural structures as well as built ones, and throws on a duplicate,
        // which load then reports against StructureSO.json.
        if (GoogleSheetDatabase::instance) GoogleSheetDatabase::instance->initStructuresData();
    });
    load("AnimalsSO.json", [&](const auto& rows) { animalsSo->DoSomethingWithTheData(rows); });
    load("ResearchSO.json", [&](const auto& rows) { researchSo->DoSomethingWithTheData(rows); });
    load("PlanetMatriceSO.json", [&](const auto& rows) { planetMatriceSo->DoSomethingWithTheData(rows); });
    load("BiomeSO.json", [&](const auto& rows) { biomeSo->loadRows(rows); });
    load("TagsSO.json", [&](const auto& rows) { tagsSo->DoSomethingWithTheData(rows); });
    load("LootTableSO.json", [&](const auto& rows) { lootTableSo->DoSomethingWithTheData(rows); });
    load("TaskAdminsSO.json", [&](const auto& rows) { taskAdminSo->DoSomethingWithTheData(rows); });
    load("ScenarioSO.json", [&](const auto& rows) { scenarioSo->DoSomethingWithTheData(rows); });
    load("ScenarioSO_customLoadout.json", [&](const auto& rows) { scenarioSo->loadCustomLoadout(rows); });
    load("FactionActionSO.json", [&](const auto& rows) { factionActionSo->loadRows(rows); });
    // The asset's own values: every field, the two travel costs included.
    load("ConstantsSO.json", [&](const auto& rows) { constantsSo->loadAssetValues(rows); });

    // Must list the same names as the load calls above: a table added there but not here would be
    // read and then reported as unread.
    static const std::set<std::string, std::less<>> kKnownFiles = {
        "ResourceSO.json",   "RecipesSO.json",      "NaturalStructureSO.json", "StructureSO.json",
        "AnimalsSO.json",    "ResearchSO.json",     "PlanetMatriceSO.json",    "BiomeSO.json",
        "TagsSO.json",       "LootTableSO.json",    "TaskAdminsSO.json",       "ScenarioSO.json",
        "ScenarioSO_customLoadout.json", "FactionActionSO.json", "ConstantsSO.json"};
    std::error_code ec;
    // With the error code passed in, a folder that cannot be opened gives an empty walk instead of
    // an exception.
    for (const auto& entry : std::filesystem::directory_iterator(tables, ec)) {
        const std::string file = entry.path().filename().string();
        if (entry.path().extension() == ".json" && kKnownFiles.count(file) == 0) {
            engine::Debug::LogError("tables/" + file + ": no table reads this file");
            clean = false;
        }
    }

    // The text table: every texts/*.json, end to end, in file-name order.
    std::vector<std::filesystem::path> textFiles;
    for (const auto& entry : std::filesystem::directory_iterator(contentFolder / "texts", ec))
        if (entry.path().extension() == ".json") textFiles.push_back(entry.path());
    // Directory iteration has no defined order; sorting makes the joined row order the same on
    // each machine.
    std::sort(textFiles.begin(), textFiles.end());
    if (textFiles.empty()) {
        engine::Debug::LogError("texts: no text file in " + (contentFolder / "texts").string());
        clean = false;
    }
    std::vector<Row> textRows;
    std::vector<std::pair<std::string, int32_t>> files;
    for (const auto& path : textFiles) {
        const std::string source = "texts/" + path.filename().string();
        std::vector<Row> rows;
        if (!runReader(source, [&] { rows = JsonRows::loadFile(path, source); })) {
            clean = false;
            // A file that failed to load enters neither textRows nor files. The two must grow
            // together, since readTexts turns a joined row number back into a file by these
            // counts.
            continue;
        }
        files.emplace_back(source, static_cast<int32_t>(rows.size()));
        textRows.insert(textRows.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    }
    if (!readTexts(textRows, files)) clean = false;
    // Rebuilt from the table rather than the raw rows, so the set reflects what the reader kept,
    // and a repeated load leaves no old keys behind.
    shippedTextKeys_.clear();
    for (const auto& row : textDataSo->listOfLanguageStruct) shippedTextKeys_.insert(row.name);
    return clean;
}
