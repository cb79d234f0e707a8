// The two-tap lesson on the real first location inside the launched game: the location's
// tutorial listens to the shooter on levels 1 and 2 only, the shooter's landings
// and wrong taps move the panels, and the second step marks the lesson once per
// installation.
#include "game/managers/GameDataRecorder.h"
#include "game/session/SessionFixture.h"

#include "framework/save/SaveManager.h"
#include "framework/state/GameStateManager.h"
#include "game/player/PlayerShootController.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialPanel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

#include <gtest/gtest.h>
#include <glm/glm.hpp>

namespace {

using Quillo::Scripts::Game::Player::PlayerShootController;
using Quillo::Scripts::Game::Tutorial::TutorialManager;
using Quillo::Scripts::Game::Tutorial::TutorialPanel;
using Vantor::Scripts::Systems::Save::SaveManager;

class Lesson : public QuilloTest::SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        LaunchGame();
        location1 = ParseFile("assets/Locations/Location 1.json");
        ASSERT_NE(location1, nullptr);
    }
    void Play(int level) {
        PlayLevel(level, location1);
        Frames(1);
        shooter = world().FindObjectOfType<PlayerShootController>();
        ASSERT_NE(shooter, nullptr);
        tutorial = world().FindObjectOfType<TutorialManager>();
        ASSERT_NE(tutorial, nullptr) << "the location carries its tutorial";
        ASSERT_TRUE(tutorial->tutorialPanel1);
        ASSERT_EQ(tutorial->tutorialPanels2.size(), 1u);
    }
    bool Panel1() const { return tutorial->tutorialPanel1->gameObject()->activeSelf(); }
    bool Panel2() const { return tutorial->tutorialPanels2[0]->gameObject()->activeSelf(); }
    // A landing the shooter reports: shootCount is the tap that fired the end.
    void Landed(int shootCount, const std::string& tag) {
        shooter->shootCount = shootCount;
        shooter->Hit(tag);
    }
    int LessonEvents(const std::string& step) const {
        int n = 0;
        for (const auto& r : recorder.analytics)
            if (r.name == "tutorial" && r.parameters.value("step_name", "") == step) ++n;
        return n;
    }

    const Engine::Template* location1 = nullptr;
    PlayerShootController* shooter = nullptr;
    TutorialManager* tutorial = nullptr;
    QuilloTest::GameDataRecorder recorder;
};

TEST_F(Lesson, EnemyThenHazardWalksThePanelsAndAWrongTapStartsAgain) {
    Play(1);
    EXPECT_EQ(tutorial->shooter.get(), shooter) << "the lesson listens to the player's shooter";
    EXPECT_TRUE(Panel1());
    EXPECT_FALSE(Panel2());

    Landed(1, "Enemy");
    EXPECT_FALSE(Panel1());
    EXPECT_TRUE(Panel2()) << "step 2 points at the hazards";
    // The second end on something that is not a hazard: back to step 1.
    Landed(2, "Enemy");
    EXPECT_TRUE(Panel1());
    EXPECT_FALSE(Panel2());
    // A miss (nothing under the end) also starts again.
    Landed(1, "Enemy");
    Landed(2, "");
    EXPECT_TRUE(Panel1());
    EXPECT_FALSE(Panel2());

    Landed(1, "Enemy");
    Landed(2, "Deadly");
    EXPECT_FALSE(Panel1());
    EXPECT_FALSE(Panel2());
    EXPECT_EQ(LessonEvents("propane_tutorial"), 1);
    EXPECT_TRUE(GameDataManager::PropaneTutorialActivated());
    EXPECT_TRUE(SaveManager::Load<bool>("PropaneTutorialActivated", false));
    EXPECT_FALSE(GameDataManager::BoxTutorialActivated());
}

TEST_F(Lesson, EachLessonIsMarkedOncePerInstallation) {
    struct Case { int level; const char* step; };
    for (const Case c : {Case{1, "propane_tutorial"}, Case{2, "box_tutorial"}}) {
        Play(c.level);
        tutorial->Hit(1);
        tutorial->Hit(2);
        tutorial->ResetPanels();
        tutorial->Hit(1);
        tutorial->Hit(2);
        EXPECT_EQ(LessonEvents(c.step), 1) << "level " << c.level << ": the second completion sends nothing";
    }
    EXPECT_TRUE(GameDataManager::BoxTutorialActivated());
    EXPECT_TRUE(SaveManager::Load<bool>("BoxTutorialActivated", false));

    // A new run of the same installation remembers both.
    {
        // The saved level is 2, whose location is not authored yet; its line is expected.
        QuilloTest::LogCapture quiet;
        Relaunch();
    }
    for (int level : {1, 2}) {
        Play(level);
        EXPECT_TRUE(Panel1()) << "the panels still teach on a replay";
        tutorial->Hit(1);
        tutorial->Hit(2);
    }
    EXPECT_EQ(LessonEvents("propane_tutorial"), 1);
    EXPECT_EQ(LessonEvents("box_tutorial"), 1);
}

TEST_F(Lesson, FromLevelThreeTheTutorialStaysIdle) {
    Play(3);
    EXPECT_EQ(tutorial->shooter.get(), nullptr) << "the third location's tutorial listens to no shooter";
    EXPECT_FALSE(Panel1());
    EXPECT_FALSE(Panel2());
    Landed(1, "Enemy");
    EXPECT_FALSE(Panel2()) << "a landing on level 3 moved the lesson's panels";
    Frames(30);
    EXPECT_FALSE(Panel1());
    // Even driven by hand, the third location marks no lesson.
    tutorial->Hit(1);
    tutorial->Hit(2);
    EXPECT_EQ(LessonEvents("propane_tutorial") + LessonEvents("box_tutorial"), 0);
    EXPECT_FALSE(GameDataManager::PropaneTutorialActivated());
    EXPECT_FALSE(GameDataManager::BoxTutorialActivated());
}

TEST_F(Lesson, OtherStepNumbersChangeNothing) {
    Play(1);
    for (int n : {0, 3, -1}) {
        tutorial->Hit(n);
        EXPECT_TRUE(Panel1()) << n;
        EXPECT_FALSE(Panel2()) << n;
    }
    tutorial->Hit(1);
    for (int n : {0, 3}) tutorial->Hit(n);
    EXPECT_TRUE(Panel2());
    EXPECT_EQ(LessonEvents("propane_tutorial"), 0);
}

TEST_F(Lesson, PanelsHoverOverTheirTargetAndFaceTheCamera) {
    Play(1);
    Engine::Transform* panel = tutorial->tutorialPanel1.get();
    auto* hover = panel->GetComponent<TutorialPanel>();
    ASSERT_NE(hover, nullptr);
    ASSERT_TRUE(hover->target) << "Location 1 points panel 1 at its first robot";
    Engine::Transform* robot = hover->target.get();
    EXPECT_EQ(robot->gameObject()->name(), "Enemy 1");
    robot->SetPosition(robot->position() + Engine::Vector3(1, 0, -0.5f));
    Frames(1);
    EXPECT_LT(glm::length(panel->position() - (robot->position() + Engine::Vector3(0, hover->height, 0))), 1e-4f);
    Engine::Transform* camera = Engine::Camera::main()->transform();
    const Engine::Vector3 toCamera = glm::normalize(camera->position() - panel->position());
    EXPECT_GT(glm::dot(panel->forward(), toCamera), 0.9999f);
    // The step-2 panel turns too, so it already faces the camera when it shows.
    tutorial->Hit(1);
    Frames(1);
    Engine::Transform* panel2 = tutorial->tutorialPanels2[0].get();
    EXPECT_GT(glm::dot(panel2->forward(), glm::normalize(camera->position() - panel2->position())), 0.9999f);
}

// What a location writes to carry the lesson: the template, its panels pointed at the
// location's own robot and hazards, and a third panel for a second hazard.
TEST_F(Lesson, ALocationPointsThePanelsAtItsOwnObjectsAndMayAddMore) {
    const Engine::Template* location = Parse(R"({"name": "Lesson Location",
      "components": [{"type": "LocationManager", "locationData": "Locations Data/Port"}],
      "children": [
        {"template": "Prefabs/Tutorial", "name": "Tutorial",
         "components": [{"type": "TutorialManager", "tutorialPanels2": ["Tutorial/Panel 2", "Tutorial/Panel 3"]}],
         "overrides": {"Panel 1": {"components": [{"type": "TutorialPanel", "target": "Platform 1/Enemy 1"}]},
                       "Panel 2": {"components": [{"type": "TutorialPanel", "target": "Platform 1/Saw", "height": 1.2}]}},
         "children": [{"template": "Prefabs/Tutorial Panel 2", "name": "Panel 3", "active": false,
                       "components": [{"type": "TutorialPanel", "target": "Platform 1/Bottle", "height": 1.3}]}]},
        {"name": "Platform 1", "components": [{"type": "PlatformManager"}], "children": [
          {"name": "Point", "components": [{"type": "PathPoint", "pathPointType": "Enemies"}]},
          {"template": "Prefabs/Enemy", "name": "Enemy 1", "position": [0, 0, 3], "rotation": [0, 180, 0]},
          {"name": "Saw", "position": [2, 1, 3]},
          {"name": "Bottle", "position": [-2, 0, 4]}]},
        {"name": "Platform 2", "components": [{"type": "PlatformManager"}], "children": [
          {"name": "Point", "components": [{"type": "PathPoint", "pathPointType": "Move"}]}]}]})");
    ASSERT_NE(location, nullptr);
    QuilloTest::LogCapture logs;
    PlayLevel(1, location);
    Frames(1);
    auto* t = world().FindObjectOfType<TutorialManager>();
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->tutorialPanels2.size(), 2u);
    t->Hit(1);
    Frames(1);
    const Engine::Vector3 saw(2, 2.2f, 3), bottle(-2, 1.3f, 4);
    EXPECT_LT(glm::length(t->tutorialPanels2[0]->position() - saw), 1e-4f);
    EXPECT_LT(glm::length(t->tutorialPanels2[1]->position() - bottle), 1e-4f);
    EXPECT_TRUE(t->tutorialPanels2[1]->gameObject()->activeSelf());
    for (const auto& l : logs.lines()) EXPECT_NE(l.level, Engine::LogLevel::Error) << l.text;
}

// The hint lives in the world but is read as part of the screen: drawn only while the level
// is played, never over the menu or the end screens, and back after a revive.
TEST_F(Lesson, TheHintIsDrawnOnlyWhileTheLevelIsPlayed) {
    using Vantor::Scripts::Systems::State::GameState;
    using Vantor::Scripts::Systems::State::GameStateManager;
    Play(1);
    Engine::Transform* panel = tutorial->tutorialPanel1.get();
    auto drawn = [&] { return panel->Find("Board")->gameObject()->activeInHierarchy(); };
    ASSERT_TRUE(Panel1()) << "step 1 is up";
    EXPECT_FALSE(drawn()) << "not over the menu's level card";
    struct Step { GameState state; bool drawn; };
    for (const Step c : {Step{GameState::Game, true}, Step{GameState::LevelFailed, false}, Step{GameState::Game, true},
                         Step{GameState::LevelComplete, false}, Step{GameState::Menu, false}}) {
        GameStateManager::SetCurrentState(c.state);
        EXPECT_EQ(drawn(), c.drawn) << Vantor::Scripts::Systems::State::ToString(c.state) << ", at once";
        Frames(1);
        EXPECT_EQ(drawn(), c.drawn) << Vantor::Scripts::Systems::State::ToString(c.state);
    }
    // The step-2 panel follows the same rule once its step comes.
    GameStateManager::SetCurrentState(GameState::LevelFailed);
    tutorial->Hit(1);
    Frames(1);
    EXPECT_FALSE(tutorial->tutorialPanels2[0]->Find("Board")->gameObject()->activeInHierarchy());
}

// As the robot walks up to the camera the hand keeps a sensible size and stays under the
// HUD, however close the robot comes (a revive leaves it right in front of the camera).
TEST_F(Lesson, TheHintKeepsItsSizeOnScreenAndStaysUnderTheHudAsTheRobotWalksUp) {
    using Vantor::Scripts::Systems::State::GameState;
    Play(1);
    Vantor::Scripts::Systems::State::GameStateManager::SetCurrentState(GameState::Game);
    Engine::Transform* panel = tutorial->tutorialPanel1.get();
    Engine::Transform* robot = panel->GetComponent<TutorialPanel>()->target.get();
    ASSERT_NE(robot, nullptr);
    const Engine::Camera* cam = Engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    const Engine::Vector3 eye = cam->transform()->position();
    Engine::Vector3 ahead = cam->transform()->forward();
    ahead.y = 0;
    ahead = glm::normalize(ahead);
    for (float distance : {12.f, 8.f, 5.f, 3.f, 2.f, 1.2f}) {
        Engine::Vector3 at = eye + ahead * distance;
        at.y = robot->position().y;
        robot->SetPosition(at);
        Frames(1);
        if (!panel->Find("Board")->gameObject()->activeInHierarchy()) {
            // Only a fingertip right at the camera may go undrawn.
            EXPECT_LT(cam->WorldToViewportPoint(robot->position() + Engine::Vector3(0, 2.1f, 0)).z, TutorialPanel::MinDepth + 0.5f)
                << distance << " units away";
            continue;
        }
        const Engine::Vector3 tip = cam->WorldToViewportPoint(panel->position());
        const Engine::Vector3 top =
            cam->WorldToViewportPoint(panel->position() + cam->transform()->up() * TutorialPanel::PictureHeight * panel->lossyScale().y);
        const float share = top.y - tip.y;
        EXPECT_GE(share, TutorialPanel::MinScreenShare - 0.005f) << distance << " units away";
        EXPECT_LE(share, TutorialPanel::MaxScreenShare + 0.005f) << distance << " units away";
        EXPECT_LE(top.y, 1 - TutorialPanel::HudBand + 0.005f) << distance << " units away: over the HUD";
        EXPECT_GT(tip.z, 0) << distance << " units away";
    }
}

TEST_F(Lesson, TheHintGoesWithItsTarget) {
    Play(1);
    Vantor::Scripts::Systems::State::GameStateManager::SetCurrentState(Vantor::Scripts::Systems::State::GameState::Game);
    Engine::Transform* panel = tutorial->tutorialPanel1.get();
    Engine::Transform* robot = panel->GetComponent<TutorialPanel>()->target.get();
    ASSERT_NE(robot, nullptr);
    Frames(1);
    ASSERT_TRUE(panel->Find("Board")->gameObject()->activeInHierarchy());
    robot->gameObject()->SetActive(false);
    Frames(1);
    EXPECT_FALSE(panel->Find("Board")->gameObject()->activeInHierarchy()) << "switched off";
    robot->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_TRUE(panel->Find("Board")->gameObject()->activeInHierarchy());
    Engine::Destroy(robot->gameObject());
    Frames(2);
    EXPECT_FALSE(panel->Find("Board")->gameObject()->activeInHierarchy()) << "destroyed";
}

}  // namespace
