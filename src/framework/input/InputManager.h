#pragma once

namespace Vantor::Scripts::Systems::Input {

// Switches multi-touch off at launch.
// Its launch operation is in the registry now; its behaviour comes with its own work.
class InputManager {
public:
    static void Initialize();
    static void ResetStatics();
};

}  // namespace Vantor::Scripts::Systems::Input
