#pragma once

#include "foundation/ResourceGroup.h"
#include "foundation/Scenario.h"
#include "foundation/content/ContentTable.h"

// The scenarios and the loadouts offered for a custom game.
class ScenarioSO : public ContentTable {
public:
    // Shared records, sheet order.
    std::vector<ScenarioPtr> listOfScenarioStruct;
    // Authored with the table, not read from the worksheet.
    std::vector<ResourceGroup> customLoadout;

    ScenarioSO() : ContentTable("ScenarioSO") {}

    // One new record per row. A row without "SunType" gets a sun drawn once, now.
    void DoSomethingWithTheData(const std::vector<Row>& rows);
    // The custom loadouts from rows with the columns "name" and "listOfResources" (a resource list joined by "+").
    void loadCustomLoadout(const std::vector<Row>& rows);

    // The table's own record of that name; the first record when none has it (null for an empty table).
    ScenarioPtr getScenario(Constants::SCENARIO_NAME name) const;
    std::vector<ScenarioPtr> getListOfScenario(Constants::PACKID pack) const;
    // The modes (true) or the missions (false), in table order.
    std::vector<ScenarioPtr> getListOfScenario(bool modeType) const;
};
