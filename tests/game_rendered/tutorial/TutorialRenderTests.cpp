// The lesson's hint panels drawn through the game's camera angle: a hand over the robot
// to tap first, then over the saw to tap next. The pictures are kept in the build folder.
#include "game_rendered/GlSceneFixture.h"
#include "framework/state/GameStateManager.h"
#include "game/managers/GameDataManager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialPanel.h"

using namespace Engine;
using Quillo::Scripts::Game::Tutorial::TutorialManager;
using Quillo::Scripts::Game::Tutorial::TutorialPanel;

namespace {

using Tutorial = QuilloTest::GameCameraTest;

bool Whiteish(const std::uint8_t* p) { return p[0] > 215 && p[1] > 205 && p[2] > 190; }
bool Outline(const std::uint8_t* p) { return p[0] < 70 && p[1] < 70 && p[2] < 90; }

TEST_F(Tutorial, TheHandPointsAtTheRobotAndThenAtTheSaw) {
    Quillo::Scripts::Game::Managers::GameDataManager::ResetStatics();  // level 1
    // The hints are drawn only while the level is played.
    Vantor::Scripts::Systems::State::GameStateManager::SetCurrentState(Vantor::Scripts::Systems::State::GameState::Game);
    GameObject* robot = Spawn("Prefabs/Robot", {0, 0, 3}, 180);
    GameObject* saw = Spawn("Prefabs/Saw", {1.6f, 1.0f, 3.6f});
    GameObject* tutorial = Spawn("Prefabs/Tutorial", {0, 0, 0});
    auto* manager = tutorial->GetComponent<TutorialManager>();
    ASSERT_NE(manager, nullptr);
    Transform* panel1 = tutorial->transform()->Find("Panel 1");
    Transform* panel2 = tutorial->transform()->Find("Panel 2");
    panel1->GetComponent<TutorialPanel>()->target = robot->transform();
    panel2->GetComponent<TutorialPanel>()->target = saw->transform();
    panel2->GetComponent<TutorialPanel>()->height = 1.0f;
    Idle(26);  // into the tap: the hand lifting, the ring spreading
    Frames(1);
    const Image step1 = Shot("tutorial_step1");
    const Vector3 tip1 = OnScreen(panel1->position());
    EXPECT_GT(Count(step1, tip1 + Vector3(0, 60, 0), 40, Whiteish), 600) << "no hand above the robot";
    EXPECT_GT(Count(step1, tip1 + Vector3(0, 60, 0), 60, Outline), 300) << "the hand has no outline";
    EXPECT_GT(Count(step1, tip1, 50, [](const std::uint8_t* p) { return p[0] > 200 && p[1] > 150 && p[2] < 120; }), 150)
        << "no yellow ring at the fingertip";
    const Vector3 tip2 = OnScreen(panel2->position());
    EXPECT_LT(Count(step1, tip2 + Vector3(0, 60, 0), 40, Whiteish), 50) << "the step-2 panel shows at step 1";

    manager->Hit(1);
    Idle(26);
    Frames(1);
    const Image step2 = Shot("tutorial_step2");
    EXPECT_LT(Count(step2, tip1 + Vector3(0, 60, 0), 40, Whiteish), 50) << "panel 1 still shows at step 2";
    EXPECT_GT(Count(step2, tip2 + Vector3(0, 60, 0), 40, Whiteish), 600) << "no hand above the saw";
    EXPECT_GT(Count(step2, tip2, 50, [](const std::uint8_t* p) { return p[0] > 200 && p[1] < 130 && p[2] < 120; }), 150)
        << "no red ring at the fingertip";
    Vantor::Scripts::Systems::State::GameStateManager::ResetStatics();
}

}  // namespace
