#include "framework/state/GameStateManager.h"
#include "platform/app/Application.h"
#include "ui/GameSceneFixture.h"
#include "ui/common/DeactivateTouchManager.h"

using namespace Vantor::Scripts::Systems;
using Quillo::Scripts::UI::DeactivateTouchManager;
using State::GameState;
using State::GameStateManager;

namespace {
class Touch : public QuilloTest::GameSceneFixture {
protected:
    Json ClickPlay() { return Run(R"({"cmd":"click","button":"Game/Interface/Main Menu/Main/Play"})"); }
    void Advance(double s) { Run(R"({"cmd":"advance","seconds":)" + std::to_string(s) + "}"); }
    void TearDown() override {
        Engine::Application::SetPlatformOverride(std::nullopt);
        GameSceneFixture::TearDown();
    }
    static constexpr const char* Blocker = "Game/Interface/Touch Blocker/Blocker";
};
}  // namespace

TEST_F(Touch, TheFirstSceneWaitsForConsentAndOneSecondMore) {
    EXPECT_TRUE(ActiveSelf("Game/Interface/Loading Screen"));
    Json click = ClickPlay();
    EXPECT_EQ(click["ui"], "Game/Interface/Loading Screen") << "the cover catches the touch";
    EXPECT_EQ(Count("state", "value", "Game"), 0);
    EXPECT_EQ(Count("sfx", "clip", "KX_button"), 0);

    WaitForConsent();
    EXPECT_FALSE(ActiveSelf("Game/Interface/Loading Screen")) << "the cover goes with consent";
    Advance(0.5);
    click = ClickPlay();
    EXPECT_EQ(click["ui"], Blocker) << "the blocker holds one second more";
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Menu);
    Advance(0.6);
    EXPECT_FALSE(ActiveSelf(Blocker));
    click = ClickPlay();
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Game) << click.dump();
}

TEST_F(Touch, OnAPhoneTheCoverWaitsForTheConsentDialogsAnswer) {
    Engine::Application::SetPlatformOverride(Engine::RuntimePlatform::Android);
    Relaunch();  // a phone's first start: the network asks for consent
    Advance(2);
    EXPECT_TRUE(ActiveSelf("Game/Interface/Loading Screen"));
    EXPECT_NE(ClickPlay()["ui"], "Game/Interface/Main Menu/Main/Play") << "the dialog and the cover are above it";
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Menu);
    Json accept = Run(R"({"cmd":"click","handler":"Accept"})");
    ASSERT_EQ(accept["ok"], true) << accept.dump() << " (the dialog must stand above the cover)";
    Frames(2);
    EXPECT_FALSE(ActiveSelf("Game/Interface/Loading Screen"));
    Advance(1.1);
    ClickPlay();
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Game);

    Relaunch();  // the answer is saved: no dialog, and the cover goes as soon as the network is up
    WaitForConsent();
    EXPECT_FALSE(ActiveSelf("Game/Interface/Loading Screen"));
    Engine::Application::SetPlatformOverride(std::nullopt);
}

TEST_F(Touch, ABlockedTouchDoesNothing) {
    GrantConsent();
    DeactivateTouchManager::DeactivateTouch();  // an advert starts
    for (const char* line : {R"({"cmd":"click","handler":"OnPlayButtonClick"})", R"({"cmd":"click","handler":"OnSettingsButtonClick"})",
                             R"({"cmd":"tap","screen":[360,250]})"}) {
        Json r = Run(line);
        EXPECT_EQ(r["ui"], Blocker) << line;
    }
    Advance(0.5);
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Menu);
    EXPECT_EQ(Count("sfx", "clip", "KX_button"), 0);
    EXPECT_EQ(Count("haptic", "type", "LightImpact"), 0);
    DeactivateTouchManager::ActivateTouch();
    ClickPlay();
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Game);
}

TEST_F(Touch, BlockingInTheSecondAfterConsentCancelsThePendingUnblock) {
    WaitForConsent();
    Advance(0.5);
    EXPECT_TRUE(DeactivateTouchManager::IsUnblockPending());
    DeactivateTouchManager::DeactivateTouch();
    EXPECT_FALSE(DeactivateTouchManager::IsUnblockPending());
    Advance(1.5);
    EXPECT_TRUE(ActiveSelf(Blocker)) << "stays until asked to open";
    DeactivateTouchManager::ActivateTouch();
    EXPECT_FALSE(ActiveSelf(Blocker));
}

TEST_F(Touch, LaterLoadsOfTheSceneAreOpenAtOnce) {
    GrantConsent();
    SetLevel(1);
    EXPECT_FALSE(ActiveSelf(Blocker));
    EXPECT_FALSE(ActiveSelf("Game/Interface/Loading Screen"));
    ClickPlay();
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Game);
}
