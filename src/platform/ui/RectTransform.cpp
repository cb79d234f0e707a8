/*
 * Turns anchors, pivot, size delta and anchored position into a rectangle and a Transform
 * position, and maps points between that rectangle and the screen. Rectangles are computed on
 * demand up the parent chain; what is remembered is the position last written and the anchor
 * reference behind it. Setters bump the stamp, and those that affect position also lay this object
 * out at once, while its children wait for the next full layout.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UISystem.h"

#include <cmath>

namespace Engine::UI {

void RectTransform::Awake() {
    if (UISystem* s = SystemOf(this)) s->Register(this);
    Relayout();
}

void RectTransform::OnDestroy() {
    LayoutStamp::Bump();
    if (UISystem* s = SystemOf(this, false)) s->Unregister(this);
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform()->parent();
    return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

// The walk goes on past the first canvas it meets, so among nested canvases the outermost one
// wins.
Canvas* RectTransform::rootCanvas() const {
    Canvas* found = nullptr;
    for (Transform* t = transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) found = c;
    return found;
}

Rect RectTransform::ParentRectForLayout() const {
    // Under an object without a RectTransform the parent's rectangle is a point at its origin.
    if (RectTransform* p = parentRect()) return p->rect();
    return {};
}

// With a parent 200 wide, anchors 0 and 1 and a size delta of -20, the width is 200 * 1 - 20 =
// 180, and a pivot of 0.5 puts min at -90.
Rect RectTransform::ComputeRect(const Rect& parent) const {
    const Vector2 size = parent.size * (anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_ * size, size};
}

Vector2 RectTransform::AnchorReference(const Rect& parent) const {
    const Vector2 anchorMin = parent.min + parent.size * anchorMin_;
    const Vector2 anchorSize = parent.size * (anchorMax_ - anchorMin_);
    return anchorMin + anchorSize * pivot_;
}

Rect RectTransform::rect() const {
    if (canvas_ && canvas_->isRootCanvas()) return canvas_->canvasRect();
    return ComputeRect(ParentRectForLayout());
}

// If the last reference was 50, the written position 60 and the Transform is now at 75, the
// anchored position becomes 25. Storing the new position as written keeps the same move from being
// taken twice.
bool RectTransform::AdoptExternalMove() const {
    if (!written_) return false;
    const Vector3 lp = transform()->localPosition();
    if (lp.x == writtenLocal_.x && lp.y == writtenLocal_.y) return false;
    anchoredPosition_ = Vector2(lp.x, lp.y) - lastReference_;
    writtenLocal_ = {lp.x, lp.y};
    return true;
}

Vector2 RectTransform::anchoredPosition() const {
    // Adopted outside a layout, the move is a change the next layout must see.
    if (AdoptExternalMove()) LayoutStamp::Bump();
    return anchoredPosition_;
}

void RectTransform::LayoutIn(const Rect& parent) {
    // AdoptExternalMove, written out: this runs for every object of every layout.
    const Vector3 lp = transform()->localPosition();
    if (written_ && (lp.x != writtenLocal_.x || lp.y != writtenLocal_.y)) anchoredPosition_ = Vector2(lp.x, lp.y) - lastReference_;
    // The line above needs the reference the old position was written against, so it is replaced
    // only now.
    lastReference_ = AnchorReference(parent);
    const Vector2 want = lastReference_ + anchoredPosition_;
    // Writing only on change keeps the Transform's world matrix cached between frames.
    if (lp.x != want.x || lp.y != want.y) transform()->SetLocalPosition({want.x, want.y, lp.z});
    writtenLocal_ = want;
    written_ = true;
}

void RectTransform::Relayout() {
    if (canvas_ && canvas_->isRootCanvas()) {
        canvas_->ApplyRootTransform();
        return;
    }
    LayoutIn(ParentRectForLayout());
}

void RectTransform::Touched() { LayoutStamp::Bump(); }

void RectTransform::SetAnchorMin(Vector2 v) { Touched(); AdoptExternalMove(); anchorMin_ = v; Relayout(); }
void RectTransform::SetAnchorMax(Vector2 v) { Touched(); AdoptExternalMove(); anchorMax_ = v; Relayout(); }
void RectTransform::SetAnchors(Vector2 min, Vector2 max) { Touched(); AdoptExternalMove(); anchorMin_ = min; anchorMax_ = max; Relayout(); }
void RectTransform::SetPivot(Vector2 v) { Touched(); AdoptExternalMove(); pivot_ = v; Relayout(); }
// Adopting first marks a pending outside move as seen; otherwise LayoutIn would find it and
// overwrite v.
void RectTransform::SetAnchoredPosition(Vector2 v) { Touched(); AdoptExternalMove(); anchoredPosition_ = v; Relayout(); }
// Size plays no part in AnchorReference, so the position stands and no relayout is needed.
void RectTransform::SetSizeDelta(Vector2 v) { Touched(); sizeDelta_ = v; }

void RectTransform::SetSize(Vector2 size) {
    Touched();
    const Rect parent = ParentRectForLayout();
    // Solves ComputeRect for the delta: to be 150 wide in a parent of 200 with anchors 0 and 1, it
    // becomes -50.
    sizeDelta_ = size - parent.size * (anchorMax_ - anchorMin_);
}

void RectTransform::FillParent() {
    Touched();
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    pivot_ = {0.5f, 0.5f};
    sizeDelta_ = {0, 0};
    AdoptExternalMove();
    anchoredPosition_ = {0, 0};
    Relayout();
}

Vector2 RectTransform::ScreenPointOfLocal(Vector2 local) const {
    const Vector4 p = transform()->localToWorldMatrix() * Vector4(local.x, local.y, 0, 1);
    return {p.x, p.y};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    const Rect r = rect();
    const Matrix4x4& m = transform()->localToWorldMatrix();
    const Vector2 c[4] = {r.min, {r.min.x, r.max().y}, r.max(), {r.max().x, r.min.y}};
    for (int i = 0; i < 4; ++i) out[i] = Vector3(m * Vector4(c[i].x, c[i].y, 0, 1));
}

bool RectTransform::ScreenToLocal(Vector2 screen, Vector2& local) const {
    // UI rotates about the view axis only, so the 2D part of the matrix is enough.
    const Matrix4x4& m = transform()->localToWorldMatrix();
    const float a = m[0][0], b = m[0][1], c = m[1][0], d = m[1][1];
    // (a, b) is where the local x axis lands and (c, d) the local y axis; a determinant near zero
    // means they have collapsed and no inverse exists.
    const float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return false;
    const float px = screen.x - m[3][0], py = screen.y - m[3][1];
    local = {(d * px - c * py) / det, (-b * px + a * py) / det};
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Vector2 local;
    return ScreenToLocal(screen, local) && rect().Contains(local);
}

}  // namespace Engine::UI
