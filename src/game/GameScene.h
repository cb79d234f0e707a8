#pragma once
#include "platform/core/World.h"

namespace Quillo::Scripts::Game {

// The game scene (build index 0): built from the template "Scenes/Game". Every level
// attempt is one load of it.
class GameScene {
public:
    static constexpr int BuildIndex = 0;
    static constexpr const char* TemplatePath = "Scenes/Game";
    static void Register(Engine::World& world);
};

}  // namespace Quillo::Scripts::Game
