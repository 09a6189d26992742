/*
 * Keeps no state: Authenticate does nothing, so IsSignedIn stays false.
 */
#include "engine/platform/GamesService.h"

namespace engine {

bool GamesService::IsSignedIn() { return false; }

void GamesService::Authenticate() {}

} // namespace engine
