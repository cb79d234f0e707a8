/*
 * Turns the screen size into a scale factor and a centred rectangle for a UI tree, and places the
 * root's Transform to match. Awake fetches the RectTransform and links it back before the first
 * placement; the UISystem knows the canvas from Awake to OnDestroy, but lists it for AddCanvas
 * only between enable and disable. The setters here bump the layout stamp and move nothing
 * themselves.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/UISystem.h"

#include <cmath>

namespace Engine::UI {

void Canvas::SetReferenceResolution(Vector2 r) {
    // Zero or negative sizes are refused because scaleFactor divides by both.
    if (r.x > 0 && r.y > 0) referenceResolution_ = r;
    LayoutStamp::Bump();
}

void Canvas::SetMatchWidthOrHeight(float m) {
    match_ = m < 0 ? 0 : m > 1 ? 1 : m;
    LayoutStamp::Bump();
}

float Canvas::scaleFactor() const {
    if (scaleMode_ == ScaleMode::ConstantPixelSize) return constantScale_;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (w <= 0 || h <= 0) return 1.f;
    // Blending in log space makes 0.5 mean "as much too wide as too tall", whatever the aspect.
    const float logW = std::log2(w / referenceResolution_.x);
    const float logH = std::log2(h / referenceResolution_.y);
    // On a 1440x1280 screen against 720x1280 the logs are 1 and 0, so match 0 gives 2, match 1
    // gives 1 and 0.5 gives about 1.41.
    return std::exp2(logW + (logH - logW) * match_);
}

Rect Canvas::canvasRect() const {
    const float s = scaleFactor();
    const Vector2 size(static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s);
    return {-size * 0.5f, size};
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::ApplyRootTransform() {
    if (!isRootCanvas()) return;
    const float s = scaleFactor();
    placedPosition_ = {static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f, 0.f};
    placedScale_ = {s, s, 1.f};
    KeepPlaced();
}

// Has no root check of its own: on a canvas that ApplyRootTransform skipped, it would write the
// default zero position and unit scale.
void Canvas::KeepPlaced() {
    if (transform()->localPosition() != placedPosition_) transform()->SetLocalPosition(placedPosition_);
    if (transform()->localScale() != placedScale_) transform()->SetLocalScale(placedScale_);
}

void Canvas::Awake() {
    rect_ = GetComponent<RectTransform>();
    if (!rect_) rect_ = gameObject()->AddComponent<RectTransform>();
    rect_->canvas_ = this;
    if (UISystem* s = SystemOf(this)) s->Register(this);
    ApplyRootTransform();
}

void Canvas::OnEnable() {
    if (UISystem* s = SystemOf(this)) s->AddCanvas(this);
}

void Canvas::OnDisable() {
    if (UISystem* s = SystemOf(this, false)) s->RemoveCanvas(this);
}

void Canvas::OnDestroy() {
    if (UISystem* s = SystemOf(this, false)) s->Unregister(this);
}

}  // namespace Engine::UI
