/*
 * Turns text into enumeration members, builds the other-games address, and holds small rules for
 * projectiles, tag bits and day ranks. Each named lookup hands its French error text and its
 * fallback member to lookup(), so unknown text is logged and still yields a usable value. The
 * other-games host is state shared by the whole program: it is read from the settings file on
 * first use unless a host was set or loaded earlier.
 */
#include "foundation/Constants.h"

#include "engine/Debug.h"

#include <nlohmann/json.hpp>

#include <bit>
#include <fstream>

namespace {

// The unknown name is placed between before and after, so the log shows the offending text:
// getGroundType("X") logs " Le type de sol est inconnu >X<" and returns FERTILE. A caller cannot
// tell a fallback from a real match; tryParse can.
template <typename E>
E lookup(std::string_view name, std::string_view before, std::string_view after, E fallback) {
    if (auto member = Constants::tryParse<E>(name)) return *member;
    std::string line;
    line.reserve(before.size() + name.size() + after.size());
    line.append(before).append(name).append(after);
    engine::Debug::LogError(line);
    return fallback;
}

// loaded is kept apart from host because an empty host is a valid answer: the feature is off and
// the file need not be read again.
struct OtherGamesHost {
    bool loaded = false;
    std::string host;
};

OtherGamesHost& otherGamesHost() {
    static OtherGamesHost h;
    return h;
}

// The prefix test is case sensitive, so an upper-case scheme is refused.
bool isWebAddress(std::string_view host) {
    return host.starts_with("https://") || host.starts_with("http://");
}

} // namespace

void Constants::setOtherGamesHost(std::string_view host) {
    OtherGamesHost& h = otherGamesHost();
    // Marked as loaded before any check, so a refused or empty host is final and the address
    // function does not go back to the file.
    h.loaded = true;
    // Cleared first, so a refused value turns the feature off instead of leaving the previous host
    // in place.
    h.host.clear();
    while (!host.empty() && host.back() == '/') host.remove_suffix(1);
    // Trailing slashes are gone by now, because the path brings its own leading one. A host made
    // only of slashes ends up here too, without a warning.
    if (host.empty()) return;
    if (!isWebAddress(host)) {
        engine::Debug::LogWarning("The other-games host must be an http or https address; the list stays off.");
        return;
    }
    h.host = std::string(host);
}

// Every outcome ends in setOtherGamesHost, a missing file included, so after one attempt the
// address function does not read the file again.
void Constants::loadOtherGamesHost(const std::string& settingsPath) {
    std::string host;
    std::ifstream in(settingsPath);
    if (in) {
        // The last argument turns exceptions off: malformed JSON comes back as a discarded value.
        nlohmann::json settings = nlohmann::json::parse(in, nullptr, false);
        if (settings.is_discarded()) {
            engine::Debug::LogWarning("Unreadable settings file " + settingsPath);
        } else if (settings.is_object()) {
            // A value that is not a string is treated like a missing key, and nothing is logged.
            auto it = settings.find(OTHER_GAMES_HOST_SETTING);
            if (it != settings.end() && it->is_string()) host = it->get<std::string>();
        }
    }
    setOtherGamesHost(host);
}

std::string Constants::URL_BRELLOW_GAMES_ANDROID() {
    OtherGamesHost& h = otherGamesHost();
    if (!h.loaded) loadOtherGamesHost(std::string(TERRAMUND_CONTENT_DIR) + "/settings.json");
    if (h.host.empty()) return {};
    return h.host + std::string(URL_BRELLOW_GAMES_ANDROID_PATH);
}

// The text "NONE" matches a member and returns NONE without an error; the fallback is for text
// that matches nothing.
Constants::STRUCTURE_NAMES Constants::getStructureName(std::string_view name) {
    return lookup(name, " Le nom de structure est inconnue ", "", STRUCTURE_NAMES::NAT_FOREST);
}
Constants::ENCYCLOPEDIA_NOTIONS Constants::getENCYCLOPEDIA_NOTIONS(std::string_view name) {
    return lookup(name, " Le nom de ENCYCLOPEDIA_NOTIONS est inconnue ", "", ENCYCLOPEDIA_NOTIONS::PRODUCTION);
}
Constants::ENCYCLOPEDIA_CATEGORY Constants::getENCYCLOPEDIA_CATEGORY(std::string_view name) {
    return lookup(name, " Le nom de ENCYCLOPEDIA_CATEGORY est inconnue ", "", ENCYCLOPEDIA_CATEGORY::ALL);
}
Constants::DIFFICULTY Constants::getDIFFICULTY(std::string_view name) {
    return lookup(name, " Le nom de difficulty est inconnue ", "", DIFFICULTY::EASY);
}
Constants::LOOT_TABLE_TYPES Constants::getLootTableType(std::string_view name) {
    return lookup(name, " Le nom de LOOT_TABLE_TYPES est inconnue ", "", LOOT_TABLE_TYPES::ICE_ASTEROID);
}
Constants::SUN_TYPES Constants::getSunType(std::string_view name) {
    return lookup(name, " Le nom de SUN_TYPES est inconnu ", "", SUN_TYPES::YELLOW_DWARF);
}
Constants::RESOURCE_STATES Constants::getResourceState(std::string_view name) {
    return lookup(name, " Le nom de RESOURCE_STATES est inconnue ", "", RESOURCE_STATES::SOLID);
}
Constants::RESOURCE_TYPES Constants::getResourceType(std::string_view name) {
    return lookup(name, " Le nom de RESOURCE_TYPES est inconnue ", "", RESOURCE_TYPES::WOOD);
}
Constants::PLANET_MATRICE_TYPE Constants::getPlanetMatriceType(std::string_view name) {
    return lookup(name, "Le type de matrice est inconnu >", "<", PLANET_MATRICE_TYPE::TEMPERATE);
}
Constants::PLANET_GRAPHICAL_PRESET Constants::getPlanetGraphicalPreset(std::string_view name) {
    return lookup(name, "Le type de PLANET_GRAPHICAL_PRESET est inconnu >", "<", PLANET_GRAPHICAL_PRESET::TEMPERATE);
}
Constants::GROUND_TYPE Constants::getGroundType(std::string_view name) {
    return lookup(name, " Le type de sol est inconnu >", "<", GROUND_TYPE::FERTILE);
}
Constants::STRUCTURE_TYPES Constants::getStructureType(std::string_view name) {
    return lookup(name, " Le type de structure est inconnue ", "", STRUCTURE_TYPES::NONE);
}
Constants::RECIPE_NAMES Constants::getRecipeName(std::string_view name) {
    return lookup(name, " Le nom de recette est inconnue ", "", RECIPE_NAMES::REC_PAPER);
}
Constants::CIV_TYPES Constants::getAnimalName(std::string_view name) {
    return lookup(name, " Le nom d'animal est inconnu ", "", CIV_TYPES::CRODODILE);
}
Constants::RESEARCH_TYPES Constants::getReasearchName(std::string_view name) {
    return lookup(name, " Le nom de recherche est inconnue ", "", RESEARCH_TYPES::SURVIVAL);
}
Constants::TASK_TYPES Constants::getTaskType(std::string_view name) {
    return lookup(name, " Le nom de la tache est inconnue ", "", TASK_TYPES::SHIPPING);
}
Constants::SCENARIO_NAME Constants::getScenarioName(std::string_view name) {
    return lookup(name, " Le nom du scenario est inconnu ", "", SCENARIO_NAME::RAPID);
}
Constants::PACKID Constants::getPackId(std::string_view name) {
    return lookup(name, " Le nom du Pack Id est inconnu ", "", PACKID::ANY);
}
Constants::PLANET_TAGS Constants::getPlanetTag(std::string_view name) {
    return lookup(name, " Le nom du tag est inconnu ", "", PLANET_TAGS::VERDUROUS);
}
Constants::ACHIEVEMENTS Constants::getAchievement(std::string_view name) {
    return lookup(name, " Le nom du ACHIEVEMENTS est inconnu ", "", ACHIEVEMENTS::COLONIZE_ONE_PLANET);
}

// The default branch serves MISSILE and also any number outside the enumeration.
Constants::STRUCTURE_NAMES Constants::GET_STRUCTURE_FROM_PROJECTILE(PROJECTILE_TYPES projectile) {
    switch (projectile) {
    case PROJECTILE_TYPES::CANONBALL: return STRUCTURE_NAMES::CANON;
    case PROJECTILE_TYPES::LASER: return STRUCTURE_NAMES::LASER;
    default: return STRUCTURE_NAMES::MISSILE;
    }
}

Constants::RESOURCE_TYPES Constants::GET_RESOURCE_FROM_PROJECTILE(PROJECTILE_TYPES projectile) {
    switch (projectile) {
    case PROJECTILE_TYPES::CANONBALL: return RESOURCE_TYPES::EXPLOSIVE;
    case PROJECTILE_TYPES::LASER: return RESOURCE_TYPES::PROB;
    default: return RESOURCE_TYPES::MISSILE;
    }
}

// The highest set bit decides. CAPITAL is 128, which is 8 bits wide, so the index is 7; MINING |
// DEAD is 1040 and gives 10, the index of DEAD alone. Negative values, which operator~ can
// produce, return -1.
int32_t Constants::getPlanetTagIndex(PLANET_TAGS tag) {
    const auto value = static_cast<int32_t>(tag);
    if (value <= 0) return -1;
    return static_cast<int32_t>(std::bit_width(static_cast<uint32_t>(value))) - 1;
}

// Index 31 is refused because it would be the sign bit. For a single flag this undoes
// getPlanetTagIndex: index 4 gives 16, MINING.
Constants::PLANET_TAGS Constants::getPlanetTagValue(int32_t index) {
    if (index < 0 || index > 30) return static_cast<PLANET_TAGS>(0);
    return static_cast<PLANET_TAGS>(int32_t{1} << index);
}

// Uses the same arithmetic as limitS in getRank, so the two agree. A base of 33 gives about 19.8,
// cut to 19, and day 19 still earns S; a base of 100 gives 60, and there day 59 is the last S.
int32_t Constants::getMinTurnRank(int32_t baseDays) {
    const float b = static_cast<float>(baseDays);
    const float limit = b + b * -0.4f;
    return static_cast<int32_t>(limit);
}

// The limits are strict and tested from best to worst. For a base of 100, days 1 to 59 give S, 60
// to 69 A, 70 to 79 B, 80 to 99 C, and 100 or more D.
Constants::RANK Constants::getRank(int32_t baseDays, int32_t daysElapsed) {
    if (daysElapsed < 1) return RANK::D;
    const float b = static_cast<float>(baseDays);
    const float d = static_cast<float>(daysElapsed);
    // Each sum is stored before the comparison so it stays in single precision.
    const float limitS = b + b * -0.4f;
    if (limitS > d) return RANK::S;
    const float limitA = b + b * -0.3f;
    if (limitA > d) return RANK::A;
    const float limitB = b + b * -0.2f;
    if (limitB > d) return RANK::B;
    return daysElapsed < baseDays ? RANK::C : RANK::D;
}
