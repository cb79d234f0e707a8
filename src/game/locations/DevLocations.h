#pragma once
// Development locations: templates outside the 90 levels ("Locations/Dev/Rolling Hazard")
// that show one object kind at work. Loading one builds it in place of the current
// level's location on a fresh game scene; the progression is left as it was.
#include <string>

namespace Quillo::Scripts::Game::Locations {

class DevLocations {
public:
    // Loads the template and reloads the game scene at the end of this frame; false with
    // the error when the template cannot be read.
    static bool Load(const std::string& path, std::string& error);
    // The protocol command {"cmd":"location","path":P}.
    static void RegisterAutomation();
};

}  // namespace Quillo::Scripts::Game::Locations
