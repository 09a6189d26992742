/*
 * Turns the text cells of content rows into numbers, names and lists, and reports bad text with
 * its place. forEachRow hands each row to a table's body; while the body reads, getCell and
 * findCell note the current column and the parsers throw errors with just a detail. forEachRow
 * catches these and rethrows them with table, row and column. The noted column is state shared by
 * the reads of one table, so a cell's text should be parsed before the next cell is fetched.
 */
#include "foundation/content/ContentTable.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace {

// The range from tab to carriage return also takes in line feed, vertical tab and form feed. Plain
// comparisons keep the locale out of it.
bool isWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimWhite(std::string_view text) {
    while (!text.empty() && isWhite(text.front())) text.remove_prefix(1);
    while (!text.empty() && isWhite(text.back())) text.remove_suffix(1);
    return text;
}

// The pieces are views into text, which must outlive them. With keepEmpty, "a++b" split at "+"
// gives "a", "" and "b", and an empty text gives one empty piece; without it they give two pieces
// and none.
std::vector<std::string_view> split(std::string_view text, char separator, bool keepEmpty) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        const std::string_view piece = text.substr(start, end == std::string_view::npos ? text.npos : end - start);
        if (keepEmpty || !piece.empty()) pieces.push_back(piece);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return pieces;
}

std::vector<std::string_view> words(std::string_view piece) { return split(piece, ' ', false); }

std::string quoted(std::string_view text) { return std::string("\"").append(text).append("\""); }

bool isNoList(std::string_view text) { return text == "NONE" || text.empty() || text == " "; }

} // namespace

// The base class is built before the members, so the message is composed while table, column and
// detail are still intact; only then are they moved. Row 3 of BiomeSO reads: table BiomeSO, row 3,
// column "color": detail. A row of 0 or an empty column is left out.
ContentError::ContentError(std::string table, int32_t row, std::string column, std::string detail)
    : std::runtime_error([&] {
          std::string where = table.empty() ? std::string("content") : "table " + table;
          if (row > 0) where += ", row " + std::to_string(row);
          if (!column.empty()) where += ", column " + quoted(column);
          return where + ": " + detail;
      }()),
      table_(std::move(table)), row_(row), column_(std::move(column)), detail_(std::move(detail)) {}

int32_t ContentTable::parseInt(std::string_view text) {
    const std::string_view t = trimWhite(text);
    size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    if (i == t.size()) throw ContentError("not an integer: " + quoted(text));
    int64_t value = 0;
    for (; i < t.size(); ++i) {
        if (!isDigit(t[i])) throw ContentError("not an integer: " + quoted(text));
        value = value * 10 + (t[i] - '0');
        // Checked at each digit, so the 64-bit value can't overflow however long the text is. The
        // limit is one above the largest int32_t to let the digits of -2147483648 through.
        if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1)
            throw ContentError("integer out of range: " + quoted(text));
    }
    if (negative) value = -value;
    // Without a minus sign, 2147483648 got past the loop's limit and is refused here.
    if (value > std::numeric_limits<int32_t>::max()) throw ContentError("integer out of range: " + quoted(text));
    return static_cast<int32_t>(value);
}

// Checks the text by hand and builds a clean copy for std::from_chars, which doesn't depend on the
// locale. "+1,234.5" becomes "1234.5".
float ContentTable::parseFloat(std::string_view text) {
    const std::string_view t = trimWhite(text);
    std::string clean;
    clean.reserve(t.size());
    size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        // std::from_chars accepts no leading plus sign, so only a minus is copied.
        if (t[i] == '-') clean += '-';
        ++i;
    }
    int digits = 0;
    // Commas after the first digit are dropped as grouping marks wherever they stand, so "1,5"
    // reads as 15.
    for (; i < t.size() && (isDigit(t[i]) || (t[i] == ',' && digits > 0)); ++i) {
        if (t[i] == ',') continue;
        clean += t[i];
        ++digits;
    }
    if (i < t.size() && t[i] == '.') {
        clean += t[i++];
        for (; i < t.size() && isDigit(t[i]); ++i, ++digits) clean += t[i];
    }
    // Digits on either side of the point are enough: "5." and ".5" pass, "." does not.
    if (digits == 0) throw ContentError("not a number: " + quoted(text));
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        clean += t[i++];
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) clean += t[i++];
        int exponentDigits = 0;
        for (; i < t.size() && isDigit(t[i]); ++i, ++exponentDigits) clean += t[i];
        if (exponentDigits == 0) throw ContentError("not a number: " + quoted(text));
    }
    if (i != t.size()) throw ContentError("not a number: " + quoted(text));

    float value = 0.0f;
    const auto [end, error] = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    if (error == std::errc::result_out_of_range || !std::isfinite(value))
        throw ContentError("number out of range: " + quoted(text));
    if (error != std::errc() || end != clean.data() + clean.size())
        throw ContentError("not a number: " + quoted(text));
    return value;
}

const std::string& ContentTable::getCell(std::string_view column, const Row& row) const {
    // Noted before the search, so that the error for a missing column names it.
    currentColumn_ = std::string(column);
    const std::string* cell = row.find(column);
    if (!cell) throw ContentError("missing column");
    return *cell;
}

const std::string* ContentTable::findCell(std::string_view column, const Row& row) const {
    const std::string* cell = row.find(column);
    // Noted only when found, so an absent optional column doesn't take the blame for a later
    // error.
    if (cell) currentColumn_ = std::string(column);
    return cell;
}

int32_t ContentTable::getIntValue(std::string_view column, const Row& row) const {
    const std::string* cell = findCell(column, row);
    return cell ? parseInt(*cell) : 0;
}

float ContentTable::getFloatValue(std::string_view column, const Row& row) const {
    const std::string* cell = findCell(column, row);
    return cell ? parseFloat(*cell) : 0.0f;
}

// Takes "true" in any letter case but doesn't trim: " true" has five characters and gives false,
// as does an absent column.
bool ContentTable::getBoolValue(std::string_view column, const Row& row) const {
    const std::string* cell = findCell(column, row);
    if (!cell || cell->size() != 4) return false;
    static constexpr std::string_view word = "true";
    for (size_t i = 0; i < 4; ++i) {
        char c = (*cell)[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != word[i]) return false;
    }
    return true;
}

std::vector<int32_t> ContentTable::getArrayOfIntValue(std::string_view column, const Row& row, char separator) const {
    std::vector<int32_t> values;
    const std::string* cell = findCell(column, row);
    if (!cell) return values;
    // Empty pieces are kept and fail in parseInt, so "3++4" split at "+" throws instead of losing
    // a position.
    for (std::string_view piece : split(*cell, separator, true)) values.push_back(parseInt(piece));
    return values;
}

// Reads pieces of quantity and name, such as "10 X+5 Y" with separator "+". Empty pieces are
// skipped, an empty text gives an empty list, and words after the second are ignored.
ResourceList ContentTable::getResourcesList(std::string_view text, char separator) const {
    ResourceList list;
    for (std::string_view piece : split(text, separator, false)) {
        const auto w = words(piece);
        if (w.size() < 2) throw ContentError("a resource needs a quantity and a name: " + quoted(piece));
        const int32_t quantity = parseInt(w[0]);
        list.push_back(Resource::make(Constants::getResourceType(w[1]), quantity));
    }
    return list;
}

std::vector<Scenario::StructureThresholdValues> ContentTable::getListOfStructures(std::string_view text) const {
    std::vector<Scenario::StructureThresholdValues> list;
    if (isNoList(text)) return list;
    // Empty pieces are kept, so a trailing "+" throws for want of three words.
    for (std::string_view piece : split(text, '+', true)) {
        const auto w = words(piece);
        if (w.size() < 3) throw ContentError("a structure needs a number, a name and a level: " + quoted(piece));
        Scenario::StructureThresholdValues value;
        value.number = parseInt(w[0]);
        value.name = Constants::getStructureName(w[1]);
        value.level = parseInt(w[2]);
        list.push_back(value);
    }
    return list;
}

std::vector<Constants::PLANET_TAGS> ContentTable::getListOfTags(std::string_view text) const {
    std::vector<Constants::PLANET_TAGS> list;
    if (isNoList(text)) return list;
    // Pieces are passed on untrimmed, with any spaces around the "+" still on them.
    for (std::string_view piece : split(text, '+', true)) list.push_back(Constants::getPlanetTag(piece));
    return list;
}

std::vector<std::string_view> ContentTable::splitFields(std::string_view text, char separator) {
    return split(text, separator, true);
}

// Empty pieces are dropped before trimming, so a piece of blanks alone still yields an empty name.
// The views point into text.
std::vector<std::string_view> ContentTable::splitNames(std::string_view text, char separator) {
    std::vector<std::string_view> names;
    for (std::string_view piece : split(text, separator, false)) names.push_back(trimWhite(piece));
    return names;
}

std::vector<Constants::GROUND_TYPE> ContentTable::getGroundTypesList(std::string_view text, char separator) const {
    std::vector<Constants::GROUND_TYPE> list;
    for (std::string_view name : splitNames(text, separator)) list.push_back(Constants::getGroundType(name));
    return list;
}

std::vector<Constants::RESEARCH_TYPES> ContentTable::getResearchTypesList(std::string_view text, char separator) const {
    std::vector<Constants::RESEARCH_TYPES> list;
    for (std::string_view name : splitNames(text, separator)) list.push_back(Constants::getReasearchName(name));
    return list;
}

// Rows are numbered from 1 and the column is cleared for each, so an error can't name a column
// from the row before. The first error ends the loop.
void ContentTable::forEachRow(const std::vector<Row>& rows, const std::function<void(const Row&)>& body) const {
    for (size_t i = 0; i < rows.size(); ++i) {
        currentRow_ = static_cast<int32_t>(i + 1);
        currentColumn_.clear();
        try {
            body(rows[i]);
        } catch (const ContentError& e) {
            // An error that already names its table keeps its own place. Otherwise a column set by
            // the thrower wins over the last one noted.
            if (!e.table().empty()) throw;
            throw ContentError(tableName_, currentRow_, e.column().empty() ? currentColumn_ : e.column(), e.detail());
        }
    }
    currentRow_ = 0;
    currentColumn_.clear();
}
