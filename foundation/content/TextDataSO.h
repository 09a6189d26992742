#pragma once

#include "foundation/content/ContentTable.h"

#include <string>
#include <vector>

// The text table: one row per key with its text in each of the six languages.
class TextDataSO {
public:
    struct LanguageStruct {
        std::string name; // "Name"
        std::string fr;   // "Fr"
        std::string en;   // "En"
        std::string ru;   // "Ru"
        std::string es;   // "Sp"
        std::string jp;   // "Jp"
        std::string ch;   // "Ch"
    };

    // Sheet order.
    std::vector<LanguageStruct> listOfLanguageStruct;

    // Replaces the rows, then rebuilds the text dictionary from them. A row lacking a language column is skipped
    // (and logged); a row without "Name" stops the reading with a ContentError, keeping the rows before it and
    // leaving the dictionary as it was.
    void DoSomethingWithTheData(const std::vector<Row>& rows);

    // The language columns, in the order of the fields above.
    static constexpr const char* kLanguageColumns[] = {"Fr", "En", "Ru", "Sp", "Jp", "Ch"};
};
