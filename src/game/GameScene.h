#pragma once

namespace Quillo::Scripts::Game {

// The game scene (build index 0): built from the template "Scenes/Game". Every level
// attempt is one load of it. The program registers its builder together with the screens
// (app/GameSceneRegistration.h).
class GameScene {
public:
    static constexpr int BuildIndex = 0;
    static constexpr const char* TemplatePath = "Scenes/Game";
};

}  // namespace Quillo::Scripts::Game
