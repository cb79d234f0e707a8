/*
 * Launches the game process on the fixture's data folder, then publishes UseEnemySkinsEvent and
 * compares the textures of a level robot with ones loaded by path. The fixture starts the process
 * and runs two frames before a test looks the robot up. The test then tries three indices: one
 * just past the skin table, one whose textures do not load, and one whose textures do.
 */
#include "game/GameProcessFixture.h"
#include "framework/bus/PubSubManager.h"
#include "app/GameSceneRegistration.h"
#include "game/GameScene.h"
#include "game/builders/RobotSkin.h"
#include "game/builders/TextureAssets.h"
#include "game/enemy/EnemyController.h"
#include "game/events/BusEvents.h"
#include "game/managers/GameDataManager.h"
#include "game/managers/ManagerRegistry.h"
#include "game/session/GameManager.h"
#include "platform/core/GameObject.h"

#include <gtest/gtest.h>

namespace {

using namespace Vantor::Scripts::Systems;
using Quillo::Scripts::Game::Builders::RobotSkin;
using Quillo::Scripts::Game::Enemy::EnemyController;
namespace Builders = Quillo::Scripts::Game::Builders;
namespace Managers = Quillo::Scripts::Game::Managers;

class EnemySkins : public QuilloTest::GameProcessFixture {
protected:
    void SetUp() override {
        ProcessFixture::SetUp();
        Core::AppProcess::Options o;
        o.dataDir = dataDir;
        o.assetsDir = QuilloTest::SourcePath("assets");
        o.registry = Managers::ManagerRegistry::Declarations();
        o.registerScenes = [](Engine::World& w) { Quillo::Scripts::App::RegisterGameScene(w); };
        o.firstScene = 0;
        Core::AppProcess::Launch(std::move(o));
        Frames(2);
    }
    // Looks the robot up by its full scene path, so it depends on the object names in the loaded
    // level. A missing object gives null, which the test asserts on.
    EnemyController* FirstEnemy() {
        Engine::GameObject* go = world().Find("Game/Game Manager/Location 1/Platform 1/Enemy 1");
        return go ? go->GetComponent<EnemyController>() : nullptr;
    }
    static const Engine::Image* Texture(const std::string& path) { return Builders::Textures::Load(path).value; }
};

TEST_F(EnemySkins, LevelEnemiesWearTheLocationSkinAndTheDebugSkinOnRequest) {
    EnemyController* enemy = FirstEnemy();
    ASSERT_NE(enemy, nullptr);
    auto* skin = enemy->GetComponent<RobotSkin>();
    ASSERT_NE(skin, nullptr);
    const auto* location = Quillo::Scripts::Game::Session::GameManager::LocationData;
    ASSERT_NE(location, nullptr);
    ASSERT_EQ(Managers::GameDataManager::CurrentSpecialEnemySkinIndex(), -1);
    EXPECT_EQ(skin->material()->mainTexture, Texture(location->enemyTexture));
    EXPECT_EQ(enemy->CurrentDeadTexture(), Texture(location->enemyDeadTexture));
    ASSERT_EQ(enemy->RigidBodies().size(), 11u) << "a real robot, not a bare controller";

    const auto& skins = Managers::GameDataManager::SpecialEnemySkins;
    ASSERT_FALSE(skins.empty());
    Quillo::Scripts::Game::Events::UseEnemySkinsEvent outside;
    // The last valid index is size() - 1, so size() is the first one outside: with 3 skins, index
    // 3.
    outside.Index = static_cast<int>(skins.size());
    PubSub::PubSubManager::Publish(outside);
    EXPECT_EQ(skin->material()->mainTexture, Texture(location->enemyTexture)) << "an index outside the table is ignored";

    // A skin whose pictures are missing keeps the robot as it is and names the file.
    Quillo::Scripts::Game::Data::SpecialEnemySkinData missing{"Textures/No Such Skin", "Textures/No Such Dead Skin", ""};
    Quillo::Scripts::Game::Data::SpecialEnemySkinData city{"Textures/Robot City", "Textures/Robot Dead City", ""};
    auto& table = Managers::GameDataManager::SpecialEnemySkins;
    // The index the first added entry will get: with 3 skins in the table, missing lands at 3 and
    // city at 4.
    const std::size_t first = table.size();
    table.push_back(&missing);
    table.push_back(&city);
    {
        QuilloTest::LogCapture logs;
        Quillo::Scripts::Game::Events::UseEnemySkinsEvent e;
        e.Index = static_cast<int>(first);
        PubSub::PubSubManager::Publish(e);
        EXPECT_EQ(skin->material()->mainTexture, Texture(location->enemyTexture));
        bool named = false;
        // "No Such Dead Skin" does not contain the text searched for, so a line about the dead
        // texture alone would not count.
        for (const auto& l : logs.lines()) named = named || l.text.find("No Such Skin") != std::string::npos;
        EXPECT_TRUE(named);
    }
    Quillo::Scripts::Game::Events::UseEnemySkinsEvent e;
    e.Index = static_cast<int>(first + 1);
    PubSub::PubSubManager::Publish(e);
    EXPECT_EQ(skin->material()->mainTexture, Texture("Textures/Robot City"));
    EXPECT_EQ(enemy->CurrentDeadTexture(), Texture("Textures/Robot Dead City"));
    // Drops the two pointers to this test's locals before they dangle. No ASSERT follows the
    // push_backs, so a failed check cannot return early and skip this line.
    table.resize(first);
}

}  // namespace
