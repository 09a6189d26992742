/*
 * Loads the translated texts row by row, then has the text dictionary rebuilt from the finished
 * list.
 */
#include "foundation/content/TextDataSO.h"

#include "engine/Debug.h"
#include "foundation/content/LocalisationDatabase.h"

void TextDataSO::DoSomethingWithTheData(const std::vector<Row>& rows) {
    listOfLanguageStruct.clear();
    listOfLanguageStruct.reserve(rows.size());
    int32_t index = 0;
    for (const Row& row : rows) {
        // Counts from 1 and includes skipped rows, so the number in an error follows the position
        // in the input, not in the stored list.
        ++index;
        const std::string* name = row.find("Name");
        if (!name) throw ContentError("TextDataSO", index, "Name", "missing column");
        const std::string* cells[6];
        bool complete = true;
        for (int i = 0; i < 6; ++i) {
            cells[i] = row.find(kLanguageColumns[i]);
            // Missing cells leave null pointers here; none is dereferenced until the check below
            // has passed.
            complete = complete && cells[i] != nullptr;
        }
        if (!complete) {
            engine::Debug::Log(" Y a pas la clé " + *name);
            continue;
        }
        listOfLanguageStruct.push_back({*name, *cells[0], *cells[1], *cells[2], *cells[3], *cells[4], *cells[5]});
    }
    LocalisationDatabase::updateFrom(*this);
}
