#pragma once
// Something the UI draws and hits: a colour, the raycast-target switch and the geometry
// hook. Buttons tint a graphic through a multiplier kept apart from its colour, so a
// colour or alpha tween on the graphic is never overwritten by the pressed look.
#include "platform/core/Component.h"
#include "platform/core/Types.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiMesh.h"

namespace Engine::UI {

class Graphic : public Behaviour {
public:
    const char* TypeName() const override { return "Graphic"; }
    unsigned WantedFrameHooks() const override { return 0; }

    Color color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    float alpha() const { return color_.a; }
    void SetAlpha(float a) { color_.a = a; }
    // A raycast target catches touches (even when fully transparent).
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v) { raycastTarget_ = v; LayoutStamp::Bump(); }
    // Insets of the hit area from the drawn rectangle (left, bottom, right, top), in the
    // rectangle's units. Negative values reach past the picture, so a small button takes a
    // finger-sized touch without changing its look.
    Vector4 raycastPadding() const { return raycastPadding_; }
    void SetRaycastPadding(const Vector4& p) { raycastPadding_ = p; }
    Color tint() const { return tint_; }
    void SetTint(const Color& c) { tint_ = c; }

    RectTransform* rectTransform() const { return rect_; }
    // Geometry in local space inside rect; pixelScale is screen pixels per local unit
    // (text bakes its glyphs at that size); groupAlpha is the product of the canvas groups above.
    virtual void Populate(UiMesh& mesh, const Rect& rect, float pixelScale, float groupAlpha) = 0;

    void Awake() override;
    void OnEnable() override { LayoutStamp::Bump(); }
    void OnDisable() override { LayoutStamp::Bump(); }
    void OnDestroy() override;

protected:
    Color VertexColor(float groupAlpha) const {
        return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a * groupAlpha};
    }

private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
    bool raycastTarget_ = true;
    Vector4 raycastPadding_{0, 0, 0, 0};
    RectTransform* rect_ = nullptr;
};

}  // namespace Engine::UI
