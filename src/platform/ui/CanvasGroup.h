#pragma once
// Alpha and input switches for a whole subtree: alpha multiplies every graphic below,
// interactable false makes every button below non-interactable, blocksRaycasts false lets
// touches pass through every graphic below.
#include "platform/core/Component.h"
#include "platform/ui/LayoutStamp.h"

namespace Engine::UI {

class CanvasGroup final : public Behaviour {
public:
    const char* TypeName() const override { return "CanvasGroup"; }
    unsigned WantedFrameHooks() const override { return 0; }

    float alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = a < 0 ? 0 : a > 1 ? 1 : a; LayoutStamp::Bump(); }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; LayoutStamp::Bump(); }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; LayoutStamp::Bump(); }

    void Awake() override;
    void OnEnable() override { LayoutStamp::Bump(); }
    void OnDisable() override { LayoutStamp::Bump(); }
    void OnDestroy() override;

private:
    float alpha_ = 1.f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace Engine::UI
