#pragma once

// Where a structure stands, as the surface rules ask it: its planet, whether that planet is on screen, and the view
// of its slot. Private to world/surface.

#include "world/Planet.h"
#include "world/Slot.h"
#include "world/Structure.h"
#include "world/ViewServices.h"

namespace surface {

inline Planet* planetOf(const Structure* s) { return s->parentSlot ? s->parentSlot->parentPlanet : nullptr; }

inline bool onScreen(const Structure* s) {
    Planet* planet = planetOf(s);
    return planet && planet->isDisplayedOnScreen();
}

inline SlotViewService* slotViewOf(const Structure* s) {
    PlanetViewService* view = PlanetViewService::Instance;
    return view && s->parentSlot ? view->arrayOfSlots(s->parentSlot->indexInPlanet) : nullptr;
}

} // namespace surface
