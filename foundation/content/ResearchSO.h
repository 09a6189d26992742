#pragma once

#include "foundation/content/ContentTable.h"

#include <string>

// The researches, one row per level; a research's rows are its levels, first level first.
class ResearchSO : public ContentTable {
public:
    struct ResearchStruct {
        Constants::RESEARCH_TYPES researchType = Constants::RESEARCH_TYPES::CONSTRUCTION;
        int32_t ascentionUnlock = 0;
        float paramOne = 0.0f;
        Constants::STRUCTURE_NAMES structureName = Constants::STRUCTURE_NAMES::NONE;
    };

    std::vector<ResearchStruct> listOfResearchStruct;

    ResearchSO() : ContentTable("ResearchSO") {}

    // Empties the rows first and stores the new ones only when every row was read.
    void DoSomethingWithTheData(const std::vector<Row>& rows);

    // First row of the research; std::out_of_range when it has none.
    ResearchStruct getResearchStruct(Constants::RESEARCH_TYPES type) const;
    int32_t getMaxLevel(Constants::RESEARCH_TYPES type) const;
    // paramOne of the research's first row; every caller asks for level 1.
    float getParamOne(Constants::RESEARCH_TYPES type, int32_t level) const;
    // "SEARCH_DESC_" + name, localised, with "{0}" the parameter as a whole number (x 100 for shares).
    std::string getDescription(const ResearchStruct& research) const;
};
