/*
 * Holds the research rows and derives a research's level count, parameter and description from
 * them. Several rows may share one type: getResearchStruct and getParamOne use the first,
 * getMaxLevel counts them all. getDescription works on the row it is given and does not search the
 * table.
 */
#include "foundation/content/ResearchSO.h"

#include "foundation/TextUtilsBK.h"
#include "foundation/content/ContentLinks.h"

#include <algorithm>
#include <cmath>

void ResearchSO::DoSomethingWithTheData(const std::vector<Row>& rows) {
    listOfResearchStruct.clear();
    // Rows gather here first, so an exception part way leaves the table empty instead of half
    // filled.
    std::vector<ResearchStruct> read;
    forEachRow(rows, [&](const Row& row) {
        ResearchStruct r;
        r.researchType = Constants::getReasearchName(getCell("Name", row));
        r.ascentionUnlock = getIntValue("Unlock", row);
        r.paramOne = getFloatValue("ParamOne", row);
        if (const std::string* s = findCell("UnlockStructure", row)) r.structureName = Constants::getStructureName(*s);
        read.push_back(r);
    });
    listOfResearchStruct = std::move(read);
}

ResearchSO::ResearchStruct ResearchSO::getResearchStruct(Constants::RESEARCH_TYPES type) const {
    for (const auto& r : listOfResearchStruct)
        if (r.researchType == type) return r;
    throw std::out_of_range("ResearchSO: no row for research " + Constants::getName(type));
}

// Three rows of a type give 3. A type without rows gives 0, where getResearchStruct would throw.
int32_t ResearchSO::getMaxLevel(Constants::RESEARCH_TYPES type) const {
    return static_cast<int32_t>(std::count_if(listOfResearchStruct.begin(), listOfResearchStruct.end(),
                                              [type](const ResearchStruct& r) { return r.researchType == type; }));
}

float ResearchSO::getParamOne(Constants::RESEARCH_TYPES type, int32_t /*level*/) const {
    return getResearchStruct(type).paramOne;
}

std::string ResearchSO::getDescription(const ResearchStruct& research) const {
    using T = Constants::RESEARCH_TYPES;
    const std::string text = ContentLinks::getString("SEARCH_DESC_" + Constants::getName(research.researchType));
    float value = research.paramOne;
    switch (research.researchType) {
    case T::RECYCLING:
    case T::EVOLUTION:
    case T::RATIONING:
    case T::CULTURE:
    case T::FONDAMENTAL_RESEARCH:
    case T::TRANSANIMALI:
    // These parameters are shares shown as percentages: 0.25 becomes 25.
    case T::TRANSANIMALII: value *= 100.0f; break;
    default: break;
    }
    // Truncated toward zero; kept within 32 bits so an absurd parameter cannot make the conversion undefined.
    const float bounded = std::isfinite(value) ? std::clamp(value, -2147483648.0f, 2147483520.0f) : 0.0f;
    // The upper bound above is the largest float below 2^31; 2147483647 itself would round up to
    // 2147483648 and no longer fit. A value of 12.7 is shown as 12.
    return TextUtilsBK::replaceText(text, {std::to_string(static_cast<int32_t>(bounded))});
}
