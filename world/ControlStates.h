#pragma once

#include "world/WorldEnums.h"

// The input control states. The world reads them (a focused slot, a normal state before acting on screen), so the
// list lives here; ControleManager::CONTROL_STATE is this enumeration.
#define TERRAMUND_CONTROL_STATE(X)                                                                             \
    X(NORMAL, = 0) X(DRAG_CIV, ) X(SLOT_FOCUS, ) X(BUILD_MENU, ) X(MUST_LAND_A_SHIP, ) X(DURING_TRANSITION, )  \
    X(DURING_POPUP, ) X(LAUNCH_SHIP, ) X(ENCYCLOPEDIA, ) X(SELECT_DESTINATION, )

class ControlStates {
public:
    TERRAMUND_ENUM_DECLARE(CONTROL_STATE, TERRAMUND_CONTROL_STATE)
};
TERRAMUND_OWNED_ENUM_TABLE(ControlStates, CONTROL_STATE, TERRAMUND_CONTROL_STATE)
