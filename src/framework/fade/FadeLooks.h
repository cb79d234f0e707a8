#pragma once
#include "framework/fade/FadeBase.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Vantor::Scripts::Systems::Fade {

// A plain alpha fade of one image.
class AlphaFade : public FadeBase {
public:
    const char* TypeName() const override { return "AlphaFade"; }
    void StartFadeIn(FadeCompletion completion) override;
    void StartFadeOut(FadeCompletion completion) override;

    Engine::Ref<Engine::UI::Image> fadeImage;
    float fadeDurationAnim = 0.5f;
    Engine::Ease fadeEase = Engine::Ease::Linear;

private:
    Engine::Tween tween;
};

// A circle that shrinks onto (or grows off) the screen over a coloured background.
class CircleFade : public FadeBase {
public:
    const char* TypeName() const override { return "CircleFade"; }
    void StartFadeIn(FadeCompletion completion) override;
    void StartFadeOut(FadeCompletion completion) override;

    Engine::Ref<Engine::UI::Image> fadeImage;
    Engine::Ref<Engine::Transform> circleTransform;
    float circleTargetScale = 30.f;
    float fadeDurationAnim = 0.5f;
    Engine::Ease backgroundEase = Engine::Ease::Linear;
    Engine::Ease circledEase = Engine::Ease::InOutSine;
    Engine::Ref<Engine::GameObject> softMask;  // cuts the circle out of the image while it runs

private:
    void SetMask(bool on);
    Engine::Sequence tween;
};

// Two squares sliding diagonally over a fading background.
class DiagonalFade : public FadeBase {
public:
    const char* TypeName() const override { return "DiagonalFade"; }
    void Awake() override;
    void StartFadeIn(FadeCompletion completion) override;
    void StartFadeOut(FadeCompletion completion) override;

    Engine::Ref<Engine::UI::RectTransform> fadeSquare1;
    Engine::Ref<Engine::UI::RectTransform> fadeSquare2;
    Engine::Ref<Engine::UI::Image> fadeImage1;
    Engine::Ref<Engine::UI::Image> fadeImage2;
    float fadeDurationAnim = 0.5f;
    Engine::Ease backgroundEase = Engine::Ease::Linear;
    Engine::Ease diagonalEase = Engine::Ease::InOutSine;

    Engine::Vector2 TargetFadeSquare() const { return targetFadeSquare; }

private:
    Engine::Vector2 targetFadeSquare{0, 0};
    Engine::Vector2 hidePosition{0, 0};
};

}  // namespace Vantor::Scripts::Systems::Fade
