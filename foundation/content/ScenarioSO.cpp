/*
 * Builds the scenario records from content rows and finds them by name, pack or kind. Each row
 * becomes one shared Scenario that carries its victory options and starting conditions. The
 * lookups return pointers to those same records, so a change made through one is seen by every
 * holder. The custom loadouts are a separate list with its own loader, and neither loader touches
 * the other's data.
 */
#include "foundation/content/ScenarioSO.h"

#include "engine/Random.h"

void ScenarioSO::DoSomethingWithTheData(const std::vector<Row>& rows) {
    listOfScenarioStruct.clear();
    forEachRow(rows, [&](const Row& row) {
        // A fresh record per row: a holder of a record from an earlier read keeps it unchanged.
        auto s = std::make_shared<Scenario>();
        s->name = Constants::getScenarioName(getCell("Name", row));
        s->isTutorial = s->name == Constants::SCENARIO_NAME::TUTORIAL;
        s->AddDestructorOption(getBoolValue("Destructor", row));
        s->AddDominationVictoryOption(getIntValue("Domination", row));
        s->AddPointsVictoryOption(getIntValue("Score", row));
        s->AddPopulationVictoryOption(getIntValue("Population", row));
        s->AddColonizationVictoryOption(getIntValue("Colonizer", row));
        s->AddPinatosaurusVictoryOption(getIntValue("Pinatosaure", row));
        s->AddAllyVictoryOption(getIntValue("Ally", row));
        s->AddStructureVictoryOption(getListOfStructures(getCell("Structure", row)));
        // Tags and research are added only when their cell exists, as is the resource option
        // further down; the other victory options are set for every row.
        if (const std::string* tags = findCell("Tag", row)) s->AddTagVictoryOption(getListOfTags(*tags));
        if (findCell("NBResearch", row)) s->AddResearchVictoryOption(getIntValue("NBResearch", row));
        s->packId = Constants::getPackId(getCell("Pack", row));
        s->rankTurnBase = getIntValue("RankTurnBase", row);
        // The match is exact, so any other text, even in another case, makes the row a mission.
        s->modeType = getCell("Type", row) == "MODE";
        if (const std::string* resources = findCell("Resource", row))
            s->AddResourceVictoryOption(getResourcesList(*resources, '+'));
        s->cycle = getIntValue("Cycle", row);
        const std::string* faction = findCell("PlayerFaction", row);
        // Without a faction cell the scenario starts with NONE, which marks that the table sets no
        // faction.
        s->startCivType = faction ? Constants::getAnimalName(*faction) : Constants::CIV_TYPES::NONE;
        s->startingNbPlanet = getIntValue("NbPlanets", row);
        s->startingFactionIANumber = getIntValue("NbIA", row);
        s->startingCivilisationLevel = getIntValue("CivilisationLevel", row);
        s->startingResourcesList = getResourcesList(getCell("Loadout", row), '+');
        s->startingDifficulty = Constants::getDIFFICULTY(getCell("Difficulty", row));
        const std::string* planet = findCell("PlanetMatriceData", row);
        s->startingPlanetMatriceType =
            planet ? Constants::getPlanetMatriceType(*planet) : Constants::PLANET_MATRICE_TYPE::NONE;
        s->startingPlanetSunDistance = getFloatValue("PlanetSunDistance", row);
        s->startingPlanetsDistanceBase = getFloatValue("PlanetsDistanceBase", row);
        const std::string* sun = findCell("SunType", row);
        // Only the chosen branch runs, so a row that names its sun uses up no random number. The
        // drawn sun lives in the shared record, so every lookup sees the same one until the table
        // is read again.
        s->startingSunType = sun ? Constants::getSunType(*sun)
                                 : static_cast<Constants::SUN_TYPES>(engine::Random::Range(0, Constants::NUMBER_OF_SUN_TYPES));
        listOfScenarioStruct.push_back(std::move(s));
    });
}

void ScenarioSO::loadCustomLoadout(const std::vector<Row>& rows) {
    customLoadout.clear();
    forEachRow(rows, [&](const Row& row) {
        const std::string& name = getCell("name", row);
        customLoadout.emplace_back(name, getResourcesList(getCell("listOfResources", row), '+'));
    });
}

ScenarioPtr ScenarioSO::getScenario(Constants::SCENARIO_NAME name) const {
    for (const auto& s : listOfScenarioStruct)
        if (s->name == name) return s;
    // A caller that needs the exact scenario has to compare the name, since a miss looks like a
    // hit.
    return listOfScenarioStruct.empty() ? nullptr : listOfScenarioStruct.front();
}

std::vector<ScenarioPtr> ScenarioSO::getListOfScenario(Constants::PACKID pack) const {
    std::vector<ScenarioPtr> list;
    for (const auto& s : listOfScenarioStruct)
        if (s->packId == pack) list.push_back(s);
    // Unlike getScenario, a pack without records has no fallback and gives an empty list.
    return list;
}

std::vector<ScenarioPtr> ScenarioSO::getListOfScenario(bool modeType) const {
    std::vector<ScenarioPtr> list;
    for (const auto& s : listOfScenarioStruct)
        if (s->modeType == modeType) list.push_back(s);
    return list;
}
