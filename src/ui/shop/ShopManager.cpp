/*
 * Runs the skin shop: three tabs of skin buttons, a model on a separate stage, and the controls
 * that unlock skins for money or an advert. Awake builds the buttons and the stage, OnEnable opens
 * the common tab, and Update keeps the buy controls in step with money, advert availability and
 * locked skins. Common and rare skins are drawn at random by a coroutine that settles the purchase
 * before it plays the draw; an epic skin is picked by the player and unlocked after an advert.
 * Buying blocks touches first, so each way out of it has to release them. UpdateShop brings
 * buttons and preview back in line afterwards.
 */
#include "ui/shop/ShopManager.h"
#include "ui/common/SetActive.h"
#include "game/data/GameSounds.h"

#include "framework/advertising/AdvertisingManager.h"
#include "framework/audio/AudioManager.h"
#include "framework/bus/PubSubManager.h"
#include "framework/currency/GameCurrencyManager.h"
#include "framework/vibration/VibrationManager.h"
#include "game/analytics/AnalyticsEvents.h"
#include "game/events/BusEvents.h"
#include "game/managers/GameDataManager.h"
#include "game/managers/GameDataReports.h"
#include "game/preview/PreviewSkinForShop.h"
#include "game/reward/MetaSave.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/common/DeactivateTouchManager.h"
#include "ui/shop/SkinPreview.h"

#include <algorithm>

namespace Quillo::Scripts::UI {

namespace {
using Game::Managers::GameDataManager;
using Game::Managers::GameDataReports;
using Vantor::Scripts::Systems::Advertising::AdvertisingManager;
using Vantor::Scripts::Systems::Audio::AudioManager;
using Vantor::Scripts::Systems::Currency::GameCurrencyManager;
using Vantor::Scripts::Systems::PubSub::PubSubManager;
using Vantor::Scripts::Systems::Vibration::HapticTypes;
using Vantor::Scripts::Systems::Vibration::VibrationManager;
using Rarity = Game::Data::HandsRarityType;

// An unset reference is skipped, so a control missing from the template does not stop the rest.
template <class C>
void SetActive(const Engine::Ref<C>& c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
void Feedback(HapticTypes haptic, const Engine::AudioClipPtr& clip) {
    VibrationManager::Vibrate(haptic);
    AudioManager::PlaySfx(clip, 1);
}
// Whatever is neither common nor rare is reported as epic.
const char* RarityName(Rarity r) { return r == Rarity::Common ? "common" : r == Rarity::Rare ? "rare" : "epic"; }

void SendUnlock(Rarity rarity, const char* unlockType, int skinIndex) {
    Game::Analytics::Skin_unlockEvent e;
    e.Skin_type = "gloves";
    e.Skin_rarity = RarityName(rarity);
    e.Unlock_type = unlockType;
    // Names count from one while indexes count from zero: index 0 is sent as skin_1.
    e.Skin_name = "skin_" + std::to_string(skinIndex + 1);
    GameDataReports::SendAnalytics(e);
}
}  // namespace

// ---- creation and opening ---------------------------------------------------------------------

void ShopManager::Awake() {
    // The listener stays registered until OnDestroy, not just while the shop is open, so unlocking
    // all skins refreshes a closed shop too.
    PubSubManager::RegisterListener<Game::Events::UnlockAllSkinsEvent>(this, &ShopManager::UpdateShop);
    subscribed = true;
    CurrentSelectedOpenedEpicSkinIndex = -1;
    // The model's stage stands in the world, not in the interface: it is made with the
    // shop and goes with it.
    if (previewStage)
        if (Engine::GameObject* go = Engine::Instantiate(*previewStage)) {
            stage = go->GetComponent<Game::Preview::PreviewSkinForShop>();
            if (!stage)
                Engine::Log::Error("ShopManager: the preview stage " + previewStage.path() + " has no PreviewSkinForShop");
            else stage->frame = previewFrame;
        }
    // A completed task's pop-up comes down over the model's frame (an unlocked skin can be
    // one): the model makes way for it.
    if (Engine::Transform* screens = transform()->parent())
        for (Engine::Transform* c : screens->children())
            if (auto* p = c->gameObject()->GetComponent<DailyTaskNotificationPanel>()) taskPopup = p;
    // Comes after the stage is made, because Initialize ends by showing the current skin on it.
    Initialize();
}

void ShopManager::OnDisable() {
    if (stage) stage->ShowSkinPreview(false);
}

void ShopManager::OnDestroy() {
    // The flag keeps the removal paired with the registration made in Awake.
    if (subscribed) PubSubManager::UnregisterListener<Game::Events::UnlockAllSkinsEvent>(this, &ShopManager::UpdateShop);
    subscribed = false;
    if (stage) Engine::World::Current().Destroy(stage->gameObject());
}

void ShopManager::Initialize() {
    // Set before the template check, so OnEnable still opens the shop when no buttons could be
    // made.
    initialized = true;
    RefreshBuyControls();
    if (!skinPreview) {
        Engine::Log::Error("ShopManager: no skin button template is set");
        return;
    }
    Engine::Ref<ShopManager> self(this);
    // Makes a button for each entry of Hands. The rarity decides both the list it joins and the
    // page it hangs under; a page without a root falls back to the shop's own transform.
    for (int i = 0; i < static_cast<int>(GameDataManager::Hands.size()); ++i) {
        const Rarity rarity = GameDataManager::Hands[static_cast<std::size_t>(i)].handsRarityType();
        auto& list = rarity == Rarity::Common ? commonSkins : rarity == Rarity::Rare ? rareSkins : epicSkins;
        Engine::Transform* root = (rarity == Rarity::Common ? rootForCommonSkins : rarity == Rarity::Rare ? rootForRareSkins : rootForEpicSkins).get();
        Engine::GameObject* go = Engine::Instantiate(*skinPreview, root ? root : transform());
        auto* button = go ? go->GetComponent<SkinPreview>() : nullptr;
        if (!button) {
            Engine::Log::Error("ShopManager: the skin button template has no SkinPreview");
            // The empty entry keeps positions in allSkins equal to skin indexes; without it
            // Button() would return the wrong button for every later skin.
            allSkins.emplace_back(nullptr);
            continue;
        }
        // The grid: rows of `columns`, centred, from the top of the page.
        const int k = static_cast<int>(list.size());
        // With three columns, k = 4 falls in column 1 of row 1: x is (1 - 1) × cellSpacing = 0 and
        // y is one spacing down. Column 0 would stand one spacing to the left.
        if (auto* r = go->GetComponent<Engine::UI::RectTransform>())
            r->SetAnchoredPosition({(static_cast<float>(k % columns) - (static_cast<float>(columns) - 1) / 2) * cellSpacing,
                                    -static_cast<float>(k / columns) * cellSpacing});
        // The button gets a way to refresh the whole shop; the reference is tested because the
        // shop may be gone when the button calls.
        button->Initialize(i, [self] {
            if (self) self->UpdateShop();
        });
        go->transform()->SetLocalScale(Engine::Vector3(1));
        list.emplace_back(button);
        allSkins.emplace_back(button);
    }
    SetActive(commonSkinsPanel, true);
    SetActive(rareSkinsPanel, false);
    SetActive(epicSkinsPanel, false);
    UpdatePreviewSkin(GameDataManager::CurrentSkinIndex());
}

void ShopManager::OnEnable() {
    // There is nothing to open until Awake has run Initialize.
    if (!initialized) return;
    // All the buy buttons start hidden; the next Update shows those that apply.
    HideButtons();
    // The common tab is opened below through its click handler. Clearing this flag mutes the
    // button sound for that one call, and the handler sets it again for real taps.
    canSoundOnCommonButton = false;
    GameDataManager::OpenShop();
    OnCommonSkinsButtonClick();
    if (stage) stage->ShowSkinPreview(true);
}

void ShopManager::HideButtons() {
    SetActive(openRandomCommonSkinActiveButton, false);
    SetActive(openRandomRareSkinActiveButton, false);
    SetActive(openRandomCommonSkinInactiveButton, false);
    SetActive(openRandomRareSkinInactiveButton, false);
    SetActive(openRandomCommonSkinForAdvButton, false);
    SetActive(openRandomRareSkinForAdvButton, false);
    SetActive(unlockEpicSkinActiveButton, false);
    SetActive(unlockEpicSkinInactiveButton, false);
}

// ---- per frame ------------------------------------------------------------------------------------

bool ShopManager::AdvertOffer() {
    // Both conditions are needed: enough shop openings counted and a rewarded advert ready. If no
    // advert is ready, the money buttons stay.
    return GameDataManager::OpenShopCounter() >= GameDataManager::NeedOpenShopCountForAdv && AdvertisingManager::IsRewardedAdAvailable();
}

void ShopManager::Update() {
    // Polled every frame, so a change in money or in advert availability shows without an event of
    // its own.
    RefreshBuyControls();
    // The model is covered only while a task pop-up was found and is active.
    if (stage) stage->SetCovered(taskPopup && taskPopup->IsActive());
}

// For common and for rare skins, at most one of three buttons shows: the advert offer, the
// affordable price or the unaffordable one. An offer replaces both price buttons, and a rarity
// with no locked skins left shows none. Exactly the price is enough: at a price of 500, 500 coins
// show the active button and 499 the inactive one.
void ShopManager::RefreshBuyControls() {
    const bool offer = AdvertOffer();
    const float money = GameCurrencyManager::CurrencyAmount();
    const int commonPrice = GameDataManager::GetPriceForCommonSkin(), rarePrice = GameDataManager::GetPriceForRareSkin();
    const bool commonLeft = !GameDataManager::LockedCommonSkins.empty(), rareLeft = !GameDataManager::LockedRareSkins.empty();
    SetActive(openRandomCommonSkinActiveButton, commonLeft && !offer && money >= static_cast<float>(commonPrice));
    SetActive(openRandomCommonSkinInactiveButton, commonLeft && !offer && money < static_cast<float>(commonPrice));
    SetActive(openRandomCommonSkinForAdvButton, commonLeft && offer);
    SetActive(openRandomRareSkinActiveButton, rareLeft && !offer && money >= static_cast<float>(rarePrice));
    SetActive(openRandomRareSkinInactiveButton, rareLeft && !offer && money < static_cast<float>(rarePrice));
    SetActive(openRandomRareSkinForAdvButton, rareLeft && offer);
    // An index of -1 means that no epic skin is selected, which hides both unlock buttons.
    const bool selected = CurrentSelectedOpenedEpicSkinIndex != -1;
    const bool advert = AdvertisingManager::IsRewardedAdAvailable();
    SetActive(unlockEpicSkinActiveButton, selected && advert);
    SetActive(unlockEpicSkinInactiveButton, selected && !advert);
    // The hint shows while there are epic skins in the list to choose from and none is chosen.
    SetActive(watchText, !selected && !GameDataManager::OpenedAndLockedEpicSkins.empty());
    // During a draw canClickOnOpenButton is false and these four buttons ignore taps; UpdateShop
    // sets it back.
    for (auto* b : {openRandomCommonSkinActiveButton.get(), openRandomRareSkinActiveButton.get(),
                    openRandomCommonSkinForAdvButton.get(), openRandomRareSkinForAdvButton.get()})
        if (b) b->SetInteractable(canClickOnOpenButton);
    for (auto* t : {commonSkinsPriceForActiveButtonText.get(), commonSkinsPriceForInactiveButtonText.get()})
        if (t) t->SetText(std::to_string(commonPrice));
    for (auto* t : {rareSkinsPriceForActiveButtonText.get(), rareSkinsPriceForInactiveText.get()})
        if (t) t->SetText(std::to_string(rarePrice));
}

// ---- tabs -----------------------------------------------------------------------------------------

void ShopManager::OnCommonSkinsButtonClick() {
    VibrationManager::Vibrate(HapticTypes::LightImpact);
    if (canSoundOnCommonButton) AudioManager::PlaySfx(Quillo::Scripts::Game::Data::GameSounds::ButtonAudio, 1);
    // Every call after the opening one plays the sound.
    canSoundOnCommonButton = true;
    SelectTab(Rarity::Common);
}

void ShopManager::OnRareSkinsButtonClick() {
    Feedback(HapticTypes::LightImpact, Quillo::Scripts::Game::Data::GameSounds::ButtonAudio);
    SelectTab(Rarity::Rare);
}

void ShopManager::OnEpicSkinsButtonClick() {
    Feedback(HapticTypes::LightImpact, Quillo::Scripts::Game::Data::GameSounds::ButtonAudio);
    // Entering the epic tab always starts without a selection, so the unlock button waits for a
    // new choice.
    CurrentSelectedOpenedEpicSkinIndex = -1;
    SelectTab(Rarity::Epic);
}

void ShopManager::SelectTab(Rarity rarity) {
    // Refreshing first also stops a draw animation before the pages change.
    UpdateShop();
    SetActive(commonSkinsPanel, rarity == Rarity::Common);
    SetActive(rareSkinsPanel, rarity == Rarity::Rare);
    SetActive(epicSkinsPanel, rarity == Rarity::Epic);
    // The order must follow the values of the rarity enum, since the loop compares the position in
    // this table with the rarity cast to int.
    const std::pair<Engine::UI::Text*, Engine::UI::Image*> tabs[] = {
        {commonText.get(), commonButtonImage.get()}, {rareText.get(), rareButtonImage.get()}, {epicText.get(), epicButtonImage.get()}};
    for (int i = 0; i < 3; ++i) {
        const bool on = static_cast<int>(rarity) == i;
        if (tabs[i].first) tabs[i].first->SetColor(on ? activeTextColor : inactiveTextColor);
        if (tabs[i].second) tabs[i].second->SetColor(on ? activeButtonColor : inactiveButtonColor);
    }
    AnimatePreviewSkins(rarity);
}

void ShopManager::AnimatePreviewSkins(Rarity rarity) {
    const auto& list = rarity == Rarity::Common ? commonSkins : rarity == Rarity::Rare ? rareSkins : epicSkins;
    for (std::size_t k = 0; k < list.size(); ++k) {
        if (!list[k]) continue;
        Engine::Transform* t = list[k]->transform();
        // Switching tabs quickly can interrupt an earlier bounce; killing it and resetting the
        // scale keeps the new one from starting at a half-grown size.
        Engine::Tweens::Kill(t);
        t->SetLocalScale(Engine::Vector3(1));
        Engine::Ref<Engine::Transform> ref(t);
        Engine::Tweens::Scale(t, 1.1f, 0.1f).SetDelay(0.05f * static_cast<float>(k)).OnComplete([ref] {
            if (ref) Engine::Tweens::Scale(ref.get(), 1.f, 0.1f);
        });
    }
}

// ---- refresh --------------------------------------------------------------------------------------

void ShopManager::UpdateShop() {
    canClickOnOpenButton = true;
    StopAnimation();
    for (auto* list : {&commonSkins, &rareSkins, &epicSkins})
        for (auto& b : *list)
            if (b) b->UpdatePanel();
    UpdatePreviewSkin(GameDataManager::CurrentSkinIndex());
}

void ShopManager::StopAnimation() {
    if (animation) StopCoroutine(animation);
    // The handle is emptied as well, so a second call has nothing to stop.
    animation = {};
}

SkinPreview* ShopManager::Button(int skinIndex) const {
    // Gives null for an index out of range and also for a skin whose button could not be made, so
    // callers have to test the result.
    return skinIndex >= 0 && skinIndex < static_cast<int>(allSkins.size()) ? allSkins[static_cast<std::size_t>(skinIndex)].get() : nullptr;
}

void ShopManager::UpdatePreviewSkin(int skinIndex) {
    if (stage) stage->UpdateSkinPreview(skinIndex);
}

void ShopManager::SelectOpenedEpicSkin(int skinIndex) {
    // Works as a toggle: choosing skin 7 selects it, choosing 7 again returns to -1, and choosing
    // another skin moves the selection.
    CurrentSelectedOpenedEpicSkinIndex = CurrentSelectedOpenedEpicSkinIndex == skinIndex ? -1 : skinIndex;
}

// ---- buying -----------------------------------------------------------------------------------------

void ShopManager::OnOpenRandomCommonSkinButtonClick() {
    Feedback(HapticTypes::MediumImpact, Quillo::Scripts::Game::Data::GameSounds::ButtonAudio);
    // Touches stay blocked from here until the routine started by OpenSkin ends, whether it draws
    // a skin or finds none.
    DeactivateTouchManager::DeactivateTouch();
    OpenSkin(GameDataManager::GetPriceForCommonSkin(), Rarity::Common);
}

void ShopManager::OnOpenRandomRareSkinButtonClick() {
    Feedback(HapticTypes::MediumImpact, Quillo::Scripts::Game::Data::GameSounds::ButtonAudio);
    DeactivateTouchManager::DeactivateTouch();
    OpenSkin(GameDataManager::GetPriceForRareSkin(), Rarity::Rare);
}

void ShopManager::OpenSkin(int price, Rarity rarity) {
    // Only one draw runs at a time: the earlier one is stopped before its handle is replaced.
    StopAnimation();
    animation = StartCoroutine(ShowAnimationForOpenSkin(price, rarity));
}

// Settles a purchase at once and returns the skin won, or -1 with nothing charged when the rarity
// is epic, no locked skin is left or the money falls short. The list receives every candidate in
// random order for the animation to walk through, with the winner last.
int ShopManager::OpenRandomSkin(int price, Rarity rarity, std::vector<int>& randomSkinIndexes) {
    randomSkinIndexes.clear();
    if (rarity == Rarity::Epic) return -1;
    // A skin owned through the daily reward can still be in the list until the next
    // launch: it is not sold again.
    std::vector<int> copy;
    for (int i : rarity == Rarity::Common ? GameDataManager::LockedCommonSkins : GameDataManager::LockedRareSkins)
        if (i >= 0 && i < static_cast<int>(GameDataManager::Hands.size()) && !GameDataManager::Hands[static_cast<std::size_t>(i)].Unlocked())
            copy.push_back(i);
    if (copy.empty()) return -1;
    if (static_cast<float>(price) > GameCurrencyManager::CurrencyAmount()) return -1;  // the button only shows when it is covered
    // Draws without putting back, so each candidate appears once. From {2, 5, 7} the draws might
    // give 5, 7, 2, and skin 2 is won.
    while (!copy.empty()) {
        const int k = Engine::Random::Range(0, static_cast<int>(copy.size()));
        randomSkinIndexes.push_back(copy[static_cast<std::size_t>(k)]);
        copy.erase(copy.begin() + k);
    }
    // The last one drawn wins, so the outline in the animation comes to rest on it.
    const int won = randomSkinIndexes.back();
    // A price of 0 is how the advert path calls this, so the price also tells the two kinds of
    // unlock apart in analytics.
    SendUnlock(rarity, price != 0 ? "random_currency" : "random_ads", won);
    // The price comes off before the commit below, so the new amount is already in place when the
    // unlock is saved. For an advert this subtracts 0.
    GameCurrencyManager::SetCurrencyAmount(GameCurrencyManager::CurrencyAmount() - static_cast<float>(price));
    // The skin, its equipping and the money paid for it are saved as one.
    Game::Reward::MetaSave::Commit([won] { GameDataManager::UnlockSkin(won); });
    return won;
}

// Shows a draw whose result is already settled: the outline hops along the shuffled candidates,
// slowing down, and stops on the winner. Stopping the routine during the hops changes nothing
// about what was bought.
Engine::Routine ShopManager::ShowAnimationForOpenSkin(int price, Rarity rarity) {
    // By the next frame OpenSkin has stored the handle, so clearing `animation` further down is
    // not overwritten by that assignment.
    co_await Engine::NextFrame{};
    std::vector<int> sequence;
    const int won = OpenRandomSkin(price, rarity, sequence);
    if (won < 0) {
        // Nothing was drawn: the handle is cleared and the touches blocked by the click handler
        // are released.
        animation = {};
        DeactivateTouchManager::ActivateTouch();
        co_return;
    }
    canClickOnOpenButton = false;
    for (std::size_t k = 0; k < sequence.size(); ++k) {
        // Each pause is 0.05 s longer than the last: four candidates wait 0.1, 0.15, 0.2 and 0.25
        // s, 0.7 s in all.
        co_await Engine::Seconds(0.1f + 0.05f * static_cast<float>(k));
        // The previous outline is removed first, so a single button is lit at a time; the first
        // step has none before it.
        if (k > 0)
            if (auto* b = Button(sequence[k - 1])) b->ShowOutline(false);
        Feedback(HapticTypes::LightImpact, Quillo::Scripts::Game::Data::GameSounds::RandomizerAudio);
        if (auto* b = Button(sequence[k])) b->ShowOutline(true);
    }
    Feedback(HapticTypes::MediumImpact, Quillo::Scripts::Game::Data::GameSounds::OpenSkinAudio);
    if (auto* b = Button(won)) {
        Engine::Transform* t = b->transform();
        // The bounce returns to the scale found here rather than to a fixed 1.
        const Engine::Vector3 scale = t->localScale();
        Engine::Ref<Engine::Transform> ref(t);
        Engine::Tweens::Scale(t, scale * 1.1f, 0.1f).OnComplete([ref, scale] {
            if (ref) Engine::Tweens::Scale(ref.get(), scale, 0.1f);
        });
        b->ShowVfxOpenSkin();
    }
    animation = {};  // finished: UpdateShop has nothing to stop
    UpdateShop();
    // Touches return last, once the buttons show the new state.
    DeactivateTouchManager::ActivateTouch();
}

void ShopManager::OnOpenRandomCommonSkinForAdvButtonClick() {
    Feedback(HapticTypes::MediumImpact, Quillo::Scripts::Game::Data::GameSounds::ButtonAudio);
    // Blocked before the advert is requested, so no second purchase can be tapped while its result
    // is awaited.
    DeactivateTouchManager::DeactivateTouch();
    Engine::Ref<ShopManager> self(this);
    AdvertisingManager::ShowRewardedAd("open_common_skin", [self](bool ok) {
        // The shop can be gone when the advert ends. Then the callback releases the touches
        // itself, as no method of the shop is left to do it.
        if (self) self->OpenCommonSkinForAdv(ok);
        else DeactivateTouchManager::ActivateTouch();
    });
}

void ShopManager::OnOpenRandomRareSkinForAdvButtonClick() {
    Feedback(HapticTypes::MediumImpact, Quillo::Scripts::Game::Data::GameSounds::ButtonAudio);
    DeactivateTouchManager::DeactivateTouch();
    Engine::Ref<ShopManager> self(this);
    AdvertisingManager::ShowRewardedAd("open_rare_skin", [self](bool ok) {
        if (self) self->OpenRareSkinForAdv(ok);
        else DeactivateTouchManager::ActivateTouch();
    });
}

void ShopManager::OpenCommonSkinForAdv(bool success) {
    // A failed advert leaves the opening counter as it was, so the offer can still be taken.
    if (!success) {
        DeactivateTouchManager::ActivateTouch();
        return;
    }
    // A watched advert uses up the offer: the counter starts over and the price buttons can
    // return.
    GameDataManager::ResetOpenShopCounter();
    // The price of 0 passes the money check and marks the unlock as earned by an advert.
    OpenSkin(0, Rarity::Common);
}

void ShopManager::OpenRareSkinForAdv(bool success) {
    if (!success) {
        DeactivateTouchManager::ActivateTouch();
        return;
    }
    // Common and rare share one counter, so taking either offer ends both.
    GameDataManager::ResetOpenShopCounter();
    OpenSkin(0, Rarity::Rare);
}

void ShopManager::OnUnlockEpicSkinButtonClick() {
    Feedback(HapticTypes::MediumImpact, Quillo::Scripts::Game::Data::GameSounds::ButtonAudio);
    DeactivateTouchManager::DeactivateTouch();
    Engine::Ref<ShopManager> self(this);
    AdvertisingManager::ShowRewardedAd("open_epic_skin", [self](bool ok) {
        if (self) self->OpenEpicSkinForAdv(ok);
        else DeactivateTouchManager::ActivateTouch();
    });
}

void ShopManager::OpenEpicSkinForAdv(bool success) {
    // The selection is read when the advert ends, not when it was requested, so its range is
    // checked again before it is used as an index.
    const int selected = CurrentSelectedOpenedEpicSkinIndex;
    if (!success || selected < 0 || selected >= static_cast<int>(GameDataManager::Hands.size())) {
        DeactivateTouchManager::ActivateTouch();
        return;
    }
    SendUnlock(GameDataManager::Hands[static_cast<std::size_t>(selected)].handsRarityType(), "specific_ads", selected);
    // The handle is not kept in `animation`, so the StopAnimation inside UpdateShop cannot cancel
    // this routine from within.
    StartCoroutine(UnlockEpicSkin(selected));
}

Engine::Routine ShopManager::UnlockEpicSkin(int skinIndex) {
    co_await Engine::NextFrame{};
    DeactivateTouchManager::ActivateTouch();
    AudioManager::PlaySfx(Quillo::Scripts::Game::Data::GameSounds::OpenSkinAudio, 1);
    if (auto* b = Button(skinIndex)) b->ShowVfxOpenSkin();
    GameDataManager::UnlockSkin(skinIndex);
    // The selection is cleared once the skin is unlocked, so the next refresh hides the unlock
    // button.
    CurrentSelectedOpenedEpicSkinIndex = -1;
    UpdateShop();
}

void ShopManager::OnReturnButtonClick() {
    Feedback(HapticTypes::LightImpact, Quillo::Scripts::Game::Data::GameSounds::ButtonAudio);
    // Leaving while an offer stands counts as declining it: the counter starts over and the offer
    // returns only after enough new openings. Without an advert ready the counter is kept.
    if (AdvertOffer()) GameDataManager::ResetOpenShopCounter();
    gameObject()->SetActive(false);
    if (stage) stage->ShowSkinPreview(false);
}

}  // namespace Quillo::Scripts::UI
