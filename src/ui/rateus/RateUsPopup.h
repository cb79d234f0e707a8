#pragma once
// The star-rating popup over the level complete screen: one to five stars, then Rate; five
// stars open the game's store page. Any rating ends the requests, a close postpones them.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"

#include <vector>

namespace Engine { class GameObject; }
namespace Engine::UI { class Graphic; class RectTransform; class Text; }

namespace Quillo::Scripts::UI {

class LevelCompleteScreen;

class RateUsPopup : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "RateUsPopup"; }
    unsigned WantedFrameHooks() const override { return 0; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnStarButtonClick(int starsCount);
    void OnActiveRateUsButtonClick();
    void OnInactiveRateUsButtonClick();
    void OnClosePopupButtonClick();
    void ClosePanel();

    int StarsCount() const { return starsCount; }
    // The first second after opening: touches are blocked while the close button slides in.
    bool IsOpening() const { return opening; }

    // Set in the template. The two star looks are colours of the star glyphs.
    Engine::Color activeStar{1.f, 0.78f, 0.15f, 1.f};
    Engine::Color inactiveStar{0.78f, 0.8f, 0.86f, 1.f};
    std::vector<Engine::Ref<Engine::UI::Graphic>> stars;
    Engine::Ref<Engine::UI::Text> helpText;
    Engine::Ref<Engine::GameObject> activeRateUsButton;
    Engine::Ref<Engine::GameObject> inactiveRateUsButton;
    Engine::Ref<Engine::UI::RectTransform> closeButtonRectTransform;
    Engine::Ref<LevelCompleteScreen> levelCompleteScreen;

private:
    void PlayStarsWave();
    void FadeOutHelpText();
    void StopOpening();

    int starsCount = 0;
    bool opening = false;
    std::uint64_t slideCall = 0;
    std::uint64_t waveCall = 0;
};

}  // namespace Quillo::Scripts::UI
