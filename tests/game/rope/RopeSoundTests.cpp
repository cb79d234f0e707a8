/*
 * Checks which sounds a rope shot and its landing produce, and in what order, with the game
 * launched on an audio backend that records instead of playing. SetUp installs that backend,
 * launches the game and swaps in short named clips; the test shoots at a tagged target and
 * compares the recorded names. The fixture owns no backend: it keeps a plain pointer that is valid
 * until TearDown clears the current one.
 */
#include "game/GameProcessFixture.h"
#include "game/data/GameSounds.h"
#include "framework/state/GameStateManager.h"
#include "game/interactables/ActiveObject.h"
#include "game/rope/RopeComponents.h"
#include "game/rope/RopeController.h"
#include "platform/assets/Template.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

#include <memory>
#include <string>
#include <vector>

using namespace Quillo::Scripts::Game;
using Vantor::Scripts::Systems::State::GameState;
using Vantor::Scripts::Systems::State::GameStateManager;

namespace {
Engine::AudioClipPtr Clip(const char* name) {
    // 441 samples at 44100 a second make a clip of 10 ms.
    return std::make_shared<Engine::AudioClip>(std::string("Sounds/") + name, std::vector<std::int16_t>(441, 1000), 1, 44100);
}

// Something a rope lands on that may be part of a dead robot.
class PartOfARobot : public Interactables::ActiveObject {
public:
    bool BelongsToDeadEnemy() const override { return dead; }
    bool dead = false;
};

// The sounds of a shot and its landing, through the game's real audio manager.
class RopeSounds : public QuilloTest::GameProcessFixture {
protected:
    void SetUp() override {
        ProcessFixture::SetUp();
        auto backend = std::make_unique<Engine::NullAudioBackend>();
        // Taken before the move, because ownership passes to AudioBackend on the next line.
        null = backend.get();
        Engine::AudioBackend::SetCurrent(std::move(backend));
        // Launch follows the backend change, so the launched game finds the recording one in
        // place.
        Launch();
        Rope::RegisterRopeComponents();
        Quillo::Scripts::Game::Data::GameSounds::ShootRopeAudio = Clip("shoot");
        Quillo::Scripts::Game::Data::GameSounds::RopeConnectAudio = Clip("connect");
        Quillo::Scripts::Game::Data::GameSounds::RobotCollision = Clip("robot");
        Engine::Physics::SetGravity({0, 0, 0});
    }
    void TearDown() override {
        // Gravity is set through a static call and would carry over into later tests.
        Engine::Physics::SetGravity({0, -9.81f, 0});
        ProcessFixture::TearDown();
        Engine::AudioBackend::SetCurrent(nullptr);
    }
    std::vector<std::string> Played() {
        std::vector<std::string> out;
        for (auto& p : null->plays()) out.push_back(p.clip);
        return out;
    }
    Rope::RopeController* MakeRope() {
        auto made = Engine::InstantiateResource("Prefabs/Rope");
        EXPECT_TRUE(made.ok()) << made.error;
        made.value->transform()->SetPosition({0, 1, 0});
        return made.value->GetComponent<Rope::RopeController>();
    }
    Engine::NullAudioBackend* null = nullptr;
};
}  // namespace

TEST_F(RopeSounds, ShotInPlayLandingAndALiveRobotEachSound) {
    // The lists are compared whole, so a missing, extra or reordered sound fails. In the menu the
    // shot is silent but the landing is heard; the robot sound needs the Enemy tag and a target
    // that is not dead.
    struct Case { const char* name; GameState state; const char* tag; bool enemyDead; std::vector<std::string> played; };
    for (const Case& c : {Case{"crate in play", GameState::Game, "Untagged", false, {"shoot", "connect"}},
                          Case{"crate in the menu", GameState::Menu, "Untagged", false, {"connect"}},
                          Case{"live robot", GameState::Game, "Enemy", false, {"shoot", "connect", "robot"}},
                          Case{"dead robot", GameState::Game, "Enemy", true, {"shoot", "connect"}}}) {
        SCOPED_TRACE(c.name);
        null->ClearRecord();
        GameStateManager::SetCurrentState(c.state);
        auto* target = world().CreateObject("Target");
        target->SetTag(c.tag);
        // Level with the rope's start at height 1, so a shot along x meets the collider.
        target->transform()->SetPosition({4, 1, 0});
        target->AddComponent<Engine::BoxCollider>();
        target->AddComponent<PartOfARobot>()->dead = c.enemyDead;
        auto* rope = MakeRope();
        rope->Shoot({1, 0, 0});
        Frames(20);
        EXPECT_EQ(rope->HitCount(), 1);
        EXPECT_EQ(Played(), c.played);
        // Rope and target are removed and a frame is run, so the next case's shot cannot meet this
        // target, which stood in the same place.
        rope->DestroyRope();
        world().Destroy(target);
        Frames(1);
    }
}
