#pragma once

#include "foundation/content/ContentTable.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Worksheet rows from JSON: an array of objects whose keys are column names and whose values are the cells.
// Shipped tables hold texts; a spreadsheet service may also send numbers or booleans, which are read as the
// texts the sheet shows ("12", "0.5", "True"); null is an empty cell.
class JsonRows {
public:
    // Throws ContentError naming `source`, the row (from 1) and the column.
    static std::vector<Row> parse(std::string_view text, const std::string& source);
    // The file's rows; a missing or unreadable file is a ContentError too.
    static std::vector<Row> loadFile(const std::filesystem::path& path, const std::string& source);
};
