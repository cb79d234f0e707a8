#pragma once
// A coloured or textured rectangle, rounded rectangle or ellipse, optionally 9-sliced and
// optionally filled part way (horizontal, vertical or radial, as progress bars and
// countdowns need). The shapes are built as geometry, so they stay sharp at any scale.
#include "platform/render/Image.h"
#include "platform/ui/Graphic.h"

namespace Engine::UI {

class Image final : public Graphic {
public:
    enum class Shape { Rectangle, RoundedRectangle, Circle };
    enum class FillMethod { None, Horizontal, Vertical, Radial360 };
    // Fill origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
    // Radial360 0 bottom, 1 right, 2 top, 3 left.
    enum Origin { Left = 0, Right = 1, Bottom = 0, Top = 1 };
    enum RadialOrigin { RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3 };

    const char* TypeName() const override { return "Image"; }

    const Engine::Image* sprite() const { return sprite_; }
    void SetSprite(const Engine::Image* s) { sprite_ = s; }
    // 9-slice border in sprite pixels: left, bottom, right, top. Zero draws the sprite stretched.
    Vector4 spriteBorder() const { return border_; }
    void SetSpriteBorder(Vector4 b) { border_ = b; }

    Shape shape() const { return shape_; }
    void SetShape(Shape s) { shape_ = s; }
    float cornerRadius() const { return cornerRadius_; }
    void SetCornerRadius(float r) { cornerRadius_ = r < 0 ? 0 : r; }

    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float a) { fillAmount_ = a < 0 ? 0 : a > 1 ? 1 : a; }
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int o) { fillOrigin_ = o; }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool c) { fillClockwise_ = c; }

    void Populate(UiMesh& mesh, const Rect& rect, float pixelScale, float groupAlpha) override;

private:
    void PopulateSliced(UiMesh& mesh, const Rect& rect, const Color& c);

    const Engine::Image* sprite_ = nullptr;
    Vector4 border_{0, 0, 0, 0};
    Shape shape_ = Shape::Rectangle;
    float cornerRadius_ = 0;
    FillMethod fillMethod_ = FillMethod::None;
    float fillAmount_ = 1;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
};

}  // namespace Engine::UI
