#pragma once

#include "foundation/Constants.h"
#include "foundation/Resource.h"
#include "foundation/Scenario.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One row of a worksheet: column name (exact, case-sensitive) to cell text. The shipped JSON tables and the
// online spreadsheet both arrive as arrays of these.
class Row {
public:
    using Cells = std::map<std::string, std::string, std::less<>>;

    Row() = default;
    Row(std::initializer_list<Cells::value_type> cells) : cells_(cells) {}
    explicit Row(Cells cells) : cells_(std::move(cells)) {}

    bool has(std::string_view column) const { return cells_.find(column) != cells_.end(); }
    // The cell text, or null when the row lacks the column.
    const std::string* find(std::string_view column) const {
        auto it = cells_.find(column);
        return it == cells_.end() ? nullptr : &it->second;
    }
    void set(std::string column, std::string text) { cells_[std::move(column)] = std::move(text); }
    const Cells& cells() const { return cells_; }
    bool empty() const { return cells_.empty(); }

private:
    Cells cells_;
};

// A content error names the table, the row (counted from 1 in sheet order; 0 when not known) and the column.
class ContentError : public std::runtime_error {
public:
    ContentError(std::string table, int32_t row, std::string column, std::string detail);
    // An error found by a cell parser, before the reader adds where it happened.
    explicit ContentError(std::string detail) : ContentError({}, 0, {}, std::move(detail)) {}

    const std::string& table() const { return table_; }
    int32_t row() const { return row_; }
    const std::string& column() const { return column_; }
    const std::string& detail() const { return detail_; }

private:
    std::string table_;
    int32_t row_;
    std::string column_;
    std::string detail_;
};

// Base of the content tables: the cell syntax every table reads its rows with.
class ContentTable {
public:
    explicit ContentTable(std::string tableName) : tableName_(std::move(tableName)) {}
    virtual ~ContentTable() = default;

    const std::string& tableName() const { return tableName_; }

    // Cell readers; an absent column gives 0, false or an empty array.
    int32_t getIntValue(std::string_view column, const Row& row) const;
    float getFloatValue(std::string_view column, const Row& row) const;
    bool getBoolValue(std::string_view column, const Row& row) const;
    std::vector<int32_t> getArrayOfIntValue(std::string_view column, const Row& row, char separator) const;

    // List readers over a cell's text.
    ResourceList getResourcesList(std::string_view text, char separator = '+') const;
    std::vector<Scenario::StructureThresholdValues> getListOfStructures(std::string_view text) const;
    std::vector<Constants::PLANET_TAGS> getListOfTags(std::string_view text) const;
    std::vector<Constants::GROUND_TYPE> getGroundTypesList(std::string_view text, char separator) const;
    std::vector<Constants::RESEARCH_TYPES> getResearchTypesList(std::string_view text, char separator) const;

    // Number syntax, the same whatever the machine's locale. Both throw ContentError.
    // Integer: optional sign and decimal digits, blanks around allowed, within 32 bits.
    static int32_t parseInt(std::string_view text);
    // Float: optional sign, digits with "." as decimal point, optional exponent; "," in the integer part is a
    // group separator and skipped.
    static float parseFloat(std::string_view text);

    // The pieces of a text cut at every separator, empty ones kept: the lines of a tab-separated file, the
    // fields of one of its lines.
    static std::vector<std::string_view> splitFields(std::string_view text, char separator);

protected:
    // The text of a mandatory column; a row without it is an error.
    const std::string& getCell(std::string_view column, const Row& row) const;
    // The text of an optional column, or null.
    const std::string* findCell(std::string_view column, const Row& row) const;

    // Pieces of a list cell cut at the separator, trimmed of blanks, empty pieces dropped.
    static std::vector<std::string_view> splitNames(std::string_view text, char separator);

    // Runs `body` on every row, so that an error from a cell names this table, the row and the column.
    void forEachRow(const std::vector<Row>& rows, const std::function<void(const Row&)>& body) const;

private:
    std::string tableName_;
    // Where the reader is, for error messages.
    mutable int32_t currentRow_ = 0;
    mutable std::string currentColumn_;
};
