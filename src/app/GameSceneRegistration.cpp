#include "game/GameScene.h"
#include "game/GameComponents.h"
#include "platform/assets/Template.h"
#include "platform/core/Log.h"
#include "ui/ScreenComponents.h"

namespace Quillo::Scripts::Game {

void GameScene::Register(Engine::World& world) {
    RegisterGameComponents();
    // The scene is where the game meets its screens: their templates are part of it.
    UI::RegisterScreenComponents();
    world.RegisterScene(BuildIndex, [](Engine::World&) {
        auto scene = Engine::InstantiateResource(TemplatePath);
        if (!scene.ok()) Engine::Log::System(Engine::LogLevel::Error, "The game scene could not be built: " + scene.error);
    });
}

}  // namespace Quillo::Scripts::Game
