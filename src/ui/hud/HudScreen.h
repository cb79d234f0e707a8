#pragma once
// The heads-up screen of the Game state: the level's progress bar with the boss marker,
// the level numbers at its ends and the boss's health panel.
#include "framework/screens/UIScreen.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Quillo::Scripts::UI {

class HudScreen : public Vantor::Scripts::UI::UIScreen {
public:
    const char* TypeName() const override { return "HudScreen"; }

    void Awake() override;
    void OnDestroy() override;

    void UpdateBar();
    void ActivateHpPanel(bool isActive);
    void UpdateHPanel(float healthPercent);

    // Where the boss marker stands on a bar of width w for a level of enemiesCount
    // enemies, the boss last: relative to the bar's centre.
    static float BossIconPosition(int enemiesCount, float w);


    static constexpr float BarTime = 0.5f, HpTime = 0.3f;

    // Set in the template.
    Engine::Ref<Engine::UI::Image> bar;
    Engine::Ref<Engine::UI::Text> currentLevelText;
    Engine::Ref<Engine::UI::Text> nextLevelText;
    Engine::Ref<Engine::UI::RectTransform> bossIcon;
    Engine::Ref<Engine::GameObject> healthPointPanel;
    Engine::Ref<Engine::UI::Image> bgForHPpBar;
    Engine::Ref<Engine::UI::Image> linesHPpBar;
    Engine::Ref<Engine::UI::Image> hpBar;

private:
    void FadePanel(float from, float to);
    bool subscribed = false;
};

}  // namespace Quillo::Scripts::UI
