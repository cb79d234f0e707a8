/*
 * Collects a star rating and hands it to GameDataManager, then gives the level complete screen its
 * main panel back. Enabling the popup resets its controls, blocks touches and schedules two
 * delayed calls: one slides the close button in, the other plays a wave over the stars and opens
 * the popup to input. Until then `opening` makes the click handlers return at once. A star click
 * stores the clamped count and swaps in the active Rate button; Rate and close both report through
 * ActivateRateUs and end in ClosePanel. Disabling the popup early cancels the delayed calls and
 * releases the touches.
 */
#include "ui/rateus/RateUsPopup.h"
#include "game/FrameworkNames.h"

#include "framework/storereview/StoreReviewManager.h"
#include "game/managers/GameDataManager.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "ui/endscreens/EndScreenServices.h"
#include "ui/endscreens/LevelCompleteScreen.h"

namespace Quillo::Scripts::UI {

using Engine::Ease;
using Engine::Tweens;
using Game::Managers::GameDataManager;

namespace {
// The two positions differ in y alone, so the button slides straight by 120 units.
const Engine::Vector2 CloseHidden{282, 300};
const Engine::Vector2 CloseShown{282, 420};

// Kills the star's tweens and puts it at rest in `look`.
void ResetStar(Engine::UI::Graphic& star, const Engine::Color& look) {
    // The tweens go first: one still running would overwrite the scale and colour set below.
    Tweens::Kill(star.transform());
    star.transform()->SetLocalScale(Engine::Vector3(1));
    star.SetColor(look);
}

// After `delay`: the star takes `on`, grows to `peak` over 0.1 s and shrinks back over
// 0.1 s (in-out-sine both ways), then takes `off`.
void PulseStar(const Engine::Ref<Engine::UI::Graphic>& star, float peak, float delay, Engine::Color on, Engine::Color off) {
    Tweens::Scale(star->transform(), peak, 0.1f)
        .SetDelay(delay)
        .SetEase(Ease::InOutSine)
        .OnStart([star, on] { if (star) star->SetColor(on); })
        .OnComplete([star, off] {
            // The tween can outlive the star, so the reference is tested again before each use.
            if (!star) return;
            Tweens::Scale(star->transform(), 1.f, 0.1f).SetEase(Ease::InOutSine).OnComplete([star, off] {
                if (star) star->SetColor(off);
            });
        });
}
}  // namespace

// A popup nested as its own template cannot name the screen around it; it finds it.
void RateUsPopup::Awake() {
    // A screen already set in the template is kept; the search through the parents is the
    // fallback.
    if (!levelCompleteScreen) levelCompleteScreen = gameObject()->GetComponentInParent<LevelCompleteScreen>();
}

void RateUsPopup::OnEnable() {
    starsCount = 0;
    for (auto& star : stars)
        if (star) ResetStar(*star, inactiveStar);
    if (helpText) {
        Tweens::Kill(helpText.get());
        helpText->gameObject()->SetActive(false);
    }
    if (activeRateUsButton) activeRateUsButton->SetActive(false);
    if (inactiveRateUsButton) inactiveRateUsButton->SetActive(true);
    if (closeButtonRectTransform) {
        Tweens::Kill(closeButtonRectTransform.get());
        closeButtonRectTransform->SetAnchoredPosition(CloseHidden);
    }

    // The flag and the touch block are set together, because StopOpening reads the flag to know
    // whether a block is still to be released.
    opening = true;
    EndScreenServices::DeactivateTouch();
    Engine::Ref<Engine::UI::RectTransform> close = closeButtonRectTransform;
    // The slide starts at 0.3 s and lasts 0.3 s, so the button rests at 0.6 s, before touches
    // return at 1 s.
    slideCall = Invoke([close] {
        if (close) Engine::UI::UiTweens::AnchorPos(close.get(), CloseShown, 0.3f).SetEase(Ease::InOutSine);
    }, 0.3f);
    waveCall = Invoke([this] {
        // This call has now run, so its handle is cleared and StopOpening will not try to cancel
        // it.
        waveCall = 0;
        PlayStarsWave();
        opening = false;
        EndScreenServices::ActivateTouch();
    }, 1.f);
}

void RateUsPopup::OnDisable() { StopOpening(); }

void RateUsPopup::StopOpening() {
    if (slideCall) CancelInvoke(slideCall);
    if (waveCall) CancelInvoke(waveCall);
    slideCall = waveCall = 0;
    // A popup closed while it was opening must not leave the touches blocked.
    if (opening) EndScreenServices::ActivateTouch();
    opening = false;
}

// Each star starts 0.05 s after the one before: the fifth starts at 0.2 s and is back at rest at
// 0.4 s.
void RateUsPopup::PlayStarsWave() {
    for (std::size_t a = 0; a < stars.size(); ++a) {
        if (!stars[a]) continue;
        ResetStar(*stars[a], inactiveStar);
        PulseStar(stars[a], 1.3f, static_cast<float>(a) * 0.05f, activeStar, inactiveStar);
    }
}

void RateUsPopup::OnStarButtonClick(int count) {
    if (opening) return;
    EndScreenServices::ButtonPressFeedback();
    // Counts outside 0 to 5 are clamped: 7 becomes 5 and -1 becomes 0.
    starsCount = count < 0 ? 0 : count > 5 ? 5 : count;
    for (std::size_t a = 0; a < stars.size(); ++a) {
        if (!stars[a]) continue;
        // A count of 3 lights indexes 0, 1 and 2.
        const bool lit = static_cast<int>(a) < starsCount;
        ResetStar(*stars[a], lit ? activeStar : inactiveStar);
        // Both colours are the active one, so the star stays lit after its pulse, unlike in the
        // opening wave.
        if (lit) PulseStar(stars[a], 1.2f, static_cast<float>(a) * 0.05f, activeStar, activeStar);
    }
    if (helpText && helpText->gameObject()->activeSelf()) FadeOutHelpText();
    if (activeRateUsButton) activeRateUsButton->SetActive(true);
    if (inactiveRateUsButton) inactiveRateUsButton->SetActive(false);
}

void RateUsPopup::FadeOutHelpText() {
    // Killing the earlier fade restarts the countdown: the hint holds for 1 s from the latest
    // call, fades for 0.5 s and is then switched off.
    Tweens::Kill(helpText.get());
    Engine::Ref<Engine::UI::Text> hint = helpText;
    Engine::UI::UiTweens::Fade(helpText.get(), 0.f, 0.5f).SetDelay(1.f).OnComplete([hint] {
        if (hint) hint->gameObject()->SetActive(false);
    });
}

void RateUsPopup::OnInactiveRateUsButtonClick() {
    if (opening) return;
    EndScreenServices::ButtonPressFeedback();
    if (!helpText) return;
    // An earlier fade may have left the text transparent, so full alpha is restored before it is
    // shown.
    helpText->SetAlpha(1);
    helpText->gameObject()->SetActive(true);
    FadeOutHelpText();
}

void RateUsPopup::OnActiveRateUsButtonClick() {
    if (opening) return;
    EndScreenServices::ButtonPressFeedback();
    // Four stars or fewer skip the store page, but the rating is recorded below either way.
    if (starsCount == 5) {
        const std::string& link = Systems::StoreReview::StoreReviewManager::Settings().appStoreLink;
        if (!link.empty()) Engine::Application::OpenURL(link);
    }
    GameDataManager::ActivateRateUs(starsCount);
    ClosePanel();
}

void RateUsPopup::OnClosePopupButtonClick() {
    if (opening) return;
    EndScreenServices::ButtonPressFeedback();
    starsCount = 0;
    // Closing reports 0 even if stars were picked before.
    GameDataManager::ActivateRateUs(0);
    ClosePanel();
}

void RateUsPopup::ClosePanel() {
    gameObject()->SetActive(false);
    if (levelCompleteScreen) levelCompleteScreen->ShowMainPanel();
}

}  // namespace Quillo::Scripts::UI
