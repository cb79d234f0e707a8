#include "app/GameSceneRegistration.h"
#include "game/GameComponents.h"
#include "game/GameScene.h"
#include "platform/assets/Template.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "ui/ScreenComponents.h"

namespace Quillo::Scripts::App {

void RegisterGameScene(Engine::World& world) {
    using Game::GameScene;
    Game::RegisterGameComponents();
    // The scene is where the game meets its screens: their templates are part of it.
    UI::RegisterScreenComponents();
    world.RegisterScene(GameScene::BuildIndex, [](Engine::World&) {
        auto scene = Engine::InstantiateResource(GameScene::TemplatePath);
        if (!scene.ok()) Engine::Log::System(Engine::LogLevel::Error, "The game scene could not be built: " + scene.error);
    });
}

}  // namespace Quillo::Scripts::App
