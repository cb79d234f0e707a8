#pragma once

namespace Quillo::Scripts::Game::Managers {

// Progression: level numbers, location choice, flags, sounds, skins.
// Its launch operation is in the registry now; its behaviour comes with its own work.
class GameDataManager {
public:
    static void Initialize();
    static void ResetStatics();
};

}  // namespace Quillo::Scripts::Game::Managers
