#pragma once
// Development locations: templates outside the 90 levels ("Locations/Dev/Rolling Hazard")
// that show one object kind at work. Loading one sets the level it is played as (past the
// two lessons, whose shooter takes only their own taps, unless told otherwise) and builds
// the template in place of that level's location on a fresh game scene.
#include <string>

namespace Quillo::Scripts::Game::Locations {

class DevLocations {
public:
    static constexpr int DefaultLevel = 3;

    // Loads the template and reloads the game scene at the end of this frame; false with
    // the error when the template cannot be read.
    static bool Load(const std::string& path, std::string& error, int level = DefaultLevel);
    // The protocol command {"cmd":"location","path":P[,"level":N]}.
    static void RegisterAutomation();
};

}  // namespace Quillo::Scripts::Game::Locations
