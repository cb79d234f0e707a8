#pragma once
// A screen-space overlay: the root of a UI tree. Its rectangle is the screen divided by
// the scale factor, so a canvas with a 720x1280 reference resolution lays out in the same
// units on every screen. Several canvases draw in ascending sorting order (ties in the
// order they were enabled); a canvas under another canvas is part of its parent's tree.
#include "platform/core/Component.h"
#include "platform/core/Types.h"
#include "platform/ui/RectTransform.h"

namespace Engine::UI {

class Canvas final : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    const char* TypeName() const override { return "Canvas"; }
    unsigned WantedFrameHooks() const override { return 0; }

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int v) { sortingOrder_ = v; LayoutStamp::Bump(); }
    ScaleMode scaleMode() const { return scaleMode_; }
    void SetScaleMode(ScaleMode m) { scaleMode_ = m; LayoutStamp::Bump(); }
    Vector2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 r);
    // 0 matches the width, 1 the height, between blends them on a logarithmic scale.
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float m);
    // The factor of ConstantPixelSize mode.
    void SetConstantScaleFactor(float f) { constantScale_ = f > 0 ? f : constantScale_; LayoutStamp::Bump(); }

    // Screen pixels per canvas unit, for the current screen size.
    float scaleFactor() const;
    // The canvas's own rectangle in its local space (centred on the screen's centre).
    Rect canvasRect() const;
    bool isRootCanvas() const;
    RectTransform* rectTransform() const { return rect_; }
    std::uint64_t enableSequence() const { return enableSequence_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class UISystem;
    friend class RectTransform;
    // Puts the canvas's Transform at the screen's centre with the scale factor.
    void ApplyRootTransform();
    // Puts it back where the last ApplyRootTransform put it, should something have moved it
    // (the layout's way when neither the screen nor the settings changed since).
    void KeepPlaced();

    int sortingOrder_ = 0;
    ScaleMode scaleMode_ = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution_{720, 1280};
    float match_ = 0.f;
    float constantScale_ = 1.f;
    RectTransform* rect_ = nullptr;
    std::uint64_t enableSequence_ = 0;
    Vector3 placedPosition_{0, 0, 0};
    Vector3 placedScale_{1, 1, 1};
};

}  // namespace Engine::UI
