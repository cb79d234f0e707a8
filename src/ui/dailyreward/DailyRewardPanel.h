#pragma once
// The daily reward pop-up over the main menu. It listens once per run for the end of the
// advertising consent step; if a reward is due then, it opens a second later, and its one
// button claims the day's reward.
#include "game/builders/TextureRef.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Types.h"

#include <vector>

namespace Engine { class GameObject; }
namespace Engine::UI { class Image; }

namespace Quillo::Scripts::UI {

class DailyRewardPanel : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "DailyRewardPanel"; }
    unsigned WantedFrameHooks() const override { return 0; }

    void Awake() override;
    void OnDestroy() override;

    void ConsentReceived();
    void CheckReward();
    void ShowPanel();
    void HidePanel();
    void OnGetButtonClick();

    bool IsShowing() const { return showing; }

    static constexpr float DelaySeconds = 1.f;
    static constexpr float PopSeconds = 0.3f;

    // Set in the template.
    Engine::Ref<Engine::GameObject> _mainScreen;
    Engine::Ref<Engine::GameObject> _bg;
    Engine::Ref<Engine::GameObject> _popup;
    Engine::Ref<Engine::Transform> _moneyTarget;
    std::vector<Engine::Ref<Engine::GameObject>> _activatedIcons;
    Engine::Ref<Engine::GameObject> _moneyReward;
    Engine::Ref<Engine::GameObject> _superMoneyReward;
    Engine::Ref<Engine::GameObject> _skinReward;
    Engine::Ref<Engine::UI::Image> _skinIcon;

    static void ResetStatics() { _isInitialized = false; }

private:
    Engine::Routine Delay();

    bool subscribed = false;
    bool showing = false;
    bool claimed = false;
    Game::Builders::TextureRef skinIconTexture;
    static inline bool _isInitialized = false;
};

}  // namespace Quillo::Scripts::UI
