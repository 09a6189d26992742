#pragma once

#include "foundation/content/ContentTable.h"

#include <string>

// Planet tags: the structures a planet needs to earn each tag, and its score.
class TagsSO : public ContentTable {
public:
    struct TagStruct {
        std::string name;
        Constants::PLANET_TAGS tagName = Constants::PLANET_TAGS::VERDUROUS;
        std::vector<Scenario::StructureThresholdValues> thresholdStructureValue;
        int32_t score = 0;
    };

    std::vector<TagStruct> listOfTags;

    TagsSO() : ContentTable("TagsSO") {}

    // Empties the rows first and stores the new ones only when every row was read.
    void DoSomethingWithTheData(const std::vector<Row>& rows);
    // First row of that tag; logs and throws std::out_of_range when none.
    TagStruct getTag(Constants::PLANET_TAGS tag) const;
};
