#pragma once

#include "foundation/content/ContentTable.h"

// What the AI factions can buy, one record per FACTION_ACTIONS value at that value's index.
class FactionActionSO : public ContentTable {
public:
    struct FactionAction {
        Constants::FACTION_ACTIONS name = Constants::FACTION_ACTIONS::ADD_MILITARY_PER_CYCLE;
        Constants::FACTION_ACTIONS_TYPES action_type = Constants::FACTION_ACTIONS_TYPES::MILITARY;
        int16_t cost = 0;
        // Bought only once.
        bool nonConsummable = false;
    };

    std::vector<FactionAction> listOfFactionAction;

    FactionActionSO() : ContentTable("FactionActionSO") {}

    // Authored rows whose columns are the field names: "name" and "action_type" (member names), "cost" (a
    // 16-bit integer) and "nonConsummable". The rows must come in FACTION_ACTIONS order, one per action.
    void loadRows(const std::vector<Row>& rows);

    // The record at the action's index; std::out_of_range outside the records.
    const FactionAction& getFactionAction(Constants::FACTION_ACTIONS action) const;
    static FactionAction createFaction(Constants::FACTION_ACTIONS name, Constants::FACTION_ACTIONS_TYPES type,
                                       int16_t cost);
};
