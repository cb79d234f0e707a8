#pragma once
// The special enemy or rope skin offered on Play every ten levels: a carousel of face-down
// cards, one per special skin; taking the offer (free below level 10, for an advert after)
// draws one, turns the cards face up and spins the carousel until the chosen card stands
// in front, a pointer ticking at every card that passes; then Next starts the level.
#include "game/data/SpecialSkinType.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"

#include <vector>

namespace Engine { class GameObject; }
namespace Engine::UI { class Image; class RectTransform; }

namespace Quillo::Scripts::UI {

class MainMenuScreen;
using Game::Data::SpecialSkinType;

// One card of the carousel.
class SpecialSkinCard : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "SpecialSkinCard"; }
    unsigned WantedFrameHooks() const override { return 0; }

    void SetSkinIndex(int skinIndex, SpecialSkinType type);
    void ShowSkin();
    bool FaceUp() const { return faceUp; }
    int SkinIndex() const { return skinIndex; }

    Engine::Ref<Engine::UI::Image> face;    // the skin's picture (its colour without one)
    Engine::Ref<Engine::GameObject> hidden; // the face-down look
    Engine::Ref<Engine::UI::Image> frame;
    Engine::Ref<Engine::GameObject> mark;    // drawn over the colour when there is no picture

private:
    int skinIndex = 0;
    SpecialSkinType type = SpecialSkinType::EnemySkin;
    bool faceUp = false;
};

// The ring of cards: card i stands at angle + step × i; the one at angle 0 is in front.
class PreviewSpecialSkinReward : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "PreviewSpecialSkinReward"; }
    unsigned WantedFrameHooks() const override { return kUpdate; }

    void InitializePreviewSpecialSkins(SpecialSkinType type);
    void ShowUnlockSkinAnimation(float time);
    void Update() override;

    float Step() const { return step; }
    float Angle() const { return angle; }
    const std::vector<Engine::Ref<SpecialSkinCard>>& Cards() const { return cards; }
    int Ticks() const { return ticks; }

    Engine::AssetRef<Engine::Template> card;
    Engine::Ref<Engine::UI::RectTransform> root;
    Engine::Ref<class SpecialSkinPanel> panel;
    float radius = 210;

private:
    void Place();

    std::vector<Engine::Ref<SpecialSkinCard>> cards;
    std::vector<float> oldX;
    SpecialSkinType type = SpecialSkinType::EnemySkin;
    float step = 0, angle = 0;
    int ticks = 0;
};

class SpecialSkinPanel : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "SpecialSkinPanel"; }
    unsigned WantedFrameHooks() const override { return kUpdate; }

    void Update() override;
    void SetSpecialSkinType(SpecialSkinType type);
    void OnGetSkinButtonClick();
    void OnGetAdvSkinButtonClick();
    void OnNoThanksSkinButtonClick();
    void OnNextButtonClick();
    void GetSkinFromAdv(bool success);
    void GetSkin();
    void ShowUnlockSkinAnimation();
    void RotateArrow();

    bool SkinActivated() const { return skinActivated; }
    static constexpr float RevealSeconds = 3.5f;

    Engine::Ref<MainMenuScreen> mainMenuScreen;
    Engine::Ref<Engine::GameObject> noThanksButton, nextButton;
    Engine::Ref<Engine::Transform> arrow;
    Engine::Ref<Engine::GameObject> newSkinPanelIcon, newWeaponPanelIcon;
    Engine::Ref<Engine::GameObject> activeAdvButton, inactiveAdvButton, advButtonParent, buttonParent;
    Engine::Ref<PreviewSpecialSkinReward> carousel;

private:
    bool skinActivated = false;
    SpecialSkinType specialSkinType = SpecialSkinType::EnemySkin;
};

}  // namespace Quillo::Scripts::UI
