/*
 * Checks when components receive their callbacks and when destroyed objects really disappear.
 * Probe writes its callbacks to a shared list as they happen, and the tests build small
 * hierarchies, change them and compare that list with the expected order. The fixture empties the
 * list before each test, and many tests empty it again after the setup so that only the step of
 * interest is left. Destroyed objects are followed through Ref, which reads as null once its
 * target is gone, because a raw pointer may no longer be used then.
 */
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "support/WorldFixture.h"

#include <functional>
#include <string>
#include <vector>

using namespace Engine;

namespace {
// Kept outside the components because OnDestroy entries must still be readable after the probe
// that wrote them has been freed.
std::vector<std::string> g_calls;

class Probe : public Behaviour {
public:
    // Read at the moment of each callback. On an active object Awake and OnEnable run inside
    // AddComponent, so they are logged as "P" even if the test sets another id straight
    // afterwards.
    std::string id = "P";
    const char* TypeName() const override { return "Probe"; }
    void Awake() override { g_calls.push_back(id + ".Awake"); }
    void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
    void Start() override { g_calls.push_back(id + ".Start"); }
    // Counted, not logged, so that running several frames does not bury the one-time callbacks.
    void Update() override { ++updates; }
    void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
    int updates = 0;
};

class Lifecycle : public QuilloTest::WorldFixture {
protected:
    void SetUp() override { WorldFixture::SetUp(); g_calls.clear(); }
};
}  // namespace

// Awake and OnEnable have already run when AddComponent returns. Start waits for the next frame
// but comes before Update in that same frame, so one frame gives both Start and an update count of
// 1.
TEST_F(Lifecycle, AwakeAndEnableAtOnceStartBeforeFirstUpdate) {
    auto* go = world->CreateObject("A");
    auto* p = go->AddComponent<Probe>();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"P.Awake", "P.OnEnable"}));
    Frames(1);
    EXPECT_EQ(g_calls.back(), "P.Start");
    EXPECT_EQ(p->updates, 1);
}

// The third argument creates the object inactive, which holds back even Awake. SetActive(true)
// then delivers Awake and OnEnable at once, without waiting for a frame.
TEST_F(Lifecycle, InactiveObjectDoesNotAwakeUntilActivated) {
    auto* go = world->CreateObject("A", nullptr, false);
    auto* p = go->AddComponent<Probe>();
    Frames(2);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(p->updates, 0);
    go->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"P.Awake", "P.OnEnable"}));
}

// An object is live only if it and all its ancestors are switched on. Switching the parent changes
// the child's activeInHierarchy but not its activeSelf, and callbacks run from parent to child.
// The third object is off by its own flag, so neither switch reaches it.
TEST_F(Lifecycle, SetActiveRunsDownTheHierarchyAndInactiveChildStaysQuiet) {
    auto* parent = world->CreateObject("Parent");
    auto* child = world->CreateObject("Child", parent->transform());
    auto* off = world->CreateObject("Off", parent->transform(), false);
    parent->AddComponent<Probe>()->id = "parent";
    child->AddComponent<Probe>()->id = "child";
    off->AddComponent<Probe>()->id = "off";
    g_calls.clear();
    parent->SetActive(false);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"parent.OnDisable", "child.OnDisable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    g_calls.clear();
    parent->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"parent.OnEnable", "child.OnEnable"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToEndOfFrameAndRefsReadNull) {
    // Destroys its victim from inside Update and reads the name right after, which works because
    // the object is freed only at the end of the frame. Clearing the pointer makes this happen
    // once and keeps it from being used after that.
    struct Killer : Behaviour {
        GameObject* victim = nullptr;
        bool sawAliveAfterDestroy = false;
        void Update() override {
            if (!victim) return;
            world()->Destroy(victim);
            sawAliveAfterDestroy = victim->name() == "Victim";
            victim = nullptr;
        }
    };
    auto* victim = world->CreateObject("Victim");
    auto* child = world->CreateObject("Child", victim->transform());
    Ref<Probe> probe = child->AddComponent<Probe>();
    Ref<GameObject> ref = victim;
    auto* killer = world->CreateObject("Killer")->AddComponent<Killer>();
    killer->victim = victim;
    // From here on victim and child point to freed objects, so the checks use the two Refs and a
    // lookup by name. The probe sat on a child, which shows that destruction takes the whole
    // hierarchy.
    Frames(1);
    EXPECT_TRUE(killer->sawAliveAfterDestroy);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(probe);
    EXPECT_EQ(world->Find("Victim"), nullptr);
    EXPECT_EQ(g_calls.back(), "P.OnDestroy");
}

// A destroyed component leaves its object's list at the end of the frame (or at once
// outside one), whatever else goes in the same frame, and nothing else on the object goes.
TEST_F(Lifecycle, DestroyedComponentsLeaveTheirObjectWhateverElseGoesThatFrame) {
    enum class Also { Nothing, AnotherObject, ItsOwnObject };
    struct Case {
        const char* name;
        bool inFrame;
        Also also;
    };
    const Case cases[] = {{"outside a frame", false, Also::Nothing},
                          {"in a frame", true, Also::Nothing},
                          {"with another object", true, Also::AnotherObject},
                          {"then its own object", true, Also::ItsOwnObject}};
    // Runs the given action in the middle of a frame, once, and then drops it.
    struct Remover : Behaviour {
        std::function<void()> act;
        void Update() override {
            if (act) act();
            act = nullptr;
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new world, so objects and pending destructions from the case before
        // cannot affect it.
        world = std::make_unique<World>();
        auto* holder = world->CreateObject("Holder");
        auto* kept = holder->AddComponent<Probe>();
        kept->id = "kept";
        // A second component of the same type as the kept one, so removal has to go by object and
        // not by type.
        Component* doomed = holder->AddComponent<Probe>();
        auto* other = world->CreateObject("Other");
        other->AddComponent<Probe>()->id = "other";
        Ref<GameObject> holderRef = holder, otherRef = other;
        // The component is destroyed before its owner. In the last case the end of the frame
        // therefore meets both a doomed component and the doomed object that holds it. The lambda
        // captures locals by reference, so it has to run within this pass of the loop.
        auto act = [&] {
            world->Destroy(doomed);
            if (c.also == Also::AnotherObject) world->Destroy(other);
            if (c.also == Also::ItsOwnObject) world->Destroy(holder);
        };
        if (c.inFrame) {
            world->CreateObject("Remover")->AddComponent<Remover>()->act = act;
            Frames(1);
        } else {
            act();
        }
        EXPECT_EQ(static_cast<bool>(otherRef), c.also != Also::AnotherObject);
        // The holder itself is gone in this case, so the checks on its component list further down
        // must be skipped.
        if (c.also == Also::ItsOwnObject) {
            EXPECT_FALSE(holderRef);
            Frames(1);  // under the sanitizers: nothing reads the freed object
            continue;
        }
        ASSERT_TRUE(holderRef);
        ASSERT_EQ(holder->components().size(), 2u) << "the Transform and the kept probe";
        EXPECT_EQ(holder->GetComponent<Probe>(), kept);
    }
}

// Depth first means A1 comes directly after its parent A; going level by level would give Root, A,
// B, A1. The flag decides whether inactive objects are included.
TEST_F(Lifecycle, HierarchyQueriesAreDepthFirstAndHonourInactive) {
    auto* root = world->CreateObject("Root");
    auto* a = world->CreateObject("A", root->transform());
    auto* a1 = world->CreateObject("A1", a->transform(), false);
    auto* b = world->CreateObject("B", root->transform());
    for (auto* g : {root, a, a1, b}) g->AddComponent<Probe>()->id = g->name();
    auto ids = [](const std::vector<Probe*>& v) {
        std::vector<std::string> out;
        for (auto* p : v) out.push_back(p->id);
        return out;
    };
    EXPECT_EQ(ids(root->GetComponentsInChildren<Probe>(true)), (std::vector<std::string>{"Root", "A", "A1", "B"}));
    EXPECT_EQ(ids(root->GetComponentsInChildren<Probe>(false)), (std::vector<std::string>{"Root", "A", "B"}));
    // The search starts at the object itself, so the inactive A1 finds its own probe before that
    // of A.
    EXPECT_EQ(a1->GetComponentInParent<Probe>()->id, "A1");
    EXPECT_EQ(world->Find("Root/A/A1"), a1);
    EXPECT_EQ(a1->Path(), "Root/A/A1");
}

TEST_F(Lifecycle, SceneReloadKeepsOnlyObjectsMarkedToSurvive) {
    int builds = 0;
    world->RegisterScene(0, [&](World& w) { ++builds; w.CreateObject("Scene Object"); });
    world->LoadSceneImmediate(0);
    auto* keeper = world->CreateObject("Keeper");
    world->DontDestroyOnLoad(keeper);
    // The rebuilt scene contains an object of the same name, so a lookup by name cannot tell old
    // from new. This Ref can, since it becomes null when the first one goes.
    Ref<GameObject> first = world->Find("Scene Object");
    world->LoadScene(0);  // outside a frame: immediate
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(first);
    EXPECT_NE(world->Find("Scene Object"), nullptr);
    // The same pointer as before the reload: the object was kept, not built again.
    EXPECT_EQ(world->Find("Keeper"), keeper);
}

TEST_F(Lifecycle, ExceptionInUpdateIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Behaviour {
        const char* TypeName() const override { return "Thrower"; }
        void Update() override { throw std::runtime_error("boom"); }
    };
    QuilloTest::LogCapture logs;
    // The failing object is created before the probe, and the probe must still get its update in
    // both frames. The log line is put together from the phase, TypeName, the object's name and
    // the exception text.
    world->CreateObject("T")->AddComponent<Thrower>();
    auto* p = world->CreateObject("P")->AddComponent<Probe>();
    Frames(2);
    EXPECT_EQ(p->updates, 2);
    EXPECT_TRUE(logs.Contains("Update of Thrower on 'T' failed: boom"));
}

TEST_F(Lifecycle, ReparentingUnderInactiveParentDisables) {
    auto* off = world->CreateObject("Off", nullptr, false);
    auto* go = world->CreateObject("Go");
    go->AddComponent<Probe>();
    g_calls.clear();
    // Moving below an inactive parent takes effect at once and without a frame. The component is
    // disabled, not destroyed, and the object can still be found by its new path.
    go->transform()->SetParent(off->transform());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"P.OnDisable"}));
    EXPECT_EQ(world->Find("Off/Go"), go);
}

// A screen that hides its parts as it goes: the parts are switched off while their object
// is already marked for destruction. Nothing of them may stay in the frame's lists.
namespace {
class HidesChildOnDisable : public Behaviour {
public:
    GameObject* part = nullptr;
    const char* TypeName() const override { return "HidesChildOnDisable"; }
    // Runs while the screen is being destroyed, so SetActive reaches a child that is going as
    // well. The check covers the time before part has been assigned.
    void OnDisable() override { if (part) part->SetActive(false); }
};
}  // namespace

TEST_F(Lifecycle, PartsSwitchedOffWhileTheirSceneUnloadsLeaveNoStaleListEntries) {
    // The part is built in the same frame as the load, so it is waiting for its Start
    // (started == false) or, in the second case, already in the update list.
    for (const bool startedBeforeUnload : {false, true}) {
        SCOPED_TRACE(startedBeforeUnload ? "started part" : "part waiting for Start");
        world = std::make_unique<World>();
        g_calls.clear();
        world->RegisterScene(0, [](World& w) {
            auto* screen = w.CreateObject("Screen");
            auto* part = w.CreateObject("Blocker", screen->transform());
            part->AddComponent<Probe>()->id = "part";
            screen->AddComponent<HidesChildOnDisable>()->part = part;
        });
        world->LoadSceneImmediate(0);
        if (startedBeforeUnload) Frames(1);
        // Drops what the first build logged, so the list starts with the unloading.
        g_calls.clear();
        world->LoadSceneImmediate(0);  // a console's level change between two frames
        // The part hears OnDisable before OnDestroy, as everything destroyed while live.
        const std::vector<std::string> expected{"part.OnDisable", "part.OnDestroy"};
        // Loading again also builds a new part, whose Awake and OnEnable follow in the list, so
        // only the first two entries are compared. The min keeps the range valid if fewer were
        // logged, and the test then fails normally.
        EXPECT_EQ(std::vector<std::string>(g_calls.begin(), g_calls.begin() + std::min<std::size_t>(2, g_calls.size())), expected);
        Frames(2);  // under the sanitizers: no read of the freed part
        auto* fresh = world->Find("Screen/Blocker");
        ASSERT_NE(fresh, nullptr);
        // Two frames must give exactly two updates: a part missing from the update list would show
        // fewer, one listed twice would show more.
        EXPECT_EQ(fresh->GetComponent<Probe>()->updates, 2);
    }
}
