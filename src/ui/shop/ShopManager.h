#pragma once
// The skin shop: three tabs of skin buttons; a random locked Common or Rare skin for money
// (or, from the fourth visit while an advert is ready, for an advert), an opened Epic skin
// for an advert, and equipping any owned skin with a tap.
#include "game/data/HandsRarityType.h"
#include "game/preview/PreviewSkinForShop.h"
#include "ui/tasks/DailyTaskPanels.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Types.h"

#include <vector>

namespace Engine { class GameObject; }
namespace Engine::UI { class Button; class Image; class RectTransform; class Text; }


namespace Quillo::Scripts::UI {

class DailyTaskNotificationPanel;
class SkinPreview;

class ShopManager : public Engine::Behaviour {
public:
    using HandsRarityType = Game::Data::HandsRarityType;

    const char* TypeName() const override { return "ShopManager"; }
    unsigned WantedFrameHooks() const override { return kUpdate; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    void Initialize();
    void UpdateShop();
    void OnCommonSkinsButtonClick();
    void OnRareSkinsButtonClick();
    void OnEpicSkinsButtonClick();
    void OnOpenRandomCommonSkinButtonClick();
    void OnOpenRandomRareSkinButtonClick();
    void OnOpenRandomCommonSkinForAdvButtonClick();
    void OnOpenRandomRareSkinForAdvButtonClick();
    void OnUnlockEpicSkinButtonClick();
    void OpenCommonSkinForAdv(bool success);
    void OpenRareSkinForAdv(bool success);
    void OpenEpicSkinForAdv(bool success);
    void OnReturnButtonClick();
    static void SelectOpenedEpicSkin(int skinIndex);
    void OpenSkin(int price, HandsRarityType rarity);

    // Steps of a purchase that change the game, before any animation: draws the order the
    // highlight visits the rarity's locked skins (the last is won), reports it, unlocks
    // and equips the skin and takes the price, saving money and skin together. Returns
    // the won skin's index, or -1 when none of that rarity is left.
    static int OpenRandomSkin(int price, HandsRarityType rarity, std::vector<int>& randomSkinIndexes);
    // The advert offer of the Common and Rare pages is on show.
    static bool AdvertOffer();

    bool CanClickOnOpenButton() const { return canClickOnOpenButton; }
    bool IsAnimating() const { return static_cast<bool>(animation); }
    const std::vector<Engine::Ref<SkinPreview>>& AllSkins() const { return allSkins; }
    Game::Preview::PreviewSkinForShop* Preview() const { return stage.get(); }

    static inline int CurrentSelectedOpenedEpicSkinIndex = -1;
    static void ResetStatics() { CurrentSelectedOpenedEpicSkinIndex = -1; }

    // Set in the template.
    Engine::AssetRef<Engine::Template> skinPreview;
    Engine::Ref<Engine::GameObject> commonSkinsPanel, rareSkinsPanel, epicSkinsPanel;
    Engine::Ref<Engine::Transform> rootForCommonSkins, rootForRareSkins, rootForEpicSkins;
    Engine::Ref<Engine::UI::Text> commonText, rareText, epicText;
    Engine::Ref<Engine::UI::Image> commonButtonImage, rareButtonImage, epicButtonImage;
    Engine::Color activeTextColor{1, 1, 1, 1}, inactiveTextColor{1, 1, 1, 0.6f};
    Engine::Color activeButtonColor{1, 0.62f, 0.11f, 1}, inactiveButtonColor{1, 1, 1, 0.12f};
    Engine::Ref<Engine::UI::Text> commonSkinsPriceForActiveButtonText, commonSkinsPriceForInactiveButtonText;
    Engine::Ref<Engine::UI::Text> rareSkinsPriceForActiveButtonText, rareSkinsPriceForInactiveText;
    Engine::Ref<Engine::UI::Button> openRandomCommonSkinActiveButton, openRandomRareSkinActiveButton;
    Engine::Ref<Engine::GameObject> openRandomCommonSkinInactiveButton, openRandomRareSkinInactiveButton;
    Engine::Ref<Engine::UI::Button> openRandomCommonSkinForAdvButton, openRandomRareSkinForAdvButton;
    Engine::Ref<Engine::GameObject> unlockEpicSkinActiveButton, unlockEpicSkinInactiveButton, watchText;
    // The equipped skin's 3D model above the grid: a stage of its own, made with the shop,
    // drawn inside previewFrame.
    Engine::AssetRef<Engine::Template> previewStage;
    Engine::Ref<Engine::UI::RectTransform> previewFrame;
    int columns = 3;
    float cellSpacing = 200;

private:
    Engine::Routine ShowAnimationForOpenSkin(int price, HandsRarityType rarity);
    Engine::Routine UnlockEpicSkin(int skinIndex);
    void AnimatePreviewSkins(HandsRarityType rarity);
    void HideButtons();
    void UpdatePreviewSkin(int skinIndex);
    void RefreshBuyControls();
    void SelectTab(HandsRarityType rarity);
    void StopAnimation();
    SkinPreview* Button(int skinIndex) const;

    std::vector<Engine::Ref<SkinPreview>> commonSkins, rareSkins, epicSkins, allSkins;
    Engine::Ref<Game::Preview::PreviewSkinForShop> stage;
    Engine::Ref<DailyTaskNotificationPanel> taskPopup;  // drawn above the shop, under the model
    Engine::RoutineHandle animation{};
    bool canClickOnOpenButton = true;
    bool canSoundOnCommonButton = false;
    bool initialized = false;
    bool subscribed = false;
};

}  // namespace Quillo::Scripts::UI
