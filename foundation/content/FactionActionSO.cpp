/*
 * Reads the faction action records so that each one sits at the index of its own enum value, which
 * lets getFactionAction use plain indexing instead of a search.
 */
#include "foundation/content/FactionActionSO.h"

#include <limits>

namespace {

// The error carries only the detail; forEachRow adds the table, row and column.
template <typename E>
E memberNamed(const std::string& text) {
    if (auto member = Constants::tryParse<E>(text)) return *member;
    throw ContentError("unknown name \"" + text + "\"");
}

} // namespace

void FactionActionSO::loadRows(const std::vector<Row>& rows) {
    listOfFactionAction.clear();
    forEachRow(rows, [&](const Row& row) {
        FactionAction a;
        a.name = memberNamed<Constants::FACTION_ACTIONS>(getCell("name", row));
        // The size before the push is the index this record will get. The third row must therefore
        // have value 2; a repeated, skipped or swapped action fails here.
        if (static_cast<size_t>(a.name) != listOfFactionAction.size())
            throw ContentError("the actions must be listed once each, in FACTION_ACTIONS order");
        a.action_type = memberNamed<Constants::FACTION_ACTIONS_TYPES>(getCell("action_type", row));
        const int32_t cost = getIntValue("cost", row);
        // Checked before narrowing, as 40000 would otherwise become -25536.
        if (cost < std::numeric_limits<int16_t>::min() || cost > std::numeric_limits<int16_t>::max())
            throw ContentError("cost out of the 16-bit range");
        a.cost = static_cast<int16_t>(cost);
        a.nonConsummable = getBoolValue("nonConsummable", row);
        listOfFactionAction.push_back(a);
    });
}

const FactionActionSO::FactionAction& FactionActionSO::getFactionAction(Constants::FACTION_ACTIONS action) const {
    const auto index = static_cast<int32_t>(action);
    // The sign is tested first because a negative index turns huge as size_t.
    if (index < 0 || static_cast<size_t>(index) >= listOfFactionAction.size())
        throw std::out_of_range("FactionActionSO: no record for " + Constants::getName(action));
    return listOfFactionAction[static_cast<size_t>(index)];
}

FactionActionSO::FactionAction FactionActionSO::createFaction(Constants::FACTION_ACTIONS name,
                                                              Constants::FACTION_ACTIONS_TYPES type, int16_t cost) {
    return FactionAction{name, type, cost, false};
}
