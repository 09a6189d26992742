/*
 * Keeps the planet types read from a content table and hands one out, by weighted chance or by
 * matching a look or type. DoSomethingWithTheData rebuilds listOfPLanetMatriceStruct, and the
 * lookups only read that list, so it has to run before them. The temperature draw answers a miss
 * with an empty optional, while the two lookups by enum value fall back on firstRow. The public
 * lookups return copies, which stay valid when the table is read again.
 */
#include "foundation/content/PlanetMatriceSO.h"

#include "foundation/TextUtilsBK.h"

#include "engine/Debug.h"

void PlanetMatriceSO::DoSomethingWithTheData(const std::vector<Row>& rows) {
    listOfPLanetMatriceStruct.clear();
    forEachRow(rows, [&](const Row& row) {
        const std::string* name = findCell("Name", row);
        if (!name) {
            // The return below leaves only the lambda, so this row is dropped and the list keeps
            // the others.
            engine::Debug::Log("Eeeeeh un soucis ici ");
            return;
        }
        PlanetMatriceStruct p;
        p.name = *name;
        p.weight = getIntValue("Weight", row);
        p.wind = getIntValue("Wind", row);
        p.athmosphere = getBoolValue("athmosphere", row);
        p.minTemperature = getIntValue("minTemperature", row);
        p.maxTemperature = getIntValue("maxTemperature", row);
        for (const auto& [groundName, ground] : Constants::members<Constants::GROUND_TYPE>()) {
            // NONE is passed over before the cast, so no column is read for it and its value never
            // serves as an index.
            if (ground == Constants::GROUND_TYPE::NONE) continue;
            p.percentPerGroundType[static_cast<size_t>(ground)] = getIntValue(groundName, row);
        }
        p.graphicalPreset = Constants::getPlanetGraphicalPreset(getCell("GraphicalPreset", row));
        p.miniPlanetGraph = Constants::getPlanetMatriceType(getCell("MiniPlanetGraph", row));
        static constexpr const char* resourceColumns[] = {"RES1", "RES2", "RES3", "RES4"};
        for (size_t i = 0; i < 4; ++i) p.mainResourcesType[i] = Constants::getResourceType(getCell(resourceColumns[i], row));
        p.growBonus = getFloatValue("GrowBonus", row);
        p.technoBonus = getFloatValue("TechnoBonus", row);
        p.militaryBonus = getFloatValue("MilitaryBonus", row);
        p.firstPlanetForbidden = getBoolValue("FirstPlanetForbidden", row);
        listOfPLanetMatriceStruct.push_back(std::move(p));
    });
}

std::optional<PlanetMatriceSO::PlanetMatriceStruct> PlanetMatriceSO::getPlanetMatriceStruct(float temperature,
                                                                                           bool firstPlanet) const {
    std::vector<const PlanetMatriceStruct*> candidates;
    std::vector<int32_t> weights;
    for (const auto& p : listOfPLanetMatriceStruct) {
        if (firstPlanet && p.firstPlanetForbidden) continue;
        // Rows may overlap: at 300, a row for 250 to 300 and one for 300 to 400 both stay in the
        // draw.
        if (temperature < static_cast<float>(p.minTemperature) || temperature > static_cast<float>(p.maxTemperature))
            continue;
        // Both vectors grow together, so an index drawn from the weights also fits the candidates.
        // The pointers hold because nothing changes the list during the call.
        candidates.push_back(&p);
        weights.push_back(p.weight);
    }
    const int32_t index = TextUtilsBK::getRandomIndex(weights);
    if (index < 0) {
        engine::Debug::LogError("No planet type covers the temperature " + TextUtilsBK::floatToString(temperature) + " K");
        return std::nullopt;
    }
    return *candidates[static_cast<size_t>(index)];
}

// The reference points into the list and lasts only until the table is read again; callers here
// copy it at once.
const PlanetMatriceSO::PlanetMatriceStruct& PlanetMatriceSO::firstRow() const {
    if (listOfPLanetMatriceStruct.empty()) throw std::out_of_range("PlanetMatriceSO: the table has no rows");
    return listOfPLanetMatriceStruct.front();
}

PlanetMatriceSO::PlanetMatriceStruct PlanetMatriceSO::getPlanetMatriceStruct(
    Constants::PLANET_GRAPHICAL_PRESET preset) const {
    for (const auto& p : listOfPLanetMatriceStruct)
        if (p.graphicalPreset == preset) return p;
    return firstRow();
}

PlanetMatriceSO::PlanetMatriceStruct PlanetMatriceSO::getPlanetMatriceStruct(Constants::PLANET_MATRICE_TYPE type) const {
    for (const auto& p : listOfPLanetMatriceStruct)
        if (p.miniPlanetGraph == type) return p;
    return firstRow();
}
