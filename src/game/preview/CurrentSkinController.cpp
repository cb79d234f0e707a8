#include "game/preview/CurrentSkinController.h"

#include "framework/core/VantorCore.h"
#include "framework/state/GameStateManager.h"
#include "game/managers/GameDataManager.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace Quillo::Scripts::Game::Preview {

using Managers::GameDataManager;
using Vantor::Scripts::Systems::State::GameState;
using Vantor::Scripts::Systems::State::GameStateManager;

void CurrentSkinController::Awake() {
    GameDataManager::ChangeSkinAction.Add(this, &CurrentSkinController::ChangeSkin);
    subscribed = true;
    Dress();
}

void CurrentSkinController::OnDestroy() {
    if (subscribed) GameDataManager::ChangeSkinAction.Remove(this, &CurrentSkinController::ChangeSkin);
    subscribed = false;
}

void CurrentSkinController::ChangeSkin() {
    if (GameStateManager::CurrentState() != GameState::Menu) return;
    Dress();
}

void CurrentSkinController::Dress() {
    const int i = GameDataManager::CurrentSkinIndex();
    if (!hands || i < 0 || i >= static_cast<int>(GameDataManager::Hands.size())) return;
    auto* renderer = hands->GetComponent<Engine::MeshRenderer>();
    if (!renderer) return;
    if (auto* material = renderer->materialInstance()) material->color = GameDataManager::Hands[static_cast<std::size_t>(i)].ropeColor();
}

void RegisterPreviewComponents() {
    static const bool once = [] {
        static const Engine::FieldTable<CurrentSkinController> fields{{"hands", &CurrentSkinController::hands}};
        Engine::ComponentRegistry::Register<CurrentSkinController>("CurrentSkinController").WithFields(fields);
        return true;
    }();
    (void)once;
}

}  // namespace Quillo::Scripts::Game::Preview
