/*
 * Keeps one hand model on the shop's preview stage and fits the stage's camera to a rectangle of
 * the interface. UpdateSkinPreview swaps the model under the stand, ShowSkinPreview switches the
 * stage on or off, and LateUpdate decides each frame whether the camera draws. Awake leaves the
 * stage hidden, so nothing shows until ShowSkinPreview(true).
 */
#include "game/preview/PreviewSkinForShop.h"

#include "framework/advertising/AdvertisingManager.h"
#include "game/managers/GameDataManager.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Quillo::Scripts::Game::Preview {

using Managers::GameDataManager;
using Vantor::Scripts::Systems::Advertising::AdvertisingManager;

void PreviewSkinForShop::Awake() {
    if (previewCamera) {
        // Clearing depth alone keeps the picture already drawn, so the interface stays visible
        // around the model.
        previewCamera->clearFlags = Engine::CameraClearFlags::Depth;
        previewCamera->drawOverInterface = true;
    }
    gameObject()->SetActive(false);
}

void PreviewSkinForShop::ShowSkinPreview(bool isActive) {
    gameObject()->SetActive(isActive);
    // Fitted at once, without waiting for the next LateUpdate.
    if (isActive) FitCamera();
}

void PreviewSkinForShop::UpdateSkinPreview(int skinIndex) {
    // The model is tested too: after a failed load the index is already stored, and asking for the
    // same skin must try again.
    if (skinIndex == currentSkinIndexForPreview && currentSkinPreview) return;
    if (skinIndex < 0 || skinIndex >= static_cast<int>(GameDataManager::Hands.size())) return;
    if (currentSkinPreview) {
        currentSkinPreview->SetActive(false);  // gone from this frame's picture already
        Engine::World::Current().Destroy(currentSkinPreview.get());
    }
    currentSkinPreview = {};
    currentSkinIndexForPreview = skinIndex;
    const auto& skin = GameDataManager::Hands[static_cast<std::size_t>(skinIndex)];
    auto model = Engine::Resources::Load<Engine::Template>(skin.asset().handModel);
    if (!model) {
        Engine::Log::Error("PreviewSkinForShop: Hands/" + skin.name() + ": handModel: " + model.error);
        return;
    }
    // Without a stand the model hangs on this object itself.
    Engine::GameObject* go = Engine::Instantiate(*model.value, rotForSkinPreview ? rotForSkinPreview.get() : transform());
    if (!go) return;
    go->transform()->SetLocalPosition({0, 0, 0});
    go->transform()->SetLocalRotation(Engine::Quaternion(1, 0, 0, 0));
    currentSkinPreview = go;
}

// The camera's state dates from the last LateUpdate, so a SetCovered call shows here only after
// the next one.
bool PreviewSkinForShop::Drawn() const { return gameObject()->activeInHierarchy() && previewCamera && previewCamera->enabled(); }

void PreviewSkinForShop::LateUpdate() {
    // Over the interface means over an advert too: the model steps aside while one plays.
    if (previewCamera) previewCamera->SetEnabled(!covered && !AdvertisingManager::HasPendingRewardedCallback());
    FitCamera();
}

void PreviewSkinForShop::FitCamera() {
    if (!previewCamera || !frame) return;
    Engine::Vector3 corners[4];
    frame->GetWorldCorners(corners);
    // At least 1, so that a screen without size never divides by zero. On a 1000 x 2000 screen,
    // corners (100, 500) and (900, 1300) give x 0.1, y 0.25, width 0.8, height 0.4.
    const float w = static_cast<float>(std::max(1, Engine::Screen::width())),
                h = static_cast<float>(std::max(1, Engine::Screen::height()));
    Engine::ViewportRect r;
    r.x = corners[0].x / w;
    r.y = corners[0].y / h;
    r.width = std::max(0.01f, (corners[2].x - corners[0].x) / w);
    r.height = std::max(0.01f, (corners[2].y - corners[0].y) / h);
    previewCamera->rect = r;
}

}  // namespace Quillo::Scripts::Game::Preview
