/*
 * Turns pointer events and direct Press calls into onClick, and keeps the target graphic's tint in
 * step with the button's state. A change of state sets tintDirty_, and ApplyTint repaints only
 * when that flag is set or the canvas groups' answer differs from last time.
 */
#include "platform/ui/Button.h"
#include "platform/core/Log.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UISystem.h"

namespace Engine::UI {

namespace {
// Checks the button's own object and each ancestor; a single active group with interactable off is
// enough to refuse.
bool GroupsAllow(const Component* c) {
    for (Transform* t = c->transform(); t; t = t->parent())
        if (t->gameObject()->FindComponent<CanvasGroup>([](const CanvasGroup* g) { return g->isActiveAndEnabled() && !g->interactable(); }))
            return false;
    return true;
}
}  // namespace

void Button::Awake() {
    if (UISystem* s = SystemOf(this)) s->Register(this);
    // Template-bound calls join the listeners once, when every reference is in place.
    for (std::size_t i = 0; i < persistentCalls.size(); ++i) {
        // The listener captures its own copy, so later edits to persistentCalls do not reach it.
        MethodCall call = persistentCalls[i];
        onClick.AddListener(HandlerKey::Token(this, i), [call] {
            if (auto st = call.Invoke(); !st.ok()) Log::Error(st.error);
        }, call.method);
    }
}

void Button::OnDestroy() {
    if (UISystem* s = SystemOf(this, false)) s->Unregister(this);
}

// Each change of the look below is one the layout's per-frame tint would also make.
void Button::OnEnable() {
    LayoutStamp::Bump();
    tintDirty_ = true;
    ApplyTint(GroupsAllow(this));
}

void Button::OnDisable() {
    LayoutStamp::Bump();
    // A button disabled in mid-press must not come back looking pressed.
    pressed_ = false;
    tintDirty_ = true;
    if (Graphic* g = targetGraphic()) g->SetTint(colors_.normalColor);
}

bool Button::IsInteractable() const { return interactable_ && GroupsAllow(this); }

void Button::SetInteractable(bool v) {
    LayoutStamp::Bump();
    interactable_ = v;
    if (!v) pressed_ = false;
    tintDirty_ = true;
    ApplyTint(GroupsAllow(this));
}

// Once a target has been set it is used even if null, with no fallback to the object's own
// graphic.
Graphic* Button::targetGraphic() const { return targetSet_ ? target_.get() : GetComponent<Graphic>(); }

void Button::SetTargetGraphic(Graphic* g) {
    // Has to run before target_ changes, because targetGraphic() reads it to find the old graphic.
    if (Graphic* old = targetGraphic(); old && old != g) old->SetTint(Color::White());
    LayoutStamp::Bump();
    target_ = g;
    targetSet_ = true;
    tintDirty_ = true;
    ApplyTint(GroupsAllow(this));
}

void Button::ApplyTint(bool groupsInteractable) {
    if (!tintDirty_ && groupsInteractable == lastGroupsInteractable_) return;
    tintDirty_ = false;
    lastGroupsInteractable_ = groupsInteractable;
    Graphic* g = targetGraphic();
    if (!g) return;
    if (!interactable_ || !groupsInteractable) g->SetTint(colors_.disabledColor);
    else g->SetTint(pressed_ ? colors_.pressedColor : colors_.normalColor);
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    LayoutStamp::Bump();
    pressed_ = true;
    tintDirty_ = true;
    // IsInteractable has just checked the groups, so true is known here.
    ApplyTint(true);
}

void Button::OnPointerUp(PointerEventData&) {
    LayoutStamp::Bump();
    pressed_ = false;
    tintDirty_ = true;
    ApplyTint(GroupsAllow(this));
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

}  // namespace Engine::UI
