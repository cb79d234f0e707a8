/*
 * Dresses the player's hand in the equipped skin and registers the preview components. Awake
 * subscribes to the skin change event and dresses the hand at once, whatever the game state; later
 * changes go through ChangeSkin, which lets them pass only in the menu. Both end in Dress, which
 * looks up the skin and leaves the mesh and materials to HandLooks.
 */
#include "game/preview/CurrentSkinController.h"

#include "framework/core/VantorCore.h"
#include "framework/state/GameStateManager.h"
#include "game/managers/GameDataManager.h"
#include "game/preview/HandLooks.h"
#include "game/preview/PreviewSkinForShop.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"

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
    // The flag skips the removal when Awake never ran.
    if (subscribed) GameDataManager::ChangeSkinAction.Remove(this, &CurrentSkinController::ChangeSkin);
    subscribed = false;
}

void CurrentSkinController::ChangeSkin() {
    if (GameStateManager::CurrentState() != GameState::Menu) return;
    Dress();
}

void CurrentSkinController::Dress() {
    const int i = GameDataManager::CurrentSkinIndex();
    // With no hand set or an index outside the list, the hand stays as it is and nothing is
    // logged.
    if (!hands || i < 0 || i >= static_cast<int>(GameDataManager::Hands.size())) return;
    // A skin whose look cannot be made keeps the hand it had, and says which skin it was.
    if (Engine::Status st = HandLooks::Dress(hands.get(), GameDataManager::Hands[static_cast<std::size_t>(i)]); !st)
        Engine::Log::Error("CurrentSkinController: " + st.error);
}

void RegisterPreviewComponents() {
    // The static's initializer runs on the first call only, so repeated calls do not register the
    // types twice. The field tables are static to outlive the lambda.
    static const bool once = [] {
        static const Engine::FieldTable<CurrentSkinController> fields{{"hands", &CurrentSkinController::hands}};
        Engine::ComponentRegistry::Register<CurrentSkinController>("CurrentSkinController").WithFields(fields);
        static const Engine::FieldTable<PreviewSkinForShop> preview{{"rotForSkinPreview", &PreviewSkinForShop::rotForSkinPreview},
                                                                    {"previewCamera", &PreviewSkinForShop::previewCamera}};
        Engine::ComponentRegistry::Register<PreviewSkinForShop>("PreviewSkinForShop").WithFields(preview);
        return true;
    }();
    (void)once;
    // Outside the guard, so this runs on each call.
    RegisterHandModelBuilder();
}

}  // namespace Quillo::Scripts::Game::Preview
