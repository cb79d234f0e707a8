#pragma once

namespace Vantor::Scripts::Systems::Input {

// Switches multi-touch off at launch.
// Its own input dispatch is not used by the game.
class InputManager {
public:
    static void Initialize();
    static void ResetStatics();
};

}  // namespace Vantor::Scripts::Systems::Input
