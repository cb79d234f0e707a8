/*
 * Tests how money is shown: the panel that counts to a new amount, the coins that fly to it, and
 * the pulse of a pressed button. Each fixture creates its piece of interface without the game
 * scene and steps it by frames or seconds, sixty frames to the second. Amounts enter through the
 * static currency manager, which the panel listens to, and the coins are thrown by static calls
 * that find the display through a shared root. The checks sample the movement at chosen moments
 * and then confirm the end state.
 */
#include "framework/currency/GameCurrencyManager.h"
#include "platform/core/Random.h"
#include "platform/ui/Button.h"
#include "ui/UiFixture.h"
#include "ui/money/ButtonAnimation.h"
#include "ui/money/MoneyAnimation.h"
#include "ui/money/MoneyPanel.h"

#include <cmath>

using namespace Quillo::Scripts::UI;
using Vantor::Scripts::Systems::Currency::GameCurrencyManager;

namespace {
class MoneyPanelTest : public QuilloTest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Set before the panel exists, so it starts on this amount instead of counting up to it.
        // The fraction shows that amounts are cut and not rounded: 40.7 reads 40.
        GameCurrencyManager::SetCurrencyAmount(40.7f);
        panelObject = Add("UI/MoneyPanel");
        ASSERT_NE(panelObject, nullptr);
        panel = panelObject->GetComponent<MoneyPanel>();
    }
    std::string Shown() { return QuilloTest::TextOf(world().Find("Interface/Money Panel/Amount")); }
    int ShownNumber() { return std::stoi(Shown()); }

    Engine::GameObject* panelObject = nullptr;
    MoneyPanel* panel = nullptr;
};
}  // namespace

TEST_F(MoneyPanelTest, ShowsTheWholeAmountAndCountsToANewOneInOneSecond) {
    EXPECT_EQ(Shown(), "40");
    GameCurrencyManager::SetCurrencyAmount(140.9f);
    EXPECT_EQ(Shown(), "40") << "the first new value comes one frame after the change";
    Frames(1);
    EXPECT_GT(ShownNumber(), 40);
    // One frame is a sixtieth of the way, about 1.7 of the 100, so roughly 42 is expected.
    EXPECT_LT(ShownNumber(), 45);
    int last = ShownNumber();
    for (int i = 0; i < 57; ++i) {  // up to 58/60 s: still counting, never backwards
        Frames(1);
        EXPECT_GE(ShownNumber(), last);
        last = ShownNumber();
    }
    EXPECT_LT(ShownNumber(), 140);
    // Brings the total to 61 frames, just over the one second that the count takes.
    Frames(3);
    EXPECT_EQ(Shown(), "140");
    EXPECT_EQ(panel->CurrentAmount(), 140);
}

TEST_F(MoneyPanelTest, CountsOnRealTimeWhileTheGameIsPaused) {
    Engine::Time::SetTimeScale(0);  // an advert on screen
    GameCurrencyManager::SetCurrencyAmount(240.f);
    // Game time stands still at scale 0, so the count can end only if it runs on unscaled time.
    Seconds(1.05);
    EXPECT_EQ(Shown(), "240");
}

TEST_F(MoneyPanelTest, AChangeWhileHiddenIsCountedWhenThePanelShowsAgain) {
    panelObject->SetActive(false);
    GameCurrencyManager::SetCurrencyAmount(90.f);
    // Twice the length of a count, so neither a count running unseen nor a jump on showing could
    // pass the checks that follow.
    Seconds(2);
    EXPECT_EQ(Shown(), "40");
    panelObject->SetActive(true);
    // Half a second from 40 towards 90 gives about 65.
    Frames(30);
    EXPECT_GT(ShownNumber(), 55);
    EXPECT_LT(ShownNumber(), 75);
    Frames(32);
    EXPECT_EQ(Shown(), "90");
}

TEST_F(MoneyPanelTest, ASecondChangeCountsOnFromTheValueShownThen) {
    GameCurrencyManager::SetCurrencyAmount(140.f);
    Frames(30);  // half-way: about 90 shown
    const int shown = ShownNumber();
    EXPECT_NEAR(shown, 90, 3);
    GameCurrencyManager::SetCurrencyAmount(40.f);  // a purchase
    Frames(1);
    EXPECT_LE(ShownNumber(), shown) << "the new count starts where the old one stood";
    EXPECT_GT(ShownNumber(), shown - 5);
    // With the frame above, 56 of 60 have passed: about 90 - 50 * 56 / 60 = 43, still above 40. A
    // count that kept the first one's end time would have finished long before.
    Frames(55);
    EXPECT_GT(ShownNumber(), 40) << "the second count takes its own whole second";
    Frames(6);
    EXPECT_EQ(Shown(), "40");
}

TEST_F(MoneyPanelTest, ADestroyedPanelNoLongerListens) {
    world().Destroy(panelObject);
    // Destruction is deferred, so a frame passes before the amount changes.
    Frames(1);
    GameCurrencyManager::SetCurrencyAmount(500.f);  // would crash on a dangling listener
    Frames(2);
    SUCCEED();
}

namespace {
class MoneyAnimationTest : public QuilloTest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        ASSERT_NE(Add("UI/MoneyPanel"), nullptr);
        Frames(1);  // layout: the canvas and the panel take their screen places
    }
    std::vector<Engine::GameObject*> Coins() {
        std::vector<Engine::GameObject*> out;
        for (Engine::Transform* c : world().Find("Interface/Money Panel/Coins")->transform()->children())
            if (!c->gameObject()->isDestroyPending()) out.push_back(c->gameObject());
        return out;
    }
};
}  // namespace

TEST_F(MoneyAnimationTest, TenCoinsBurstFromThePointAndFlyToTheDisplay) {
    const Engine::Vector3 start(360, 500, 0);
    MoneyAnimation::ShowMoneyAnimation(start);
    auto coins = Coins();
    ASSERT_EQ(coins.size(), 10u);
    for (auto* c : coins) EXPECT_LT(glm::length(c->transform()->position() - start), 1e-3f);
    Seconds(0.4);  // burst done (last coin starts at 0.18 s, moves 0.1 s)
    const float scale = MoneyAnimation::root->lossyScale().x;
    int moved = 0;
    for (auto* c : Coins()) {
        const Engine::Vector3 d = c->transform()->position() - start;
        // The burst spreads at most 120 canvas units along each axis; the scale of the root turns
        // that into world units.
        for (int k = 0; k < 3; ++k) EXPECT_LE(std::fabs(d[k]), 120 * scale + 1e-3f);
        moved += glm::length(d) > 1 ? 1 : 0;
    }
    // The offsets are random, so one coin may land almost where it began.
    EXPECT_GE(moved, 9);
    const Engine::Vector3 icon = world().Find("Interface/Money Panel/Icon")->transform()->position();
    auto distanceToIcon = [&] {
        float sum = 0;
        for (auto* c : Coins()) sum += glm::length(c->transform()->position() - icon);
        return sum;
    };
    const float before = distanceToIcon();
    Seconds(0.45);  // 0.85 s: on their way to the icon
    EXPECT_EQ(Coins().size(), 10u);
    // The sum over the ten coins is compared, since single coins may be at different stages of the
    // flight.
    EXPECT_LT(distanceToIcon(), before * 0.75f);
    Seconds(0.25);  // 1.1 s: arrived and gone
    EXPECT_TRUE(Coins().empty());
}

TEST_F(MoneyAnimationTest, CoinsFlyWhileTheGameIsPausedAndASceneChangeStrandsNone) {
    Engine::Time::SetTimeScale(0);
    MoneyAnimation::ShowMoneyAnimation({100, 100, 0});
    Seconds(1.1);
    EXPECT_TRUE(Coins().empty());
    Engine::Time::SetTimeScale(1);
    MoneyAnimation::ShowMoneyAnimation({100, 100, 0});
    Seconds(0.3);
    // At 0.3 s the coins are out but have not arrived, so their remaining steps must cope with a
    // destroyed display.
    world().Destroy(world().Find("Interface/Money Panel"));  // the scene reloads mid-flight
    Seconds(1);  // the late flight finds its coins gone and does nothing
    EXPECT_EQ(MoneyAnimation::root.get(), nullptr);
}

TEST_F(MoneyAnimationTest, APayOutOfNothingThrowsNoCoins) {
    MoneyAnimation::ShowPayOut(0, {200, 200, 0});
    EXPECT_TRUE(Coins().empty());
    MoneyAnimation::ShowPayOut(-5, {200, 200, 0});
    EXPECT_TRUE(Coins().empty());
    // Any pay-out checked here above zero throws the usual ten: the number of coins does not
    // follow the amount of 60.
    MoneyAnimation::ShowPayOut(60, {200, 200, 0});
    EXPECT_EQ(Coins().size(), 10u);
}

TEST(MoneyAnimationAlone, WithoutTheDisplayInTheSceneNothingIsThrownAndItSaysSo) {
    QuilloTest::LogCapture logs;
    // The root is static, so one left by an earlier test has to be cleared to get a scene without
    // the display.
    MoneyAnimation::ResetStatics();
    MoneyAnimation::ShowMoneyAnimation({0, 0, 0});
    EXPECT_TRUE(logs.Contains("MoneyAnimation"));
}

namespace {
struct PulseCase {
    ButtonAnimationType type;
    // AllSide grows each axis by a tenth, from 2 to 2.2; UpSide grows the height alone, by three
    // tenths, to 2.6.
    Engine::Vector3 peak;  // for a default scale of (2, 2, 2)
};
class ButtonPulse : public QuilloTest::UiFixture, public ::testing::WithParamInterface<PulseCase> {
protected:
    Engine::UI::Button* MakeButton(ButtonAnimationType type) {
        auto* go = world().CreateObject("Button", canvas->transform(), false);
        go->AddComponent<Engine::UI::RectTransform>();
        go->AddComponent<Engine::UI::Image>();
        auto* b = go->AddComponent<Engine::UI::Button>();
        // The scale is set before the animation is added and the button is switched on last, so
        // the animation starts with (2, 2, 2) as its default.
        go->transform()->SetLocalScale({2, 2, 2});
        go->AddComponent<ButtonAnimation>()->buttonAnimationType = type;
        go->SetActive(true);
        return b;
    }
    Engine::Vector3 ScaleOf(Engine::UI::Button* b) { return b->transform()->localScale(); }
};
void ExpectNear(const Engine::Vector3& a, const Engine::Vector3& b, float tol = 1e-3f) {
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(a[k], b[k], tol) << "axis " << k;
}
}  // namespace

TEST_P(ButtonPulse, GrowsForATenthAndComesBackForATenth) {
    auto* b = MakeButton(GetParam().type);
    b->onClick.Invoke();
    // Six frames are the tenth of a second up, and six more the tenth back.
    Frames(6);
    ExpectNear(ScaleOf(b), GetParam().peak, 0.02f);
    Frames(6);
    ExpectNear(ScaleOf(b), {2, 2, 2});
}

TEST_P(ButtonPulse, APressDuringAPulseStartsAgainFromTheCurrentScale) {
    auto* b = MakeButton(GetParam().type);
    b->onClick.Invoke();
    Frames(3);  // half-way up
    const Engine::Vector3 mid = ScaleOf(b);
    b->onClick.Invoke();
    Frames(1);
    // The small slack covers rounding on axes that do not move, such as the width of an UpSide
    // pulse.
    for (int k = 0; k < 3; ++k) EXPECT_GE(ScaleOf(b)[k] + 1e-4f, mid[k]) << "no jump back to the default first";
    Frames(5);
    ExpectNear(ScaleOf(b), GetParam().peak, 0.02f);
    Frames(7);
    // The end must be the default and not the scale at the second press: taking that as the new
    // default would leave an AllSide button near 2.1.
    ExpectNear(ScaleOf(b), {2, 2, 2});
}

INSTANTIATE_TEST_SUITE_P(Types, ButtonPulse,
                         ::testing::Values(PulseCase{ButtonAnimationType::AllSide, {2.2f, 2.2f, 2.2f}},
                                           PulseCase{ButtonAnimationType::UpSide, {2, 2.6f, 2}}),
                         [](const auto& tp) { return tp.param.type == ButtonAnimationType::AllSide ? "AllSide" : "UpSide"; });

// Runs once outside the table and has no parameter, so GetParam must not be called here.
TEST_F(ButtonPulse, AnUnknownTypeLeavesTheScaleAlone) {
    auto* b = MakeButton(static_cast<ButtonAnimationType>(7));
    b->onClick.Invoke();
    Frames(3);
    ExpectNear(ScaleOf(b), {2, 2, 2});
}
