#include "world/FlowServices.h"

#include "world/GameInfo.h"

namespace {
FlowServices& nothing() {
    static FlowServices services;
    return services;
}
FlowServices* registered = nullptr;
} // namespace

FlowServices& FlowServices::Get() { return registered ? *registered : nothing(); }

void FlowServices::Set(FlowServices* services) { registered = services; }

// Without a controller the clock is the game's own.
uint32_t FlowServices::getGameTime() const { return GameInfo::instance ? GameInfo::instance->time : 0u; }
