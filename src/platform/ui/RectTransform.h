#pragma once
// Layout of a UI object inside its parent's rectangle: anchors (fractions of the parent),
// pivot (fraction of its own rectangle), anchored position (pivot relative to the anchor
// point) and size delta. It sits beside the object's Transform and writes the Transform's
// local position from the layout, so scale and rotation tweens on the Transform apply to
// UI objects as to any other, and a UI object's world position is its screen point.
// A move of the Transform's local position made elsewhere is taken back into the
// anchored position at the next layout.
#include "platform/core/Component.h"
#include "platform/core/Types.h"
#include "platform/ui/LayoutStamp.h"

namespace Engine::UI {

class Canvas;

// An axis-aligned rectangle in a RectTransform's local space.
struct Rect {
    Vector2 min{0, 0};
    Vector2 size{0, 0};
    Vector2 max() const { return min + size; }
    Vector2 center() const { return min + size * 0.5f; }
    bool Contains(Vector2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
    bool operator==(const Rect&) const = default;
};

class RectTransform final : public Component {
public:
    const char* TypeName() const override { return "RectTransform"; }
    unsigned WantedFrameHooks() const override { return 0; }

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const;
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    // Size along both axes without touching the anchors (sizeDelta adjusted for stretching).
    void SetSize(Vector2 size);
    // Stretches to fill the parent: anchors 0..1, no size delta, centred.
    void FillParent();

    // The rectangle in local space (pivot at the origin), computed from the parent chain.
    Rect rect() const;
    Vector2 size() const { return rect().size; }
    // Corners in screen pixels (bottom-left, top-left, top-right, bottom-right), through
    // the Transform chain, so scale and rotation of any ancestor apply.
    void GetWorldCorners(Vector3 out[4]) const;
    Vector2 ScreenPointOfLocal(Vector2 local) const;
    Vector2 ScreenCenter() const { return ScreenPointOfLocal(rect().center()); }
    // Screen pixel to local space; false when this object is scaled to nothing.
    bool ScreenToLocal(Vector2 screen, Vector2& local) const;
    bool ContainsScreenPoint(Vector2 screen) const;

    RectTransform* parentRect() const;
    Canvas* rootCanvas() const;

    void Awake() override;
    void OnDestroy() override;

private:
    friend class UISystem;
    friend class Canvas;
    // Lays this rect out inside parentRect (in the parent's local space) and writes the
    // Transform's local position when it changed.
    void LayoutIn(const Rect& parentRect);
    Rect ComputeRect(const Rect& parentRect) const;
    Vector2 AnchorReference(const Rect& parentRect) const;
    Rect ParentRectForLayout() const;
    void Relayout();
    // Takes a move made through the Transform into the anchored position; true when there was one.
    bool AdoptExternalMove() const;
    void Touched();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    mutable Vector2 anchoredPosition_{0, 0};
    Vector2 sizeDelta_{100, 100};
    // What the last layout wrote, to notice moves made through the Transform.
    mutable Vector2 writtenLocal_{0, 0};
    mutable Vector2 lastReference_{0, 0};
    mutable bool written_ = false;
    Canvas* canvas_ = nullptr;  // set while this is a canvas's own rect
};

}  // namespace Engine::UI
