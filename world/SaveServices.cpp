/*
 * Gives access to the registered save services, or to one shared default object while none is
 * registered.
 */
#include "world/SaveServices.h"

namespace {
SaveServices& nothing() {
    static SaveServices services;
    return services;
}
SaveServices* registered = nullptr;
} // namespace

SaveServices& SaveServices::Get() { return registered ? *registered : nothing(); }

// The pointer is not owned and must stay valid while registered; null restores the default.
void SaveServices::Set(SaveServices* services) { registered = services; }
