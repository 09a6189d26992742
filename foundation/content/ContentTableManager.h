#pragma once

#include "engine/Component.h"
#include "foundation/content/ContentTable.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class TextDataSO;
class TemplateSO;
class StructureSO;
class ConstantsSO;
class NaturalStructureSO;
class RecipesSO;
class ResearchSO;
class AnimalsSO;
class BiomeSO;
class PlanetMatriceSO;
class TaskAdminsSO;
class ResourceSO;
class LootTableSO;
class ScenarioSO;
class FactionActionSO;
class TagsSO;
class GoogleSheetDatabase;

// The one place through which the game reaches its content: every table, the entry points through which rows
// of a worksheet reach its reader, and the start of the online text refresh. A persistent singleton: the
// first instance wins, a later copy destroys its own object.
class ContentTableManager : public engine::Component {
public:
    static inline ContentTableManager* Instance = nullptr;
    // The worksheet whose rows the text connector fetches.
    static constexpr std::string_view kTextWorksheet = "textDataBase";

    // The tables; they point at the holder's own tables unless something else is set.
    TextDataSO* textDataSo = nullptr;
    TemplateSO* templateSo = nullptr; // set by the presentation
    StructureSO* structureSo = nullptr;
    ConstantsSO* constantsSo = nullptr;
    NaturalStructureSO* naturalStructureSo = nullptr;
    RecipesSO* recipeSo = nullptr;
    ResearchSO* researchSo = nullptr;
    AnimalsSO* animalsSo = nullptr;
    BiomeSO* biomeSo = nullptr;
    PlanetMatriceSO* planetMatriceSo = nullptr;
    TaskAdminsSO* taskAdminSo = nullptr;
    ResourceSO* resourceSo = nullptr;
    LootTableSO* lootTableSo = nullptr;
    ScenarioSO* scenarioSo = nullptr;
    FactionActionSO* factionActionSo = nullptr;
    TagsSO* tagsSo = nullptr;
    ResourceSO* diggableResourceSO = nullptr;

    ContentTableManager();
    ~ContentTableManager() override;

    // Entry points, one per worksheet. A reader error is written to the error log; the game goes on.
    void InitStructureSOFromData(const std::vector<Row>& rows);
    void InitConstantSOFromData(const std::vector<Row>& rows);
    void InitNaturalStructureSOFromData(const std::vector<Row>& rows);
    void InitTextDataBaseSOFromData(const std::vector<Row>& rows);
    void InitRecipeSOFromData(const std::vector<Row>& rows);
    void InitResearchSOFromData(const std::vector<Row>& rows);
    void InitAnimalsSOFromData(const std::vector<Row>& rows);
    void InitPlanetMatriceSOFromData(const std::vector<Row>& rows);
    void InitTaskAdminSOFromData(const std::vector<Row>& rows);
    void InitResourceSOFromData(const std::vector<Row>& rows);
    void InitLootSOFromData(const std::vector<Row>& rows);
    void InitScenarioSOFromData(const std::vector<Row>& rows);
    void InitTagsSOFromData(const std::vector<Row>& rows);

    // Hands the rows to the entry point of that worksheet name (exact match); false when no entry point has it.
    bool deliver(std::string_view worksheetName, const std::vector<Row>& rows);

    // Reads every shipped table (content/tables/<TableName>.json) and the text table (content/texts/*.json in
    // file-name order) through the tables' readers. Every fault is in the error log, naming the file, the row
    // and the column; returns false when there was one.
    bool LoadShippedContent(const std::filesystem::path& contentFolder);
    // The keys of the shipped text table, which a downloaded one must all hold.
    const std::set<std::string, std::less<>>& shippedTextKeys() const { return shippedTextKeys_; }
    // Why downloaded text rows may not replace the texts (empty: they may): no row, a row without "Name" or
    // one of the six language columns, or a shipped key missing.
    std::string checkDownloadedTexts(const std::vector<Row>& rows) const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    struct Tables;
    // Runs a reader; its error goes to the log as "<source>, row R, column "C": ..." and false is returned.
    bool runReader(const std::string& source, const std::function<void()>& reader);
    void readStructures(const std::vector<Row>& rows, const std::string& source);
    bool readTexts(const std::vector<Row>& rows, const std::vector<std::pair<std::string, int32_t>>& files);

    std::unique_ptr<Tables> own_;
    std::set<std::string, std::less<>> shippedTextKeys_;
    bool registered_ = false;
    static inline bool refreshStarted_ = false;
};
