/*
 * Turns a skin's current state into the look of its shop button, and a tap into an equip or an
 * Epic selection. Initialize must run first: it binds the skin data, without which UpdatePanel
 * draws nothing. A tap changes state held outside the button, then invokes the shop's callback, so
 * the new look comes from a redraw and is not set in the click code. The equipped index lives in
 * GameDataManager, the selected Epic in a static of ShopManager.
 */
#include "ui/shop/SkinPreview.h"
#include "ui/common/SetActive.h"
#include "game/data/GameSounds.h"

#include "framework/audio/AudioManager.h"
#include "framework/vibration/VibrationManager.h"
#include "game/managers/GameDataManager.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTweens.h"
#include "ui/shop/ShopManager.h"

namespace Quillo::Scripts::UI {

namespace {
using Game::Data::HandsRarityType;
using Game::Managers::GameDataManager;
using Vantor::Scripts::Systems::Audio::AudioManager;
using Vantor::Scripts::Systems::Vibration::HapticTypes;
using Vantor::Scripts::Systems::Vibration::VibrationManager;

}  // namespace

// An index outside Hands, such as -1, leaves hands null. The button then keeps its template look,
// and a tap gives only the buzz and sound.
void SkinPreview::Initialize(int index, std::function<void()> updateShop) {
    if (updateShop) updateShopAction.Add(Engine::HandlerKey::Token(this, 0), std::move(updateShop));
    skinIndex = index;
    // The pointer is kept for the button's life, so the elements of Hands must stay where they are
    // in memory.
    hands = index >= 0 && index < static_cast<int>(GameDataManager::Hands.size()) ? &GameDataManager::Hands[static_cast<std::size_t>(index)]
                                                                                : nullptr;
    if (hands && icon.Set(hands->asset().skinIcon).ok() && icon && skinImage) skinImage->SetSprite(icon.get());
    UpdatePanel();
}

bool SkinPreview::OutlineShown() const { return outlineImage && outlineImage->gameObject()->activeSelf(); }

void SkinPreview::UpdatePanel() {
    if (!hands) return;
    // Without its own icon the skin is drawn in its colour; with one, the icon alone.
    bool pictureIsTinted = false;
    for (auto& part : skinTint) {
        if (!part) continue;
        if (part.get() == skinImage.get()) pictureIsTinted = true;
        if (!icon) part->SetColor(hands->ropeColor());
        else if (part.get() != skinImage.get()) part->gameObject()->SetActive(false);
    }
    // Here the picture would have neither a sprite of its own nor a tint, so only the coloured
    // parts under skinRoot are left to show.
    if (skinImage && skinRoot && !icon && !pictureIsTinted) skinImage->gameObject()->SetActive(false);
    ShowOutline(false);
    const bool epic = hands->handsRarityType() == HandsRarityType::Epic;
    // An Epic shows its picture once opened, before it is owned. Opened but not unlocked, it has
    // no lock and carries the advert badge; a Common that is not unlocked shows the lock.
    const bool available = epic ? hands->Opened() : hands->Unlocked();
    if (skinRoot) skinRoot->SetActive(available);
    else if (skinImage) skinImage->gameObject()->SetActive(available);
    SetActive(locked, !available);
    SetActive(lockedSkin, !available);
    SetActive(adv, epic && available && !hands->Unlocked());
    // The outline was cleared above, so a redraw also wipes the random-open highlight. An Epic
    // that has been unlocked loses its outline even if the static still holds its index.
    if (epic && available && !hands->Unlocked() && ShopManager::CurrentSelectedOpenedEpicSkinIndex == skinIndex) ShowOutline(true);
    if (backGroundImage) backGroundImage->SetColor(GameDataManager::CurrentSkinIndex() == skinIndex ? selectIcon : deselectedIcon);
}

void SkinPreview::OnSkinButtonClick() {
    VibrationManager::Vibrate(HapticTypes::LightImpact);
    AudioManager::PlaySfx(Quillo::Scripts::Game::Data::GameSounds::SkinButtonAudio, 1);
    if (!hands || GameDataManager::CurrentSkinIndex() == skinIndex) return;
    if (hands->Unlocked()) {
        SelectSkin();
    } else if (hands->handsRarityType() == HandsRarityType::Epic && hands->Opened()) {
        ShopManager::SelectOpenedEpicSkin(skinIndex);
        updateShopAction.Invoke();
    }
}

// The skin changes before the callback, because the redraw compares each button with the current
// index.
void SkinPreview::SelectSkin() {
    GameDataManager::ChangeSkin(skinIndex);
    updateShopAction.Invoke();
}

void SkinPreview::ShowOutline(bool show) {
    if (outlineImage) outlineImage->gameObject()->SetActive(show);
}

void SkinPreview::ShowVfxOpenSkin() {
    if (!vfxOpenSkin) return;
    // A ring of light that grows and fades from the button.
    Engine::GameObject* burst = vfxOpenSkin.get();
    // Stops a burst still running, whose completion could otherwise hide the new one partway.
    Engine::Tweens::Kill(burst->transform());
    burst->SetActive(true);
    burst->transform()->SetLocalScale(Engine::Vector3(0.6f));
    // The tween can outlast the button, so the callback holds a Ref and tests it.
    Engine::Ref<Engine::GameObject> ref(burst);
    Engine::Tweens::Scale(burst->transform(), 1.6f, 0.5f).SetEase(Engine::Ease::OutQuad).OnComplete([ref] {
        if (ref) ref->SetActive(false);
    });
    if (auto* image = burst->GetComponent<Engine::UI::Image>()) {
        Engine::Color c = image->color();
        c.a = 0.9f;
        image->SetColor(c);
        Engine::UI::UiTweens::Fade(image, 0.f, 0.5f);
    }
}

}  // namespace Quillo::Scripts::UI
