#pragma once

namespace Vantor::Scripts::Systems::Upgrades {

// The framework's upgrade system; the game has no upgrades.
// Its launch operation is in the registry now; its behaviour comes with its own work.
class UpgradesManager {
public:
    static void Initialize();
    static void ResetStatics();
};

}  // namespace Vantor::Scripts::Systems::Upgrades
