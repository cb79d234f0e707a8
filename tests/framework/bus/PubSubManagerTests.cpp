/*
 * Checks how the publish/subscribe manager delivers events to free functions, member functions and
 * waiting routines. Listeners are keyed by event type and append a word to a shared log, so
 * comparing the log proves both who ran and in which order. The manager's state is static, which
 * is why the fixtures reset it around tests. Waiting for an event needs a running world with a
 * scheduler, so that case has its own fixture.
 */
#include "framework/bus/PubSubManager.h"
#include "framework/core/VantorCore.h"
#include "support/WorldFixture.h"

#include <string>
#include <vector>

using Vantor::Scripts::Systems::PubSub::PubSubManager;

namespace {
struct LevelSetEvent { int Level = 0; };
struct UnlockAllSkinsEvent {};
struct Nobody {};

std::vector<std::string> g_log;
void OnLevel(const LevelSetEvent& e) { g_log.push_back("param " + std::to_string(e.Level)); }
void OnLevelPlain() { g_log.push_back("plain"); }
void UnlockAllSkins() { g_log.push_back("unlock"); }

struct Shop {
    void UpdateShop() { g_log.push_back("shop"); }
    // Changes the listener list while that list is being delivered: it removes itself and adds
    // OnLevel for the same event type.
    void SelfRemoving(const LevelSetEvent&) {
        g_log.push_back("self");
        PubSubManager::UnregisterListener<LevelSetEvent>(this, &Shop::SelfRemoving);
        PubSubManager::RegisterListener<LevelSetEvent>(&OnLevel);
    }
};

class Bus : public ::testing::Test {
protected:
    // Both the manager and the log outlive a test object, so listeners or entries left by an
    // earlier test would spoil the exact comparisons below.
    void SetUp() override { PubSubManager::ResetStatics(); g_log.clear(); }
    void TearDown() override { PubSubManager::ResetStatics(); }
};
}  // namespace

TEST_F(Bus, PublishingToNobodyDoesNothing) {
    PubSubManager::Publish(Nobody{});
    // A publish without listeners must not create an entry as a side effect, whichever value the
    // flag has.
    EXPECT_FALSE(PubSubManager::HasEntry<Nobody>(true));
    EXPECT_FALSE(PubSubManager::HasEntry<Nobody>(false));
}

TEST_F(Bus, ParameterisedListenersRunBeforeParameterlessOnes) {
    // The parameterless handler is registered first on purpose: the expected log has it last, so
    // the kind of handler outranks registration order.
    PubSubManager::RegisterListener<LevelSetEvent>(&OnLevelPlain);
    PubSubManager::RegisterListener<LevelSetEvent>(&OnLevel);
    PubSubManager::Publish(LevelSetEvent{7});
    EXPECT_EQ(g_log, (std::vector<std::string>{"param 7", "plain"}));
}

TEST_F(Bus, SameHandlerTwiceRunsTwiceAndTheEntryGoesWhenEmpty) {
    PubSubManager::RegisterListener<LevelSetEvent>(&OnLevel);
    PubSubManager::RegisterListener<LevelSetEvent>(&OnLevel);
    PubSubManager::Publish(LevelSetEvent{1});
    EXPECT_EQ(g_log.size(), 2u);
    // Removes one of the two registrations, not both. The log therefore grows from 2 to 3 on the
    // next publish, and the entry vanishes only with the second removal.
    PubSubManager::UnregisterListener<LevelSetEvent>(&OnLevel);
    PubSubManager::Publish(LevelSetEvent{2});
    EXPECT_EQ(g_log.size(), 3u);
    PubSubManager::UnregisterListener<LevelSetEvent>(&OnLevel);
    EXPECT_FALSE(PubSubManager::HasEntry<LevelSetEvent>(true));
    PubSubManager::UnregisterListener<LevelSetEvent>(&OnLevel);  // absent: ignored
}

TEST_F(Bus, ListenersInRegistrationOrderAcrossObjects) {
    Shop shop;
    PubSubManager::RegisterListener<UnlockAllSkinsEvent>(&UnlockAllSkins);
    PubSubManager::RegisterListener<UnlockAllSkinsEvent>(&shop, &Shop::UpdateShop);
    PubSubManager::Publish(UnlockAllSkinsEvent{});
    EXPECT_EQ(g_log, (std::vector<std::string>{"unlock", "shop"}));
}

TEST_F(Bus, ChangesDuringAPublishAffectTheNextOne) {
    Shop shop;
    PubSubManager::RegisterListener<LevelSetEvent>(&shop, &Shop::SelfRemoving);
    PubSubManager::Publish(LevelSetEvent{3});
    // OnLevel was added during this publish and is not called by it, so "param 3" is missing. The
    // second publish reaches OnLevel but no longer SelfRemoving, which adds just "param 4".
    EXPECT_EQ(g_log, (std::vector<std::string>{"self"}));
    PubSubManager::Publish(LevelSetEvent{4});
    EXPECT_EQ(g_log, (std::vector<std::string>{"self", "param 4"}));
}

TEST_F(Bus, KeyIsTheExactRecordType) {
    // Inheritance plays no part in the lookup: an event of a derived type does not reach listeners
    // of its base.
    struct Derived : LevelSetEvent {};
    PubSubManager::RegisterListener<LevelSetEvent>(&OnLevel);
    PubSubManager::Publish(Derived{});
    EXPECT_TRUE(g_log.empty());
}

class BusWaiting : public QuilloTest::WorldFixture {
protected:
    void TearDown() override {
        // Both resets run before the base class tears down, while the world that holds the
        // behaviours is still there.
        Vantor::Scripts::Systems::Core::VantorCore::ResetForRelaunch();
        PubSubManager::ResetStatics();
        WorldFixture::TearDown();
    }
};

TEST_F(BusWaiting, WaitingRoutineEndsAfterPublishEvent) {
    // The holder object is created before Initialize, which puts the manager's behaviour into the
    // world.
    Vantor::Scripts::Systems::Core::VantorCore::CreateManagersBehavioursHolder();
    PubSubManager::Initialize();
    ASSERT_NE(PubSubManager::Behaviour(), nullptr);
    EXPECT_EQ(PubSubManager::Behaviour()->gameObject()->name(), "Pub Sub Manager Behaviour");
    // Without a handler the call starts a routine and returns its handle. Three frames show that
    // it does not finish by itself; after the publish, one frame is enough to end it.
    auto h = PubSubManager::RegisterListener<UnlockAllSkinsEvent>();
    Frames(3);
    EXPECT_TRUE(world->scheduler().IsRunning(h));
    PubSubManager::PublishEvent<UnlockAllSkinsEvent>();
    Frames(1);
    EXPECT_FALSE(world->scheduler().IsRunning(h));
}
