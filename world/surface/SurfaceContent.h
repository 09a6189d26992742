#pragma once

// What the planet-surface rules read of the content holder, in one place: the tables, the tuning numbers and the
// species rows, by reference so a production step copies nothing. Private to world/surface.

#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/Constants.h"
#include "foundation/content/AnimalsSO.h"
#include "foundation/content/BiomeSO.h"
#include "foundation/content/ConstantsSO.h"
#include "foundation/content/ContentTableManager.h"
#include "foundation/content/GoogleSheetDatabase.h"
#include "foundation/content/RecipesSO.h"
#include "foundation/content/ResearchSO.h"
#include "foundation/content/ResourceSO.h"
#include "world/Tuning.h"

class Structure;
class Resource;

namespace surface {

// A wonder on the structure's planet adds one unit to each ASCENSION or SCIENCE_UNIT it produces.
void applyWonderMarkers(const Structure* structure, Resource* produced);

inline ContentTableManager* holder() { return ContentTableManager::Instance; }

inline const ConstantsSO* tuning() { return holder() ? holder()->constantsSo : nullptr; }
inline const RecipesSO* recipes() { return holder() ? holder()->recipeSo : nullptr; }
inline const ResearchSO* researches() { return holder() ? holder()->researchSo : nullptr; }
inline const ResourceSO* resourceTable() { return holder() ? holder()->resourceSo : nullptr; }
inline const BiomeSO* biomes() { return holder() ? holder()->biomeSo : nullptr; }

inline int32_t constructionTimePerLevel() { return tuning() ? tuning()->CONSTRUCTION_TIME_PER_LEVEL : 0; }
inline int32_t regenPerLevel() { return tuning() ? tuning()->REGEN_PER_LEVEL : 0; }
inline int32_t civAscentionPrice() { return tuning() ? tuning()->CIV_ASCENTION_PRICE : 0; }
inline float planetRange() { return tuning() ? tuning()->PLANET_RANGE : 0.2f; }
inline float planetRangeRealBase() { return tuning() ? tuning()->PLANET_RANGE_REAL_BASE : 0.0f; }

// The day length in seconds. A table day of 0 or less would turn every survival roll into a certain death (a
// power divided by zero), so the built-in day stands in for it.
inline int32_t dayLength() {
    int32_t day = tuning() ? tuning()->PLANET_DEFAULT_TIME_PERIOD
                           : Tuning::dayLengthOr(Constants::PLANET_DEFAULT_TIME_PERIOD);
    return day > 0 ? day : Constants::PLANET_DEFAULT_TIME_PERIOD;
}

// The structure lookups; std::out_of_range when the content holder has not registered them.
inline const GoogleSheetDatabase& lookups() {
    if (!GoogleSheetDatabase::instance) throw std::out_of_range("no structure tables");
    return *GoogleSheetDatabase::instance;
}

// The row of a species (the table is sorted so that a species' row sits at its index); std::out_of_range for a
// species without a row, as the species lookup fails.
inline const AnimalsSO::AnimalStruct& species(Constants::CIV_TYPES type) {
    const AnimalsSO* table = holder() ? holder()->animalsSo : nullptr;
    const int32_t index = static_cast<int32_t>(type);
    if (!table || index < 0 || index >= static_cast<int32_t>(table->listOfAnimalStruct.size()) ||
        table->listOfAnimalStruct[index].civType != type)
        throw std::out_of_range("no species row for " + Constants::getName(type));
    return table->listOfAnimalStruct[index];
}

// The first biome row of a ground, row 0 when none (as the biome lookup), or null without a biome table.
inline const BiomeSO::BiomeStruct* biome(Constants::GROUND_TYPE ground) {
    const BiomeSO* table = biomes();
    if (!table || table->listOfBiomeStruct.empty()) return nullptr;
    for (const auto& row : table->listOfBiomeStruct)
        if (row.groundType == ground) return &row;
    return &table->listOfBiomeStruct.front();
}

// Reusable buffers for work that runs at every production step, one per nesting depth so a step that re-enters
// (a handler producing again) never clobbers the buffer of the step below it.
template <typename T>
class Scratch {
public:
    Scratch() : buffer_(take()) { buffer_.clear(); }
    ~Scratch() {
        buffer_.clear();
        --depth();
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    std::vector<T>& get() { return buffer_; }

private:
    static std::size_t& depth() {
        static thread_local std::size_t value = 0;
        return value;
    }
    static std::vector<T>& take() {
        // The usual depths have fixed places; a deque keeps the buffers of deeper ones in place as it grows.
        static thread_local std::array<std::vector<T>, kShallow> shallow;
        static thread_local std::deque<std::vector<T>> deeper;
        std::size_t d = depth()++;
        if (d < kShallow) return shallow[d];
        d -= kShallow;
        if (deeper.size() <= d) deeper.emplace_back();
        return deeper[d];
    }
    static constexpr std::size_t kShallow = 4;
    std::vector<T>& buffer_;
};

// ⌊x⌋ of a float product as a 32-bit integer, kept within the 32-bit range.
inline int32_t floorToInt(float x) {
    double f = std::floor(static_cast<double>(x));
    if (!(f < 2147483647.0)) return f != f ? 0 : INT32_MAX;
    if (f <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(f);
}

// A 64-bit result kept within the 32-bit range.
inline int32_t clampToInt(int64_t v) {
    return static_cast<int32_t>(v > INT32_MAX ? INT32_MAX : (v < INT32_MIN ? INT32_MIN : v));
}

} // namespace surface
