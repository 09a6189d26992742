#pragma once

namespace engine {

// The platform's games service (sign-in, achievements, leaderboards). This build has no such service: the player
// is never signed in and nothing is ever sent.
class GamesService {
public:
    // Always false on this platform.
    static bool IsSignedIn();
    // Asks the platform to sign the player in; there is nothing to sign in to, so the player stays signed out.
    static void Authenticate();
};

} // namespace engine
