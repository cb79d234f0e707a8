/*
 * Runs game fades in a launched process: a look template is loaded, a fade is started with it,
 * frames are stepped, and the types that OnFadeComplete reported are compared with the expected
 * list. The fixture launches first and subscribes afterwards, so done gathers what the tests
 * themselves set off. Canvas visibility and the current fade object are read from the manager's
 * behaviour, which therefore has to be there before a test asks for them.
 */
#include "framework/fade/FadeGameManager.h"
#include "framework/fade/FadeLooks.h"
#include "framework/ProcessFixture.h"
#include "platform/assets/Template.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"

#include <vector>

using namespace Vantor::Scripts::Systems::Fade;

namespace {
class Fades : public QuilloTest::ProcessFixture {
protected:
    void SetUp() override {
        ProcessFixture::SetUp();
        Launch();
        FadeGameManager::OnFadeComplete.Add(Engine::HandlerKey::Token(this, 0), [this](FadeType t) { done.push_back(t); });
    }
    const Engine::Template& Look(const char* name) {
        auto t = Engine::Resources::Load<Engine::Template>(std::string("Game Fade System/") + name);
        EXPECT_TRUE(t.ok()) << t.error;
        return *t.value;
    }
    bool CanvasShown() { return FadeGameManager::Behaviour()->gameObject()->GetComponent<Engine::UI::Canvas>()->enabled(); }
    std::vector<FadeType> done;
};
}  // namespace

TEST_F(Fades, OverlaySitsHiddenUnderTheHolderAfterLaunch) {
    ASSERT_NE(FadeGameManager::Behaviour(), nullptr);
    EXPECT_EQ(FadeGameManager::Behaviour()->gameObject()->Path(), "Systems Managers Behaviours/Fade Game Manager Behaviour");
    EXPECT_FALSE(CanvasShown());
    EXPECT_TRUE(FadeGameManager::CanStartFade());
}

TEST_F(Fades, EachLookCompletesAndReportsItsType) {
    for (const char* look : {"Alpha Fade", "Circle Fade", "Diagonal Fade"}) {
        // Emptied for each look, so the list holds just FadeIn after the first half and FadeIn,
        // FadeOut after the second.
        done.clear();
        FadeGameManager::StartGameFade(FadeType::FadeIn, Look(look));
        EXPECT_TRUE(CanvasShown()) << look;
        // 150 frames have to outlast the slowest of the three looks, because completion is checked
        // right after them.
        Frames(150);
        ASSERT_EQ(done, (std::vector<FadeType>{FadeType::FadeIn})) << look;
        EXPECT_TRUE(CanvasShown()) << look;  // a fade in leaves the screen covered
        FadeGameManager::StartGameFade(FadeType::FadeOut, Look(look));
        Frames(150);
        EXPECT_EQ(done, (std::vector<FadeType>{FadeType::FadeIn, FadeType::FadeOut})) << look;
        EXPECT_FALSE(CanvasShown()) << look;
        EXPECT_EQ(FadeGameManager::Behaviour()->FadeObject(), nullptr) << look;
    }
}

TEST_F(Fades, AFadeCannotStartWhileOneRuns) {
    FadeGameManager::StartGameFade(FadeType::FadeIn, Look("Alpha Fade"));
    Engine::GameObject* first = FadeGameManager::Behaviour()->FadeObject();
    EXPECT_FALSE(FadeGameManager::CanStartFade());
    // The second request is dropped, not queued: the fade object stays the same, and done ends
    // with the one FadeIn.
    FadeGameManager::StartGameFade(FadeType::FadeOut, Look("Circle Fade"));
    EXPECT_EQ(FadeGameManager::Behaviour()->FadeObject(), first);
    Frames(60);
    EXPECT_EQ(done, (std::vector<FadeType>{FadeType::FadeIn}));
}

TEST_F(Fades, LooksRunWhileTheGameIsFrozen) {
    // At scale 0 scaled time stands still, so the fade can finish within 60 frames only by running
    // on unscaled time.
    Engine::Time::SetTimeScale(0);
    FadeGameManager::StartGameFade(FadeType::FadeIn, Look("Alpha Fade"));
    Frames(60);
    Engine::Time::SetTimeScale(1);
    EXPECT_EQ(done, (std::vector<FadeType>{FadeType::FadeIn}));
}
