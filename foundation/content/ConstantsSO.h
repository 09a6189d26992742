#pragma once

#include "foundation/content/ContentTable.h"

#include "engine/Color.h"

#include <cstdint>

// The tuning numbers that are content: X(type, field, set by the worksheet).
#define TERRAMUND_CONSTANTS_SO_FIELDS(X)                                                                       \
    X(int32_t, TRAVEL_COST_BASE, false)                                                                        \
    X(int32_t, TRAVEL_COST_PER_CIV, false)                                                                     \
    X(int32_t, CONSTRUCTION_TIME_PER_LEVEL, true)                                                              \
    X(int32_t, PLANET_DEFAULT_TIME_PERIOD, true)                                                               \
    X(float, PLANET_ROTATION_SPEED, true)                                                                      \
    X(int32_t, REGEN_PER_LEVEL, true)                                                                          \
    X(int32_t, FOOD_EATEN_PER_PERIOD_PER_CIV, true)                                                            \
    X(int32_t, CIV_ASCENTION_PRICE, true)                                                                      \
    X(float, PLANET_RANGE, true)                                                                               \
    X(float, PLANET_RANGE_REAL_BASE, true)                                                                     \
    X(int32_t, PLANET_CREATION_PRC_TELLURIC, true)                                                             \
    X(int32_t, PLANET_CREATION_PRC_METALIC, true)                                                              \
    X(int32_t, PLANET_CREATION_PRC_SANDY, true)                                                                \
    X(int32_t, PLANET_CREATION_PRC_DIAMOND, true)                                                              \
    X(int32_t, PLANET_CREATION_PRC_NETHERIUM, true)                                                            \
    X(int32_t, PLANET_CREATION_PRC_CYCLE_WATER, true)                                                          \
    X(int32_t, PLANET_CREATION_PRC_CYCLE_IRON, true)                                                           \
    X(int32_t, PLANET_CREATION_PRC_CYCLE_GOLD, true)                                                           \
    X(int32_t, PLANET_CREATION_PRC_CYCLE_NONE, true)                                                           \
    X(int32_t, PLANET_CREATION_PRC_VOLCANIC, true)                                                             \
    X(int32_t, PLANET_CREATION_PRFCT_TEMP, true)                                                               \
    X(int32_t, PLANET_CREATION_MIN_TEMP, true)                                                                 \
    X(int32_t, PLANET_CREATION_MAX_TEMP, true)                                                                 \
    X(float, PLANET_CREATION_ECART_TYPE, true)                                                                 \
    X(int32_t, PLANET_CREATION_PRC_NTRL_STRUCT, true)                                                          \
    X(int32_t, PLANET_CREATION_PRC_FOREST, true)                                                               \
    X(int32_t, PLANET_CREATION_PRC_FOOD, true)                                                                 \
    X(int32_t, PLANET_CREATION_PRC_WATER, true)                                                                \
    X(int32_t, PLANET_CREATION_PRC_MOUNTAIN, true)                                                             \
    X(int32_t, PLANET_CREATION_PRC_CONCRETION, true)                                                           \
    X(float, DEFAULT_MESSAGE_DURATION, true)

// The game's tuning constants: named fields, read from rows {"Name": field, "Value": text}.
class ConstantsSO {
public:
#define TERRAMUND_CONSTANTS_SO_FIELD(type, field, sheet) type field = 0;
    TERRAMUND_CONSTANTS_SO_FIELDS(TERRAMUND_CONSTANTS_SO_FIELD)
#undef TERRAMUND_CONSTANTS_SO_FIELD

    // The worksheet reader: rows naming a field the worksheet sets store their "Value"; other rows, rows
    // without "Name" and the two travel costs are ignored. A value that cannot be read stops the reader
    // (ContentError); the fields read before it keep their new values.
    void DoSomethingWithTheData(const std::vector<Row>& rows);
    // The asset's own values: the same rows, every field included (the travel costs are set only here).
    void loadAssetValues(const std::vector<Row>& rows);

    // 0 when the column is absent. Floats use "." whatever the machine's language.
    static int32_t getIntValue(std::string_view column, const Row& row);
    static float getFloatValue(std::string_view column, const Row& row);
    // Exactly "True" or "TRUE".
    static bool getBoolValue(std::string_view column, const Row& row);

private:
    void read(const std::vector<Row>& rows, bool assetValues);
};

// Presentation settings of the asset; no rule reads them.
struct GameSettings {
    bool debugMode = false;
    float nearZPosition = 0.0f;
    float middleZPosition = 0.0f;
    float distantZPosition = 0.0f;
    engine::Color buttonBgColor;
    engine::Color hudForegroundColor;
};
