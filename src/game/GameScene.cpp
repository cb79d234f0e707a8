/*
 * Ties the game scene's build index to a builder that instantiates its template.
 */
#include "game/GameScene.h"
#include "game/GameComponents.h"
#include "platform/assets/Template.h"
#include "platform/core/Log.h"
#include "ui/endscreens/EndScreenComponents.h"

namespace Quillo::Scripts::Game {

void GameScene::Register(Engine::World& world) {
    // Components are registered before the builder, since the template refers to them by name. A
    // failed build is logged and not passed on.
    RegisterGameComponents();
    UI::RegisterEndScreenComponents();
    world.RegisterScene(BuildIndex, [](Engine::World&) {
        auto scene = Engine::InstantiateResource(TemplatePath);
        if (!scene.ok()) Engine::Log::System(Engine::LogLevel::Error, "The game scene could not be built: " + scene.error);
    });
}

}  // namespace Quillo::Scripts::Game
