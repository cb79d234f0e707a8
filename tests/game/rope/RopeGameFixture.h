/*
 * Builds ropes from the game's template and box targets in a physics world, and records what they
 * report so that tests can compare plain lists and counters. SetUp points the resource root at the
 * assets and registers the rope components before MakeRope loads the template. MakeRope hooks the
 * rope's events to the fixture's lists; a derived test then shoots, steps the world and reads
 * them. TearDown resets the shared managers and restores the root, so a test can call TearDown and
 * SetUp in a loop to give each case a fresh world.
 */
#pragma once
// Ropes from the real template in a headless physics world, with what each rope tells its
// listeners (connected, the lesson's landings) recorded.
#include "framework/state/GameStateManager.h"
#include "game/interactables/ActiveObject.h"
#include "game/interactables/TagController.h"
#include "game/rope/EndOfRopeController.h"
#include "game/rope/RopeComponents.h"
#include "game/rope/RopeController.h"
#include "framework/bus/PubSubManager.h"
#include "framework/save/SaveManager.h"
#include "game/data/SaveKeys.h"
#include "game/managers/GameDataManager.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/rope/Rope.h"
#include "platform/rope/RopeLink.h"
#include "platform/services/haptics/Haptics.h"

#include <string>
#include <vector>

namespace QuilloTest {

// An ActiveObject that remembers what it was told.
class RecordingActiveObject : public Quillo::Scripts::Game::Interactables::ActiveObject {
public:
    struct Hit { int damage; Quillo::Scripts::Game::Interactables::TagType tag; };
    void Activate(int damage, Quillo::Scripts::Game::Interactables::TagType tagType) override { hits.push_back({damage, tagType}); }
    void Deactivate() override { ++deactivations; }
    std::vector<Hit> hits;
    int deactivations = 0;
};

// Asks for no frame hooks. It gives tests a living behaviour to call Invoke on when code has to
// run inside a frame.
class Shooter : public Engine::Behaviour {
public:
    unsigned WantedFrameHooks() const override { return 0; }
};

class RopeGameFixture : public PhysicsFixture {
protected:
    using RopeController = Quillo::Scripts::Game::Rope::RopeController;
    using EndOfRopeController = Quillo::Scripts::Game::Rope::EndOfRopeController;
    using TagType = Quillo::Scripts::Game::Interactables::TagType;

    void SetUp() override {
        PhysicsFixture::SetUp();
        // Saved before the root is replaced, so TearDown can hand back whatever was set earlier.
        previousRoot = Engine::Resources::Root();
        Engine::Resources::SetRoot(SourcePath("assets"));
        Quillo::Scripts::Game::Rope::RegisterRopeComponents();
        // The lists are emptied here because table tests run SetUp again on the same fixture
        // object.
        connected.clear();
        shooterHits.clear();
        haptics.clear();
        // The handler captures this, so TearDown has to remove it under the same key, token 0.
        // Tokens 1 and 2 are used for the rope's own events.
        Engine::Haptics::Current().onPlay.Add(Engine::HandlerKey::Token(this, 0), [this](Engine::HapticType t) { haptics.push_back(t); });
        shooter = world->CreateObject("Player")->AddComponent<Shooter>();
    }
    void TearDown() override {
        Engine::Haptics::Current().onPlay.Remove(Engine::HandlerKey::Token(this, 0));
        if (levelSet) {
            // The progression registered bus listeners and read a store of its own.
            Vantor::Scripts::Systems::PubSub::PubSubManager::ResetStatics();
            Vantor::Scripts::Systems::Save::SaveManager::Close();
            levelSet = false;
        }
        Quillo::Scripts::Game::Managers::GameDataManager::ResetStatics();
        Vantor::Scripts::Systems::State::GameStateManager::ResetStatics();
        PhysicsFixture::TearDown();
        Engine::Resources::SetRoot(previousRoot);
    }

    // A rope from the game's template, ready to shoot from at.
    RopeController* MakeRope(const Engine::Vector3& at) {
        auto made = Engine::InstantiateResource("Prefabs/Rope");
        EXPECT_TRUE(made.ok()) << made.error;
        // ASSERT macros need a function returning void, so a failed load is reported by EXPECT and
        // ends here with null.
        if (!made.value) return nullptr;
        made.value->transform()->SetPosition(at);
        auto* rope = made.value->GetComponent<RopeController>();
        rope->Initialize();
        rope->OnConnected.Add(Engine::HandlerKey::Token(this, 1), [this](RopeController* r) { connected.push_back(r); });
        rope->OnLessonLanding.Add(Engine::HandlerKey::Token(this, 2), [this](const std::string& tag) { shooterHits.push_back(tag); });
        return rope;
    }

    // The progression as it is on the given level (level 1 without this).
    void PlayLevel(int level) {
        using Vantor::Scripts::Systems::Save::SaveManager;
        SaveManager::Open(TempDir("rope-level"));
        SaveManager::Save<int>(Quillo::Scripts::Game::Data::SaveKeys::CurrentLevel, level);
        // The location index is zero-based: level 3 is stored with index 2. Both values are
        // written before Initialize so that they are there when the progression starts.
        SaveManager::Save<int>(Quillo::Scripts::Game::Data::SaveKeys::CurrentLocationIndex, level - 1);
        Quillo::Scripts::Game::Managers::GameDataManager::Initialize();
        // Set before the assertion, which returns on failure, so that TearDown still closes the
        // store.
        levelSet = true;
        ASSERT_EQ(Quillo::Scripts::Game::Managers::GameDataManager::CurrentLevel(), level);
    }

    // A box with an ActiveObject (optional), a TagController (optional) and a body (optional).
    struct Thing { Engine::GameObject* go; Engine::RigidBody* body; RecordingActiveObject* active; };
    Thing MakeThing(const std::string& name, const Engine::Vector3& pos, const Engine::Vector3& size, bool dynamic, bool active,
                    TagType tag = TagType::Default, bool tagged = false) {
        // Starts with all pointers null: body stays null for a static box, and active stays null
        // when no ActiveObject was asked for.
        Thing t{};
        if (dynamic) {
            t.body = Box(name, pos, size);
            t.go = t.body->gameObject();
        } else {
            t.go = StaticBox(name, pos, size);
        }
        if (active) t.active = t.go->AddComponent<RecordingActiveObject>();
        // The tag argument has no effect unless tagged is true.
        if (tagged) t.go->AddComponent<Quillo::Scripts::Game::Interactables::TagController>()->_tagType = tag;
        return t;
    }

    // A destroy made inside a frame is deferred, so an object counts as gone either when its
    // reference has emptied or while its destruction is still pending.
    static bool Gone(const Engine::Ref<Engine::GameObject>& go) { return !go || go->isDestroyPending(); }

    Shooter* shooter = nullptr;
    std::vector<RopeController*> connected;
    std::vector<std::string> shooterHits;
    std::vector<Engine::HapticType> haptics;
    std::string previousRoot;
    bool levelSet = false;
};

}  // namespace QuilloTest
