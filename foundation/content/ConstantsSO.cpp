/*
 * Fills the named constants from rows of name and value. Both public readers go through read,
 * which differs only in whether the fields closed to the worksheet are open too. Values are stored
 * as the rows are met, so a later row for the same field wins.
 */
#include "foundation/content/ConstantsSO.h"

namespace {

// The field's type picks the overload, and so the integer or float parser. A row without "Value"
// stores 0.
void store(int32_t& field, const Row& row) { field = ConstantsSO::getIntValue("Value", row); }
void store(float& field, const Row& row) { field = ConstantsSO::getFloatValue("Value", row); }

} // namespace

int32_t ConstantsSO::getIntValue(std::string_view column, const Row& row) {
    const std::string* cell = row.find(column);
    return cell ? ContentTable::parseInt(*cell) : 0;
}

float ConstantsSO::getFloatValue(std::string_view column, const Row& row) {
    const std::string* cell = row.find(column);
    return cell ? ContentTable::parseFloat(*cell) : 0.0f;
}

bool ConstantsSO::getBoolValue(std::string_view column, const Row& row) {
    const std::string* cell = row.find(column);
    return cell && (*cell == "True" || *cell == "TRUE");
}

void ConstantsSO::DoSomethingWithTheData(const std::vector<Row>& rows) { read(rows, false); }
void ConstantsSO::loadAssetValues(const std::vector<Row>& rows) { read(rows, true); }

void ConstantsSO::read(const std::vector<Row>& rows, bool assetValues) {
    int32_t rowNumber = 0;
    for (const Row& row : rows) {
        // Counted before the name check, so skipped rows still count in error messages.
        ++rowNumber;
        const std::string* name = row.find("Name");
        if (!name) continue;
        try {
// Expands to one name test per field; continue moves on to the next row. For TRAVEL_COST_BASE the
// flag is false, so its test passes only when assetValues is true.
#define TERRAMUND_CONSTANTS_SO_READ(type, field, sheet)                                                        \
    if (*name == #field && (sheet || assetValues)) {                                                           \
        store(field, row);                                                                                     \
        continue;                                                                                              \
    }
            TERRAMUND_CONSTANTS_SO_FIELDS(TERRAMUND_CONSTANTS_SO_READ)
#undef TERRAMUND_CONSTANTS_SO_READ
        } catch (const ContentError& e) {
            // The parser's error holds just a detail; the table, row and field name are added
            // here.
            throw ContentError("ConstantsSO", rowNumber, "Value", e.detail() + " (" + *name + ")");
        }
    }
}
