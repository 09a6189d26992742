/*
 * Reads the biome rows into a list and finds one by ground type. The list is cleared first and
 * grows row by row, so a row that throws leaves the rows before it in the table. The lookup scans
 * in row order and returns a copy.
 */
#include "foundation/content/BiomeSO.h"

void BiomeSO::loadRows(const std::vector<Row>& rows) {
    listOfBiomeStruct.clear();
    forEachRow(rows, [&](const Row& row) {
        BiomeStruct b;
        b.groundType = Constants::getGroundType(getCell("groundType", row));
        if (const std::string* resources = findCell("prefResources", row))
            for (std::string_view name : splitNames(*resources, '-'))
                b.prefResources.push_back(Constants::getResourceType(name));
        // "-" is the separator, so a quantity can't carry a minus sign: "-3" splits into an empty
        // piece and "3", and the empty piece throws.
        if (findCell("qtyResources", row)) b.qtyResources = getArrayOfIntValue("qtyResources", row, '-');
        // Two absent columns pass as 0 against 0.
        if (b.qtyResources.size() != b.prefResources.size())
            throw ContentError("prefResources and qtyResources must have the same number of entries");
        if (const std::string* color = findCell("color", row)) {
            const auto parsed = engine::Color::FromHex(*color);
            if (!parsed) throw ContentError("not a colour: \"" + *color + "\"");
            b.color = *parsed;
        }
        b.regenValue = getIntValue("regenValue", row);
        listOfBiomeStruct.push_back(std::move(b));
    });
}

BiomeSO::BiomeStruct BiomeSO::getBiomeStruct(Constants::GROUND_TYPE ground) const {
    for (const auto& b : listOfBiomeStruct)
        if (b.groundType == ground) return b;
    if (listOfBiomeStruct.empty()) throw std::out_of_range("BiomeSO: the table has no rows");
    return listOfBiomeStruct.front();
}
