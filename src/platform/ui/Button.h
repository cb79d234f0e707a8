#pragma once
// A clickable UI object: listeners in order, the interactable switch, and a colour tint on
// its target graphic for the normal, pressed and disabled looks. A non-interactable button
// still catches the touch (its graphic is a raycast target) but does not click.
#include "platform/assets/MethodCall.h"
#include "platform/core/Component.h"
#include "platform/core/Types.h"
#include "platform/ui/ButtonClickedEvent.h"
#include "platform/ui/LayoutStamp.h"
#include "platform/ui/PointerHandlers.h"

namespace Engine::UI {

class Graphic;

struct ColorBlock {
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Button final : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    const char* TypeName() const override { return "Button"; }
    unsigned WantedFrameHooks() const override { return 0; }

    ButtonClickedEvent onClick;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool v);
    // Interactable and no canvas group above says otherwise.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* g);
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& c) { colors_ = c; tintDirty_ = true; ApplyTint(); LayoutStamp::Bump(); }

    // Clicks the button as a pointer would (interactable and active only).
    void Press();

    // Calls bound in a template by method name ({"target": "...", "method": "OnPlayButtonClick"}).
    // Awake adds them to onClick, each under its method's name.
    MethodCallList persistentCalls;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class UISystem;
    void ApplyTint(bool groupsInteractable = true);

    bool interactable_ = true;
    bool pressed_ = false;
    Ref<Graphic> target_;
    bool targetSet_ = false;
    ColorBlock colors_;
    // The layout re-applies the look every frame; this skips it when nothing changed.
    bool tintDirty_ = true;
    bool lastGroupsInteractable_ = true;
};

}  // namespace Engine::UI
