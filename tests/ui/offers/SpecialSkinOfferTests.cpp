/*
 * Takes the special enemy skin offer down two roads: the free skin at level 5, accepted and spun
 * to, and the advert-priced one at level 15, declined. Each test sets a level, clicks play through
 * Play(), then reads which parts of the offer are active and what GameDataManager and
 * GameStateManager hold. The offer stands between the menu and the level, so the state turns to
 * Game after the click on Next or No Thanks. The drawn skin's index ties the checks together: it
 * gives the carousel's final angle, the card in front and the texture the robots wear.
 */
#include "framework/state/GameStateManager.h"
#include "framework/save/SaveManager.h"
#include "game/managers/GameDataManager.h"
#include "game/preview/SpecialSkinEvents.h"
#include "game/builders/RobotSkin.h"
#include "game/builders/TextureAssets.h"
#include "game/enemy/EnemyController.h"
#include "platform/render/Material.h"
#include "ui/GameSceneFixture.h"
#include "ui/offers/SpecialSkinPanel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Quillo::Scripts::Game::Managers::GameDataManager;
using Quillo::Scripts::Game::Preview::SpecialSkinEvents;
using Quillo::Scripts::UI::PreviewSpecialSkinReward;
using Quillo::Scripts::UI::SpecialSkinPanel;
using Vantor::Scripts::Systems::State::GameState;
using Vantor::Scripts::Systems::State::GameStateManager;

class SpecialOffer : public QuilloTest::GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        GrantConsent();
    }
    static constexpr const char* Root = "Game/Interface/Special Skin Offer";
    SpecialSkinPanel* Panel() { return Object(Root)->GetComponent<SpecialSkinPanel>(); }
    PreviewSpecialSkinReward* Carousel() { return Object(std::string(Root) + "/Carousel")->GetComponent<PreviewSpecialSkinReward>(); }
    void Play() {
        Run(R"({"cmd":"click","handler":"OnPlayButtonClick"})");
        Run(R"({"cmd":"advance","seconds":0.1})");
    }
};

TEST_F(SpecialOffer, OnLevel5TheFreeOfferSpinsToTheDrawnCardAndNextStartsTheLevel) {
    SetLevel(5);
    int revealed = 0;
    // The handler counts into a local of this test, so it is taken off again at the end, under the
    // same Token(this, 0).
    SpecialSkinEvents::ActivateSpecialEnemySkinAction.Add(Engine::HandlerKey::Token(this, 0), [&] { ++revealed; });
    Play();
    ASSERT_TRUE(Object(Root)->activeSelf()) << "Play on level 5 shows the offer";
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Menu);
    EXPECT_TRUE(ActiveSelf(std::string(Root) + "/Free"));
    EXPECT_FALSE(ActiveSelf(std::string(Root) + "/Advert"));
    EXPECT_TRUE(ActiveSelf(std::string(Root) + "/Title/New Skin"));
    const auto n = GameDataManager::SpecialEnemySkins.size();
    ASSERT_EQ(Carousel()->Cards().size(), n);
    // The cards share the full circle evenly: with 8 skins a step would be 45 degrees.
    EXPECT_FLOAT_EQ(Carousel()->Step(), 360.f / static_cast<float>(n));

    Run(R"({"cmd":"click","handler":"OnGetSkinButtonClick"})");
    // The draw is settled by the click, before the spin has run, so k can predict where the
    // carousel stops.
    const int k = GameDataManager::CurrentSpecialEnemySkinIndex();
    ASSERT_GE(k, 0);
    EXPECT_TRUE(Panel()->SkinActivated());
    for (const auto& c : Carousel()->Cards()) EXPECT_TRUE(c->FaceUp());
    EXPECT_FALSE(ActiveSelf(std::string(Root) + "/No Thanks"));
    // Together with the 0.4 s below this brackets the reveal: not yet at 3.3 s after the click,
    // over by 3.7 s.
    Run(R"({"cmd":"advance","seconds":3.3})");
    EXPECT_FALSE(ActiveSelf(std::string(Root) + "/Next")) << "Next waits for the reveal";
    EXPECT_EQ(revealed, 0);
    Run(R"({"cmd":"advance","seconds":0.4})");
    EXPECT_TRUE(ActiveSelf(std::string(Root) + "/Next"));
    EXPECT_EQ(revealed, 1) << "the enemies hear once that the reveal is over";
    // One full turn plus k steps: card k stands where card 0 stood.
    EXPECT_NEAR(Carousel()->Angle(), -(360.f + Carousel()->Step() * static_cast<float>(k)), 0.01f);
    // With 8 cards and k = 3 the turn would be 360 + 3 * 45 = 495 degrees, or 11 steps. The full
    // turn alone passes n cards, so n is the lower bound for any k.
    EXPECT_GE(Carousel()->Ticks(), static_cast<int>(n)) << "the pointer ticks at every card passing the front";
    const float frontX = Carousel()->Cards()[static_cast<std::size_t>(k)]->transform()->localPosition().x;
    EXPECT_NEAR(frontX, 0, 0.5f);
    // The level's robots, built before the offer, now wear the drawn livery.
    const auto* skin = GameDataManager::SpecialEnemySkins[static_cast<std::size_t>(k)];
    const auto texture = Quillo::Scripts::Game::Builders::Textures::Load(skin->specialSkinTexture);
    ASSERT_TRUE(texture.ok()) << texture.error;
    int dressed = 0, robots = 0;
    for (auto* enemy : world().FindObjectsOfType<Quillo::Scripts::Game::Enemy::EnemyController>(false)) {
        // Bosses and enemies without a skin renderer are left out of both counts, as the livery is
        // not expected on them.
        if (enemy->IsBoss() || !enemy->skinRenderer) continue;
        ++robots;
        dressed += enemy->skinRenderer->material()->mainTexture == texture.value;
    }
    // Without this, a scene with no robots would pass the next check as 0 == 0.
    EXPECT_GT(robots, 0);
    EXPECT_EQ(dressed, robots);

    Run(R"({"cmd":"click","handler":"OnNextButtonClick"})");
    Run(R"({"cmd":"advance","seconds":0.1})");
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Game);
    SpecialSkinEvents::ActivateSpecialEnemySkinAction.Remove(Engine::HandlerKey::Token(this, 0));
}

TEST_F(SpecialOffer, FromLevel11ItCostsAnAdvertAndDecliningStartsTheLevelAndWaitsTenLevels) {
    // A game past level 10 schedules its offers from its block: level 15.
    SetLevel(15);
    // The saved index goes before the relaunch, so the new launch finds no earlier draw in the
    // save.
    Vantor::Scripts::Systems::Save::SaveManager::Delete("CurrentSpecialEnemySkinIndex");
    Relaunch();
    WaitForConsent();
    Run(R"({"cmd":"advance","seconds":1.1})");
    ASSERT_EQ(GameDataManager::TargetLevelForSpecialEnemySkin(), 15);
    Play();
    ASSERT_TRUE(Object(Root)->activeSelf());
    EXPECT_FALSE(ActiveSelf(std::string(Root) + "/Free"));
    EXPECT_TRUE(ActiveSelf(std::string(Root) + "/Advert"));
    Run(R"({"cmd":"click","handler":"OnNoThanksSkinButtonClick"})");
    Run(R"({"cmd":"advance","seconds":0.1})");
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Game);
    EXPECT_EQ(GameDataManager::CurrentSpecialEnemySkinIndex(), -1) << "declined: normal enemies";
    // Declining moves the target on by ten levels: 15 + 10 = 25.
    EXPECT_EQ(GameDataManager::TargetLevelForSpecialEnemySkin(), 25);
}

}  // namespace
