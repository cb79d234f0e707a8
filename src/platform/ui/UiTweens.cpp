/*
 * Builds each UI tween from a getter, a setter, an end value and a duration handed to Tweens::To.
 * The start value is not a parameter: it comes from the component through the getter.
 */
#include "platform/ui/UiTweens.h"

namespace Engine::UI {

// A null target gives an inert tween rather than a crash, as the other tween kinds do.
Tween UiTweens::Color(Graphic* g, const Engine::Color& to, float duration) {
    if (!g) return {};
    // Both lambdas hold a raw pointer, so SetTarget is essential: it ties the tween to the
    // component's life, and without it the setter could run on a destroyed object.
    return Tweens::To([g] { return g->color(); }, [g](Engine::Color c) { g->SetColor(c); }, to, duration).SetTarget(g);
}

Tween UiTweens::Fade(Graphic* g, float to, float duration) {
    if (!g) return {};
    // Color writes alpha as well, so running it together with Fade on one graphic makes the two
    // overwrite each other's alpha.
    return Tweens::To([g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, to, duration).SetTarget(g);
}

Tween UiTweens::Fade(CanvasGroup* g, float to, float duration) {
    if (!g) return {};
    return Tweens::To([g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, to, duration).SetTarget(g);
}

Tween UiTweens::FillAmount(Image* image, float to, float duration) {
    if (!image) return {};
    return Tweens::To([image] { return image->fillAmount(); }, [image](float v) { image->SetFillAmount(v); }, to, duration)
        .SetTarget(image);
}

Tween UiTweens::AnchorPos(RectTransform* r, Vector2 to, float duration) {
    if (!r) return {};
    return Tweens::To([r] { return r->anchoredPosition(); }, [r](Vector2 p) { r->SetAnchoredPosition(p); }, to, duration)
        .SetTarget(r);
}

Tween UiTweens::SizeDelta(RectTransform* r, Vector2 to, float duration) {
    if (!r) return {};
    return Tweens::To([r] { return r->sizeDelta(); }, [r](Vector2 s) { r->SetSizeDelta(s); }, to, duration).SetTarget(r);
}

}  // namespace Engine::UI
