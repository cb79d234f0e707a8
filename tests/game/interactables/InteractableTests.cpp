/*
 * Checks how roping objects counts towards the daily tasks. The fixture plays the rope end by
 * calling Interact on an object's InteractableObject marker, and the tests read the outcome from
 * DailyTasksManager. Its counts are static and shared by the tests, so the fixture resets them
 * before and after each one.
 */
#include "game/enemy/EnemyFixture.h"

#include "game/GameComponents.h"
#include "game/interactables/InteractableObject.h"
#include "game/tasks/DailyTasksManager.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"

#include <gtest/gtest.h>

namespace QuilloTest {
namespace {

using Quillo::Scripts::Game::Interactables::InteractableObject;
using Quillo::Scripts::Game::Tasks::DailyTasksManager;
using Quillo::Scripts::Game::Tasks::DailyTaskType;

class Interactions : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        DailyTasksManager::ResetStatics();
    }
    void TearDown() override {
        DailyTasksManager::ResetStatics();
        EnemyFixture::TearDown();
    }
    // What a rope end does when it activates the object.
    static void Rope(Engine::GameObject* activated) {
        // An object without the marker is passed over, which the plain object in the tag test
        // relies on.
        if (auto* marker = activated->GetComponent<InteractableObject>()) marker->Interact();
    }
    Engine::GameObject* Prop(const std::string& name, TagType tag) {
        auto* go = world->CreateObject(name);
        go->AddComponent<InteractableObject>()->Initialize(tag);
        return go;
    }
    static int Count(DailyTaskType t) { return DailyTasksManager::InteractsCount(t); }
};

TEST_F(Interactions, ARobotCountsOnceHoweverManyOfItsPartsAreRoped) {
    EnemyController* a = Spawn("Prefabs/Enemy");
    EnemyController* b = Spawn("Prefabs/Enemy", {2, 0, 0});
    Frames(1);
    for (auto* body : a->RigidBodies())
        ASSERT_NE(body->gameObject()->GetComponent<InteractableObject>(), nullptr) << "every part carries the marker";
    // Three ropings of robot a, with part 3 roped twice, must add up to 1, so repeats are
    // recognised per robot and not per part. One part of robot b then makes it 2.
    Rope(Part(a, 0)->gameObject());
    Rope(Part(a, 3)->gameObject());
    Rope(Part(a, 3)->gameObject());
    EXPECT_EQ(Count(DailyTaskType::InteractWithEnemy), 1);
    Rope(Part(b, 5)->gameObject());
    EXPECT_EQ(Count(DailyTaskType::InteractWithEnemy), 2);
    EXPECT_EQ(Count(DailyTaskType::InteractWithBarrel), 0);
}

TEST_F(Interactions, BarrelsAndBoxesCountByTheirTagAndOtherTagsCountNothing) {
    // The expected count is the one after roping the same prop twice, so a 1 also shows that the
    // repeat was not added.
    struct Case { TagType tag; DailyTaskType kind; int expected; };
    const Case cases[] = {
        {TagType::Barrel, DailyTaskType::InteractWithBarrel, 1},
        {TagType::Box, DailyTaskType::InteractWithBox, 1},
        {TagType::Saw, DailyTaskType::InteractWithBox, 0},
        {TagType::Balloon, DailyTaskType::InteractWithBarrel, 0},
        {TagType::Default, DailyTaskType::InteractWithEnemy, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.tag));
        // Without this reset the barrel of the first case would still be counted when the Balloon
        // case reads the barrel count and expects 0.
        DailyTasksManager::ResetInteracts();
        Engine::GameObject* prop = Prop("Prop", c.tag);
        Rope(prop);
        Rope(prop);
        EXPECT_EQ(Count(c.kind), c.expected);
        // An enemy marker on something that is no body part reports nothing.
        Rope(Prop("Stray", TagType::Enemy));
        EXPECT_EQ(Count(DailyTaskType::InteractWithEnemy), 0);
        // An object with no marker at all is fine too.
        Rope(world->CreateObject("Plain"));
    }
}

// The shipped props carry their marker, so roping the real crate or barrel counts.
TEST_F(Interactions, TheCrateAndBarrelPrefabsCountForTheirTasks) {
    const std::pair<const char*, DailyTaskType> cases[] = {{"Prefabs/Crate Box", DailyTaskType::InteractWithBox},
                                                           {"Prefabs/Barrel", DailyTaskType::InteractWithBarrel}};
    // Component types have to be registered before the prefabs that use them are instantiated.
    Quillo::Scripts::Game::RegisterGameComponents();
    for (const auto& [path, kind] : cases) {
        SCOPED_TRACE(path);
        auto made = Engine::InstantiateResource(path);
        ASSERT_TRUE(made.ok()) << made.error;
        Rope(made.value);
        // The two prefabs feed different counts, so each reads 1 without a reset between the
        // rounds.
        EXPECT_EQ(Count(kind), 1);
    }
}

TEST_F(Interactions, ObjectsOfAFailedAttemptStillCountUntilALevelIsCompleted) {
    Engine::GameObject* first = Prop("Barrel", TagType::Barrel);
    Rope(first);
    world->DestroyImmediate(first);  // the scene reloads for the next attempt
    // One barrel before the loop and three inside it make 4. Each is destroyed before the next is
    // created, so a new one may land at a freed address; telling barrels apart by address alone
    // could take it for a repeat and leave the count short.
    for (int i = 0; i < 3; ++i) {
        Engine::GameObject* again = Prop("Barrel", TagType::Barrel);
        Rope(again);
        world->DestroyImmediate(again);
    }
    EXPECT_EQ(Count(DailyTaskType::InteractWithBarrel), 4) << "a new barrel is never mistaken for a gone one";
    DailyTasksManager::ResetInteracts();
    EXPECT_EQ(Count(DailyTaskType::InteractWithBarrel), 0);
}

}  // namespace
}  // namespace QuilloTest
