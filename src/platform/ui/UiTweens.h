#pragma once
// Tweens of UI values: colour, alpha, image fill, anchored position and size. Each tween's
// target is the component it animates, so Tweens::Kill(image) stops it, and it ends
// quietly when the component is destroyed.
//
//   UiTweens::FillAmount(bar, 0.4f, 0.5f);
//   UiTweens::Fade(hpBar, 1.f, 0.3f).SetEase(Ease::InOutSine);
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Engine::UI {

class UiTweens {
public:
    static Tween Color(Graphic* g, const Engine::Color& to, float duration);
    // The graphic's colour alpha (the colour's other channels stay as they are).
    static Tween Fade(Graphic* g, float to, float duration);
    static Tween Fade(CanvasGroup* g, float to, float duration);
    static Tween FillAmount(Image* image, float to, float duration);
    static Tween AnchorPos(RectTransform* r, Vector2 to, float duration);
    static Tween SizeDelta(RectTransform* r, Vector2 to, float duration);
};

}  // namespace Engine::UI
