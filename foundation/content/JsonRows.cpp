/*
 * Turns a JSON text into rows by parsing the whole document first, then flattening each object
 * into a map from column name to text. An unreadable file, malformed JSON or a nested cell ends in
 * a ContentError, so the caller gets all the rows or none.
 */
#include "foundation/content/JsonRows.h"

#include "engine/platform/Files.h"

#include <nlohmann/json.hpp>

std::vector<Row> JsonRows::parse(std::string_view text, const std::string& source) {
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        // Row 0 with no column marks an error of the whole text rather than of one row.
        throw ContentError(source, 0, {}, std::string("not valid JSON: ") + e.what());
    }
    if (!json.is_array()) throw ContentError(source, 0, {}, "not a JSON array of rows");

    std::vector<Row> rows;
    rows.reserve(json.size());
    int32_t index = 0;
    for (const auto& object : json) {
        ++index;
        if (!object.is_object()) throw ContentError(source, index, {}, "the row is not a JSON object");
        Row::Cells cells;
        for (const auto& [column, value] : object.items()) {
            switch (value.type()) {
            case nlohmann::json::value_t::string:
                cells.emplace(column, value.get_ref<const std::string&>());
                break;
            case nlohmann::json::value_t::boolean:
                cells.emplace(column, value.get<bool>() ? "True" : "False");
                break;
            case nlohmann::json::value_t::number_integer:
            case nlohmann::json::value_t::number_unsigned:
            case nlohmann::json::value_t::number_float:
                // The number is written as JSON writes it: 12 gives "12", while a float of 2.0
                // keeps its fraction as "2.0".
                cells.emplace(column, value.dump());
                break;
            case nlohmann::json::value_t::null:
                // The column stays present with an empty text, whereas a key absent from the
                // object adds no cell.
                cells.emplace(column, std::string());
                break;
            default:
                throw ContentError(source, index, column, "a cell must be a text, a number or a boolean");
            }
        }
        rows.emplace_back(std::move(cells));
    }
    return rows;
}

std::vector<Row> JsonRows::loadFile(const std::filesystem::path& path, const std::string& source) {
    std::string error;
    const std::optional<std::string> text = engine::Files::ReadAll(path, &error);
    if (!text) throw ContentError(source, 0, {}, error);
    return parse(*text, source);
}
