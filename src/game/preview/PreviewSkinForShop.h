#pragma once
// The shop's 3D model of the equipped hand: the skin's preview template on a turning stand,
// seen by a camera of its own that draws over the interface, inside the shop's frame for
// it. The stage stands far below the level, and the camera sees no farther than the model,
// so nothing of the level is drawn over the shop. While an advert plays, or the shop says a
// pop-up covers it, it is not drawn.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class Camera;
class GameObject;
namespace UI { class RectTransform; }
}  // namespace Engine

namespace Quillo::Scripts::Game::Preview {

class PreviewSkinForShop : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "PreviewSkinForShop"; }
    unsigned WantedFrameHooks() const override { return kLateUpdate; }

    void Awake() override;
    void LateUpdate() override;

    // Shows or hides the stage (its own object).
    void ShowSkinPreview(bool isActive);
    // The model of Hands[skinIndex], unless it is the one shown already.
    void UpdateSkinPreview(int skinIndex);

    // Something of the interface is shown over the model's frame.
    void SetCovered(bool value) { covered = value; }

    int CurrentSkinIndexForPreview() const { return currentSkinIndexForPreview; }
    Engine::GameObject* CurrentSkinPreview() const { return currentSkinPreview.get(); }
    bool Drawn() const;

    // Set in the template.
    Engine::Ref<Engine::Transform> rotForSkinPreview;
    Engine::Ref<Engine::Camera> previewCamera;
    // Set by the shop: the part of the screen the model is drawn in.
    Engine::Ref<Engine::UI::RectTransform> frame;

private:
    void FitCamera();

    Engine::Ref<Engine::GameObject> currentSkinPreview;
    int currentSkinIndexForPreview = -1;
    bool covered = false;
};

}  // namespace Quillo::Scripts::Game::Preview
