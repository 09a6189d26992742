/*
 * Reads the planet tag sheet into memory and finds a tag's row by a search from the front. Rows
 * are gathered in a local list and moved over at the end, so a row that throws leaves the table
 * empty, not half filled.
 */
#include "foundation/content/TagsSO.h"

#include "engine/Debug.h"

void TagsSO::DoSomethingWithTheData(const std::vector<Row>& rows) {
    listOfTags.clear();
    std::vector<TagStruct> read;
    forEachRow(rows, [&](const Row& row) {
        TagStruct t;
        t.tagName = Constants::getPlanetTag(getCell("Name", row));
        // Derived from the parsed tag, so it must follow the line that sets tagName.
        t.name = Constants::getName(t.tagName);
        t.thresholdStructureValue = getListOfStructures(getCell("StructureCondition", row));
        t.score = getIntValue("ScoreBonus", row);
        read.push_back(std::move(t));
    });
    listOfTags = std::move(read);
}

TagsSO::TagStruct TagsSO::getTag(Constants::PLANET_TAGS tag) const {
    for (const auto& t : listOfTags)
        if (t.tagName == tag) return t;
    engine::Debug::Log("Le tage " + Constants::getName(tag) + " est inconnu");
    throw std::out_of_range("TagsSO: no row for tag " + Constants::getName(tag));
}
