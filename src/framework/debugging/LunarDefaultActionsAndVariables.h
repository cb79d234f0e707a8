#pragma once

namespace Vantor::Scripts::Systems::Debugging {

// The debug console's actions and variables.
// Its launch operation is in the registry now; its behaviour comes with its own work.
class LunarDefaultActionsAndVariables {
public:
    static void Initialize();
    static void ResetStatics();
};

}  // namespace Vantor::Scripts::Systems::Debugging
