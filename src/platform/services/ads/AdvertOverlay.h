#pragma once
// What the local network draws while a rewarded advert plays: a full-screen card for a
// made-up game, a countdown to the reward with a progress bar, a close button (before the
// end it forfeits the reward) and an install button. It sits on its own canvas above
// everything the game draws, and its backdrop swallows every touch.
#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace Engine {

namespace UI {
class Button;
class Image;
class Text;
}  // namespace UI

class AdvertOverlay : public Behaviour {
public:
    static constexpr int kSortingOrder = 32000;

    const char* TypeName() const override { return "AdvertOverlay"; }
    unsigned WantedFrameHooks() const override { return 0; }
    void Awake() override;

    void Show(const std::string& placement);
    void Hide();
    // elapsed of total seconds; rewarded once the countdown has run out; clicked after the
    // install button was pressed.
    void Refresh(float elapsed, float total, bool rewarded, bool clicked);

    void OnCloseButtonClick();
    void OnInstallButtonClick();

    // The network's mediation debugger: what it is set up with, one line each, over the
    // game until its close button is pressed.
    void ShowDebugger(const std::vector<std::string>& lines);
    void OnCloseDebuggerButtonClick();
    bool IsDebuggerShown() const;
    UI::Text* debuggerText() const { return debuggerText_; }

    UI::Text* countdownText() const { return countdown_; }
    UI::Image* progressBar() const { return progress_; }
    UI::Button* closeButton() const { return close_; }
    UI::Button* installButton() const { return install_; }

private:
    void Build();
    void BuildDebugger();
    void UpdateCanvas();
    GameObject* root_ = nullptr;
    GameObject* debugger_ = nullptr;
    UI::Text* debuggerText_ = nullptr;
    UI::Text* countdown_ = nullptr;
    UI::Text* installLabel_ = nullptr;
    UI::Image* progress_ = nullptr;
    UI::Button* close_ = nullptr;
    UI::Button* install_ = nullptr;
};

// Keeps the local network's clock running: ticks it every frame with unscaled time.
class AdNetworkHost : public Behaviour {
public:
    const char* TypeName() const override { return "AdNetworkHost"; }
    unsigned WantedFrameHooks() const override { return kUpdate; }
    void Update() override;
};

}  // namespace Engine
