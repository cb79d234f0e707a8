/*
 * Plays three screen transitions as tweens, in which StartFadeIn covers the screen and
 * StartFadeOut uncovers it. Each start method ends in FadeBase's FadeInDone or FadeOutDone, which
 * runs the caller's completion and then tells FadeGameManager. A look whose required parts are
 * missing takes that same path at once, so nobody waits for a fade that cannot play. The tweens
 * are set to unscaled time, so they do not follow the game's time scale.
 */
#include "framework/fade/FadeLooks.h"
#include "framework/fade/FadeGameManager.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiTweens.h"

namespace Vantor::Scripts::Systems::Fade {

using Engine::Tweens;
using Engine::UI::UiTweens;

// Empties the caller's completion before running it, so a second pass through the same object
// cannot call it twice. The manager hears of the end only after the completion has returned.
void FadeBase::FadeInDone(FadeCompletion& completion) {
    if (completion) std::exchange(completion, nullptr)(true);
    FadeGameManager::FadeInDone();
}

void FadeBase::FadeOutDone(FadeCompletion& completion) {
    if (completion) std::exchange(completion, nullptr)(true);
    FadeGameManager::FadeOutDone();
}

// ---- AlphaFade ---------------------------------------------------------------------------

void AlphaFade::StartFadeIn(FadeCompletion completion) {
    // Stops the tween of an earlier fade first; otherwise two tweens would drive the same alpha.
    tween.Kill();
    if (!fadeImage) { FadeInDone(completion); return; }
    fadeImage->SetAlpha(0);
    // The callback keeps its own copy of the completion and is mutable because FadeInDone clears
    // what it is given.
    tween = UiTweens::Fade(fadeImage.get(), 1, fadeDurationAnim).SetEase(fadeEase).SetUnscaled().OnComplete(
        [this, completion]() mutable { FadeInDone(completion); });
}

void AlphaFade::StartFadeOut(FadeCompletion completion) {
    tween.Kill();
    if (!fadeImage) { FadeOutDone(completion); return; }
    fadeImage->SetAlpha(1);
    tween = UiTweens::Fade(fadeImage.get(), 0, fadeDurationAnim).SetEase(fadeEase).SetUnscaled().OnComplete(
        [this, completion]() mutable { FadeOutDone(completion); });
}

// ---- CircleFade --------------------------------------------------------------------------

void CircleFade::SetMask(bool on) {
    // The mask is optional: without one the circle looks still run, whereas a missing image or
    // circle ends the fade early.
    if (softMask) softMask->SetActive(on);
}

void CircleFade::StartFadeIn(FadeCompletion completion) {
    tween.Kill();
    if (!fadeImage || !circleTransform) { FadeInDone(completion); return; }
    SetMask(true);
    fadeImage->SetAlpha(0);
    circleTransform->SetLocalScale(Engine::Vector3(circleTargetScale));
    // The steps run one after the other: the background fades in, then the circle shrinks for one
    // second. With the default fadeDurationAnim of 0.5 the whole look takes 1.5 seconds.
    tween = Tweens::NewSequence()
                .Append(UiTweens::Fade(fadeImage.get(), 1, fadeDurationAnim).SetEase(backgroundEase))
                .Append(Tweens::Scale(circleTransform.get(), 0.1f, 1.f).SetEase(circledEase))
                .AppendCallback([this, completion]() mutable {
                    // The circle stops at scale 0.1, not 0, so switching the mask off is what
                    // closes the last of the hole. It happens before the completion, which then
                    // finds the screen fully covered.
                    SetMask(false);
                    FadeInDone(completion);
                })
                .SetUnscaled();
}

void CircleFade::StartFadeOut(FadeCompletion completion) {
    tween.Kill();
    if (!fadeImage || !circleTransform) { FadeOutDone(completion); return; }
    SetMask(true);
    fadeImage->SetAlpha(1);
    // Starts at the scale where StartFadeIn stops, so the hole opens from the same small size.
    circleTransform->SetLocalScale(Engine::Vector3(0.1f));
    // The reverse order of StartFadeIn: the circle grows first, and only then does the background
    // fade away.
    tween = Tweens::NewSequence()
                .Append(Tweens::Scale(circleTransform.get(), circleTargetScale, 1.f).SetEase(circledEase))
                .Append(UiTweens::Fade(fadeImage.get(), 0, fadeDurationAnim).SetEase(backgroundEase))
                .AppendCallback([this, completion]() mutable {
                    SetMask(false);
                    FadeOutDone(completion);
                })
                .SetUnscaled();
}

// ---- DiagonalFade ------------------------------------------------------------------------

void DiagonalFade::Awake() {
    // The slide offset is half the square's width on both axes, so a width of 1000 gives (500,
    // 500). Without fadeSquare1 it stays zero, and the start methods return early in that case.
    const float width = fadeSquare1 ? fadeSquare1->rect().size.x : 0.f;
    targetFadeSquare = Engine::Vector2(1, 1) * (width * 0.5f);
    hidePosition = Engine::Vector2(1, 1) * (width / 1.4f);
}

void DiagonalFade::StartFadeIn(FadeCompletion completion) {
    if (!fadeSquare1 || !fadeSquare2 || !fadeImage1 || !fadeImage2) { FadeInDone(completion); return; }
    fadeImage1->SetAlpha(0);
    fadeImage2->SetAlpha(0);
    fadeSquare1->SetAnchoredPosition({0, 0});
    fadeSquare2->SetAnchoredPosition({0, 0});
    UiTweens::Fade(fadeImage1.get(), 1, fadeDurationAnim).SetEase(backgroundEase).SetUnscaled();
    UiTweens::Fade(fadeImage2.get(), 1, fadeDurationAnim).SetEase(backgroundEase).SetUnscaled().OnComplete(
        [this, completion]() mutable { FadeInDone(completion); });
    // The squares begin to part halfway through the image fade, 0.25 seconds in with the default
    // duration.
    const float delay = fadeDurationAnim * 0.5f;
    UiTweens::AnchorPos(fadeSquare1.get(), -targetFadeSquare, fadeDurationAnim).SetEase(diagonalEase).SetDelay(delay).SetUnscaled();
    UiTweens::AnchorPos(fadeSquare2.get(), targetFadeSquare, fadeDurationAnim).SetEase(diagonalEase).SetDelay(delay).SetUnscaled();
}

void DiagonalFade::StartFadeOut(FadeCompletion completion) {
    if (!fadeSquare1 || !fadeSquare2 || !fadeImage1 || !fadeImage2) { FadeOutDone(completion); return; }
    fadeImage1->SetAlpha(1);
    fadeImage2->SetAlpha(1);
    fadeSquare1->SetAnchoredPosition(targetFadeSquare);
    fadeSquare2->SetAnchoredPosition(-targetFadeSquare);
    // The squares slide home from 0 to 0.5 seconds by default, while the images fade from 0.25 to
    // 0.75. The completion hangs on the delayed fade, so it comes after the slide has ended.
    const float delay = fadeDurationAnim * 0.5f;
    UiTweens::Fade(fadeImage1.get(), 0, fadeDurationAnim).SetEase(backgroundEase).SetDelay(delay).SetUnscaled();
    UiTweens::Fade(fadeImage2.get(), 0, fadeDurationAnim).SetEase(backgroundEase).SetDelay(delay).SetUnscaled().OnComplete(
        [this, completion]() mutable { FadeOutDone(completion); });
    UiTweens::AnchorPos(fadeSquare1.get(), {0, 0}, fadeDurationAnim).SetEase(diagonalEase).SetUnscaled();
    UiTweens::AnchorPos(fadeSquare2.get(), {0, 0}, fadeDurationAnim).SetEase(diagonalEase).SetUnscaled();
}

}  // namespace Vantor::Scripts::Systems::Fade
