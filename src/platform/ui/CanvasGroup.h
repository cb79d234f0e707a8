#pragma once
// Alpha and input switches for a whole subtree: alpha multiplies every graphic below,
// interactable false makes every button below non-interactable, blocksRaycasts false lets
// touches pass through every graphic below.
#include "platform/core/Component.h"

namespace Engine::UI {

class CanvasGroup final : public Behaviour {
public:
    const char* TypeName() const override { return "CanvasGroup"; }
    unsigned WantedFrameHooks() const override { return 0; }

    float alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = a < 0 ? 0 : a > 1 ? 1 : a; }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }

    void Awake() override;
    void OnDestroy() override;

private:
    float alpha_ = 1.f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace Engine::UI
