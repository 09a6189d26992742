#pragma once

#include <cstdint>

#include "foundation/Constants.h"

// Format versions of the slot file, oldest first. Append only: a change of layout or of meaning is a new line,
// and the reader keeps every older one.
// - HUNDREDTHS_CLOCK: written by application 1.01; the clock and the production ticks counted hundredths of a
//   second, and the scenarios from CUSTOM on were numbered one lower (CUSTOM did not exist).
// - TENTHS_CLOCK: application 1.02; ticks of a tenth of a second, CUSTOM is scenario 4.
// - END_SCREEN_MARK: the sheet ends with whether the end screen was shown, so a game continued after its
//   victory does not announce it again when resumed.
#define TERRAMUND_SHEET_FORMAT(X) X(HUNDREDTHS_CLOCK, = 1) X(TENTHS_CLOCK, = 2) X(END_SCREEN_MARK, = 3)

struct SheetFormat {
    TERRAMUND_ENUM_DECLARE(VERSION, TERRAMUND_SHEET_FORMAT)
    static constexpr uint32_t NEWEST = VERSION_MEMBER_COUNT;
    static constexpr char MAGIC[5] = "TMGS";
};

// Format versions of the player file; append only, as above.
#define TERRAMUND_PLAYER_FILE_FORMAT(X) X(FIRST, = 1)

struct PlayerFileFormat {
    TERRAMUND_ENUM_DECLARE(VERSION, TERRAMUND_PLAYER_FILE_FORMAT)
    static constexpr uint32_t NEWEST = VERSION_MEMBER_COUNT;
    static constexpr char MAGIC[5] = "TMPF";
};
