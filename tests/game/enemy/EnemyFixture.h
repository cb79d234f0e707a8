/*
 * Prepares the static game state that enemy tests depend on and undoes it afterwards. SetUp points
 * resources at the source assets, registers the components and adds handlers that append to
 * deaths, states and hpPanel, which tests read after running frames. PlayLevel is optional and
 * opens a save store that TearDown closes again. Because much of this state is static, whatever
 * SetUp or PlayLevel changes has to be reverted in TearDown, or it would leak into the next test.
 */
#pragma once
// Robots from the game's enemy templates in a headless physics world, in the Game state,
// with the session's death report recorded.
#include "framework/bus/PubSubManager.h"
#include "game/data/SaveKeys.h"
#include "framework/save/SaveManager.h"
#include "framework/state/GameStateManager.h"
#include "game/managers/GameDataManager.h"
#include "game/builders/ContentBuilders.h"
#include "game/builders/RobotSkin.h"
#include "game/enemy/EnemyComponents.h"
#include "game/enemy/EnemyController.h"
#include "game/interactables/BodyController.h"
#include "game/interactables/TagController.h"
#include "game/session/GameManager.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/physics/PhysicsFixture.h"

#include <vector>

namespace QuilloTest {

class EnemyFixture : public PhysicsFixture {
protected:
    using EnemyController = Quillo::Scripts::Game::Enemy::EnemyController;
    using TagType = Quillo::Scripts::Game::Interactables::TagType;
    using GameState = Vantor::Scripts::Systems::State::GameState;
    using GameStateManager = Vantor::Scripts::Systems::State::GameStateManager;
    using GameManager = Quillo::Scripts::Game::Session::GameManager;

    void SetUp() override {
        PhysicsFixture::SetUp();
        // Saved before SetRoot overwrites it, so TearDown can put it back.
        previousRoot = Engine::Resources::Root();
        Engine::Resources::SetRoot(SourcePath("assets"));
        Quillo::Scripts::Game::Builders::RegisterContentBuilders();
        Quillo::Scripts::Game::Enemy::RegisterEnemyComponents();
        GameManager::ResetStatics();
        // Set before the state handler is added, so this switch is not recorded in states.
        GameStateManager::SetCurrentState(GameState::Game);
        // The key pairs this fixture with a number. TearDown must pass the same pair to Remove.
        GameManager::EnemyDieAction.Add(Engine::HandlerKey::Token(this, 1), [this](bool boss) { deaths.push_back(boss); });
        GameStateManager::OnGameStateChange.Add(Engine::HandlerKey::Token(this, 2), [this](GameState s) { states.push_back(s); });
        EnemyController::OnBossHealthChanged.Add(Engine::HandlerKey::Token(this, 3), [this](float f) { hpPanel.push_back(f); });
    }
    void TearDown() override {
        // The handlers capture this, so they must come off before the fixture is destroyed.
        // Removing them before the world goes also keeps its teardown out of the recorded lists.
        GameManager::EnemyDieAction.Remove(Engine::HandlerKey::Token(this, 1));
        GameStateManager::OnGameStateChange.Remove(Engine::HandlerKey::Token(this, 2));
        EnemyController::OnBossHealthChanged.Remove(Engine::HandlerKey::Token(this, 3));
        PhysicsFixture::TearDown();
        // Without PlayLevel there is no store to close.
        if (levelSet) {
            // The progression registered bus listeners and read a store of its own.
            Vantor::Scripts::Systems::PubSub::PubSubManager::ResetStatics();
            Quillo::Scripts::Game::Managers::GameDataManager::ResetStatics();
            Vantor::Scripts::Systems::Save::SaveManager::Close();
        }
        GameStateManager::ResetStatics();
        GameManager::ResetStatics();
        Engine::Resources::SetRoot(previousRoot);
    }

    // Returns null, with a test failure recorded, when the prefab cannot be built or has no
    // EnemyController. EXPECT is used because ASSERT works only in functions that return void.
    EnemyController* Spawn(const std::string& prefab, const Engine::Vector3& at = Engine::Vector3(0)) {
        auto made = Engine::InstantiateResource(prefab);
        EXPECT_TRUE(made.ok()) << made.error;
        if (!made.value) return nullptr;
        made.value->transform()->SetPosition(at);
        auto* enemy = made.value->GetComponent<EnemyController>();
        EXPECT_NE(enemy, nullptr);
        return enemy;
    }

    Engine::GameObject* Character(const Engine::Vector3& at, float yawDegrees) {
        auto* go = world->CreateObject("Character");
        go->transform()->SetPosition(at);
        // Yaw comes in degrees and is converted to radians here; 0 faces +z and 180 faces -z.
        go->transform()->SetRotation(Engine::Quaternion(glm::radians(Engine::Vector3(0, yawDegrees, 0))));
        return go;
    }

    // The index follows RigidBodies, and at() throws when it is out of range. A frozen robot has
    // one body left, so only 0 works then.
    static Quillo::Scripts::Game::Interactables::BodyController* Part(EnemyController* e, int i = 0) {
        return e->RigidBodies().at(static_cast<std::size_t>(i))->gameObject()->GetComponent<Quillo::Scripts::Game::Interactables::BodyController>();
    }
    static bool AllKinematic(EnemyController* e, bool kinematic) {
        for (auto* b : e->RigidBodies())
            if (b->isKinematic() != kinematic) return false;
        // An empty list gives false for either value, so a robot without bodies cannot pass by
        // accident.
        return !e->RigidBodies().empty();
    }

    // The progression as it is on the given level, one of the first ninety (level 1 without this).
    void PlayLevel(int level) {
        using Vantor::Scripts::Systems::Save::SaveManager;
        SaveManager::Open(TempDir("enemy-level"));
        // Both values are saved before Initialize, which takes the progression from the store.
        // Locations count from 0, so level 3 is saved with index 2.
        SaveManager::Save<int>(Quillo::Scripts::Game::Data::SaveKeys::CurrentLevel, level);
        // The first ninety levels play the locations in order.
        SaveManager::Save<int>(Quillo::Scripts::Game::Data::SaveKeys::CurrentLocationIndex, level - 1);
        Quillo::Scripts::Game::Managers::GameDataManager::Initialize();
        // Set before the assertion, so TearDown cleans up even if the level turns out wrong.
        levelSet = true;
        ASSERT_EQ(Quillo::Scripts::Game::Managers::GameDataManager::CurrentLevel(), level);
    }

    // One entry per reported death, true for a boss.
    std::vector<bool> deaths;
    bool levelSet = false;
    std::vector<GameState> states;
    // Boss health as a fraction: a first hit that leaves 4 of 5 points adds 0.8.
    std::vector<float> hpPanel;
    std::string previousRoot;
};

}  // namespace QuilloTest
