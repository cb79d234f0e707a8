/*
 * Runs the special-skin offer shown before a level. SetSpecialSkinType must come first for each
 * offer: it clears the state of the last one and has the carousel build a ring of face-down cards.
 * GetSkin, reached directly or through a rewarded advert, activates the skin and then starts the
 * reveal, in which the cards turn up and the ring spins to the current skin. While it turns, the
 * carousel's Update spots cards passing the front and calls back to the panel to flick the
 * pointer. Next and No thanks both close the offer and pass control to the menu's PlayGame.
 */
#include "ui/offers/SpecialSkinPanel.h"
#include "ui/common/SetActive.h"
#include "game/data/GameSounds.h"

#include "framework/advertising/AdvertisingManager.h"
#include "framework/audio/AudioManager.h"
#include "framework/vibration/VibrationManager.h"
#include "game/builders/TextureRef.h"
#include "game/managers/GameDataManager.h"
#include "game/preview/SpecialSkinEvents.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/common/DeactivateTouchManager.h"
#include "ui/menu/MainMenuScreen.h"

#include <algorithm>
#include <cmath>

namespace Quillo::Scripts::UI {

namespace {
using Game::Managers::GameDataManager;
using Game::Preview::SpecialSkinEvents;
using Vantor::Scripts::Systems::Advertising::AdvertisingManager;
using Vantor::Scripts::Systems::Audio::AudioManager;
using Vantor::Scripts::Systems::Vibration::HapticTypes;
using Vantor::Scripts::Systems::Vibration::VibrationManager;

void Feedback() {
    VibrationManager::Vibrate(HapticTypes::LightImpact);
    AudioManager::PlaySfx(Quillo::Scripts::Game::Data::GameSounds::ButtonAudio, 1);
}
int SkinCount(SpecialSkinType type) {
    return static_cast<int>(type == SpecialSkinType::EnemySkin ? GameDataManager::SpecialEnemySkins.size()
                                                               : GameDataManager::SpecialRopeSkins.size());
}
// A card's colour when its picture cannot be loaded: one hue per skin.
Engine::Color CardColor(int index, SpecialSkinType type) {
    static const Engine::Color enemy[] = {{0.72f, 0.38f, 0.2f, 1}, {0.3f, 0.62f, 0.95f, 1}, {0.35f, 0.78f, 0.36f, 1}, {0.85f, 0.3f, 0.75f, 1}};
    static const Engine::Color rope[] = {{1, 0.45f, 0.1f, 1}, {0.45f, 0.85f, 1, 1}, {1, 0.9f, 0.2f, 1}, {0.55f, 0.95f, 0.4f, 1}};
    // A negative index counts as 0 and larger ones wrap round the four colours, so index 5 takes
    // entry 1 and the lookup stays inside the table.
    const auto i = static_cast<std::size_t>(index < 0 ? 0 : index) % 4;
    if (type == SpecialSkinType::EnemySkin) return enemy[i];
    return rope[i];
}
}  // namespace

// ---- card -------------------------------------------------------------------------------------

void SpecialSkinCard::SetSkinIndex(int index, SpecialSkinType t) {
    skinIndex = index;
    type = t;
    // A card starts face down, whatever it showed before: the cover is on, the picture is off, and
    // ShowSkin turns it over.
    faceUp = false;
    SetActive(hidden, true);
    if (face) face->gameObject()->SetActive(false);
    // Every card but the first is dimmed until the reveal.
    if (frame) frame->SetColor(index == 0 ? Engine::Color::White() : Engine::Color(0.55f, 0.55f, 0.6f, 1));
}

void SpecialSkinCard::ShowSkin() {
    faceUp = true;
    SetActive(hidden, false);
    if (frame) frame->SetColor(Engine::Color::White());
    if (!face) return;
    face->gameObject()->SetActive(true);
    std::string picture;
    // The index is checked against the list of the card's own kind. If it is out of range the path
    // stays empty and the card falls back to its plain colour.
    if (type == SpecialSkinType::EnemySkin && skinIndex < static_cast<int>(GameDataManager::SpecialEnemySkins.size()))
        picture = GameDataManager::SpecialEnemySkins[static_cast<std::size_t>(skinIndex)]->specialSkinPreview;
    if (type == SpecialSkinType::RopeSkin && skinIndex < static_cast<int>(GameDataManager::SpecialRopeSkins.size()))
        picture = GameDataManager::SpecialRopeSkins[static_cast<std::size_t>(skinIndex)]->specialSkinPreview;
    Game::Builders::TextureRef texture;
    // The tests run from left to right: an empty path is never loaded, and the texture is used
    // only after a successful load that produced something.
    const bool hasPicture = !picture.empty() && texture.Set(picture).ok() && texture;
    if (hasPicture) {
        face->SetSprite(texture.get());
        face->SetColor(Engine::Color::White());
    } else {
        face->SetColor(CardColor(skinIndex, type));
    }
    // The mark stands in for the picture, so the two are not shown together.
    SetActive(mark, !hasPicture);
}

// ---- carousel ---------------------------------------------------------------------------------

void PreviewSpecialSkinReward::InitializePreviewSpecialSkins(SpecialSkinType t) {
    // Closing an offer switches the carousel off, so it is switched on again here.
    gameObject()->SetActive(true);
    for (auto& c : cards)
        if (c) Engine::World::Current().DestroyImmediate(c->gameObject());
    cards.clear();
    oldX.clear();
    type = t;
    angle = 0;
    ticks = 0;
    const int n = SkinCount(t);
    // This must come before the division below, which needs at least one skin. The card list is
    // already empty here, so Place and Update have nothing to do.
    if (n <= 0 || !card) {
        Engine::Log::Error("PreviewSpecialSkinReward: no special skin of this kind, or no card template");
        step = 0;
        return;
    }
    // The cards share the full circle evenly: four skins stand 90 degrees apart, card 0 at the
    // front.
    step = 360.f / static_cast<float>(n);
    Engine::Transform* parent = root ? root->transform() : transform();
    for (int i = 0; i < n; ++i) {
        Engine::GameObject* go = Engine::Instantiate(*card, parent);
        auto* c = go ? go->GetComponent<SpecialSkinCard>() : nullptr;
        if (!c) continue;
        c->SetSkinIndex(i, t);
        cards.emplace_back(c);
    }
    // oldX runs parallel to cards, and Update indexes both with the same i.
    oldX.assign(cards.size(), 0);
    // The cards are placed before their x is recorded. If oldX stayed at 0, a card standing right
    // of the centre in the front half would count as a crossing in the first Update.
    Place();
    for (std::size_t i = 0; i < cards.size(); ++i)
        if (cards[i]) oldX[i] = cards[i]->transform()->localPosition().x;
}

void PreviewSpecialSkinReward::Place() {
    // Card i at angle + step × i on a ring seen from the front: x = r sin, nearer cards
    // bigger and brighter, and drawn over the farther ones.
    std::vector<std::pair<float, Engine::Transform*>> depth;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (!cards[i]) continue;
        const float a = (angle + step * static_cast<float>(i)) * 3.14159265f / 180.f;
        // Turns the angle into nearness from 0 to 1: the front (0 degrees) gives 1 and scale 1,
        // the side (90 degrees) 0.5 and scale 0.775, the back (180 degrees) 0 and scale 0.55.
        const float near = (std::cos(a) + 1) / 2;
        Engine::Transform* t = cards[i]->transform();
        // The ring turns with a falling angle, so the front moves from left to right.
        t->SetLocalPosition({-radius * std::sin(a), 20 * near, 0});
        t->SetLocalScale(Engine::Vector3(0.55f + 0.45f * near));
        depth.emplace_back(near, t);
    }
    // Sorted from far to near, because each SetAsLastSibling puts its card on top of those moved
    // before it; the nearest must be moved last.
    std::sort(depth.begin(), depth.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (auto& [near, t] : depth) t->SetAsLastSibling();
}

void PreviewSpecialSkinReward::Update() {
    // Places the cards by the angle the tween has reached, so the x values read below belong to
    // this update.
    Place();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (!cards[i]) continue;
        const float x = cards[i]->transform()->localPosition().x;
        // A card in the front half crossing the centre line ticks the pointer.
        const float a = (angle + step * static_cast<float>(i)) * 3.14159265f / 180.f;
        // The card was left of or on the centre and is now right of it. The small margin keeps
        // rounding at the centre from counting as a crossing, and the cosine test leaves out cards
        // at the back of the ring.
        if (oldX[i] <= 0 && x > 0.0001f && std::cos(a) > 0) {
            ++ticks;
            if (panel) panel->RotateArrow();
        }
        oldX[i] = x;
    }
}

void PreviewSpecialSkinReward::ShowUnlockSkinAnimation(float time) {
    gameObject()->SetActive(true);
    for (auto& c : cards)
        if (c) c->ShowSkin();
    const int k = type == SpecialSkinType::EnemySkin ? GameDataManager::CurrentSpecialEnemySkinIndex()
                                                     : GameDataManager::CurrentSpecialRopeSkinIndex();
    // One full turn is added so the ring spins even for skin 0. With four skins and skin 1 the end
    // is 0 - (90 + 360) = -450; card 1 then stands at -450 + 90 = -360, the front. This relies on
    // the angle being 0 at the start, as InitializePreviewSpecialSkins leaves it.
    const float end = angle - (step * static_cast<float>(k) + 360.f);
    Engine::Ref<PreviewSpecialSkinReward> self(this);
    // The kind is copied for the completion handler, which then needs neither the carousel nor its
    // current type.
    const SpecialSkinType kind = type;
    Engine::Tweens::ToValue([self] { return self ? self->angle : 0.f; },
                            [self](float v) {
                                if (self) self->angle = v;
                            },
                            end, time)
        .SetEase(Engine::Ease::OutCubic)
        .SetTarget(this)
        .OnComplete([kind] {
            if (kind == SpecialSkinType::RopeSkin) SpecialSkinEvents::ActivateSpecialRopeSkinAction.Invoke();
            else SpecialSkinEvents::ActivateSpecialEnemySkinAction.Invoke();
        });
}

// ---- panel ------------------------------------------------------------------------------------

void SpecialSkinPanel::SetSpecialSkinType(SpecialSkinType type) {
    specialSkinType = type;
    // Opens the offer for one new skin; GetSkin refuses while this is true.
    skinActivated = false;
    if (carousel) carousel->InitializePreviewSpecialSkins(type);
    SetActive(newSkinPanelIcon, type == SpecialSkinType::EnemySkin);
    SetActive(newWeaponPanelIcon, type == SpecialSkinType::RopeSkin);
    const int level = GameDataManager::CurrentLevel();
    SetActive(advButtonParent, level > 10);
    SetActive(buttonParent, level < 10);
    // GetSkin hides No thanks and the reveal brings up Next, so both are put back for a new offer.
    SetActive(noThanksButton, true);
    SetActive(nextButton, false);
}

void SpecialSkinPanel::Update() {
    // An advert can become available or run out while the offer is open, so this is asked on each
    // update. Once a skin is taken both buttons stay hidden.
    const bool advert = AdvertisingManager::IsRewardedAdAvailable();
    SetActive(activeAdvButton, !skinActivated && advert);
    SetActive(inactiveAdvButton, !skinActivated && !advert);
}

void SpecialSkinPanel::OnGetSkinButtonClick() {
    Feedback();
    GetSkin();
}

void SpecialSkinPanel::OnGetAdvSkinButtonClick() {
    Feedback();
    // Touch is off from here until the advert reports back. Both branches of the callback turn it
    // on again, even when the panel is gone by then; otherwise the interface would stay dead.
    DeactivateTouchManager::DeactivateTouch();
    Engine::Ref<SpecialSkinPanel> self(this);
    AdvertisingManager::ShowRewardedAd("get_skin", [self](bool ok) {
        if (self) self->GetSkinFromAdv(ok);
        else DeactivateTouchManager::ActivateTouch();
    });
}

void SpecialSkinPanel::GetSkinFromAdv(bool success) {
    // Touch comes back on failure as well, so the player can try again or decline.
    DeactivateTouchManager::ActivateTouch();
    if (success) GetSkin();
}

void SpecialSkinPanel::GetSkin() {
    if (skinActivated) return;  // one skin per offer
    // The skin is activated before the reveal, because the carousel reads the current skin's index
    // to choose where the ring stops.
    if (specialSkinType == SpecialSkinType::RopeSkin) GameDataManager::ActivateSpecialRopeSkin();
    else GameDataManager::ActivateSpecialEnemySkin();
    ShowUnlockSkinAnimation();
    SetActive(advButtonParent, false);
    SetActive(buttonParent, false);
    SetActive(noThanksButton, false);
    skinActivated = true;
}

void SpecialSkinPanel::ShowUnlockSkinAnimation() {
    if (carousel) carousel->ShowUnlockSkinAnimation(RevealSeconds);
    Engine::Ref<Engine::GameObject> next = nextButton;
    // Next appears when the spin ends. As GetSkin has hidden the other buttons, the reveal is not
    // cut short by a press.
    Invoke([next] { SetActive(next, true); }, RevealSeconds, /*unscaled=*/true);
}

void SpecialSkinPanel::OnNextButtonClick() {
    Feedback();
    if (carousel) carousel->gameObject()->SetActive(false);
    gameObject()->SetActive(false);
    if (mainMenuScreen) mainMenuScreen->PlayGame();
}

void SpecialSkinPanel::OnNoThanksSkinButtonClick() {
    // Declining activates no skin; the level starts just as it does after Next.
    if (carousel) carousel->gameObject()->SetActive(false);
    gameObject()->SetActive(false);
    if (mainMenuScreen) mainMenuScreen->PlayGame();
}

void SpecialSkinPanel::RotateArrow() {
    if (!arrow) return;
    Engine::Transform* t = arrow.get();
    // Cards can pass faster than the 0.3 s swing out and back takes. The swing in progress is
    // dropped and a new one starts from the angle reached.
    Engine::Tweens::Kill(t);
    Engine::Ref<Engine::Transform> ref(t);
    Engine::Tweens::LocalRotate(t, {0, 0, -20}, 0.1f).SetEase(Engine::Ease::OutCubic).OnComplete([ref] {
        if (ref) Engine::Tweens::LocalRotate(ref.get(), {0, 0, 0}, 0.2f).SetEase(Engine::Ease::OutCubic);
    });
}

}  // namespace Quillo::Scripts::UI
