/*
 * Checks the engine's basic parts against small worked cases: event handler lists, seeded random
 * numbers, calendar dates and the clock, frame phases, component casts and transform matrices. The
 * plain tests need no world, while the fixture tests build on WorldFixture and use the world it
 * supplies, some of them stepping it with Frame or Advance. Random, Clock and Time are reached
 * through static calls, so a test seeds or sets what it depends on first. The event handlers
 * report through one shared list, which a test has to clear before it raises anything it wants to
 * compare.
 */
#include "platform/core/Clock.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "support/WorldFixture.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <utility>
#include <limits>
#include <string>
#include <vector>

using namespace Engine;

namespace {
// Entry order is call order, and each entry joins the handler's name to the argument: "a1" is
// listener a called with 1. Entries stay until cleared, also from one test to the next.
std::vector<std::string> g_calls;
void Free(int v) { g_calls.push_back("free" + std::to_string(v)); }
// Two listeners share the same method, so only the object's address tells their registrations
// apart; the name makes that visible in the log.
struct Listener {
    std::string name;
    void On(int v) { g_calls.push_back(name + std::to_string(v)); }
};
}  // namespace

// Handlers run in the order they were added, and the same pair may be added twice. With a, Free,
// b, a registered, removing a once must leave a, Free, b. Taking the first match instead would
// give free1, b1, a1.
TEST(Events, IdentityOrderDuplicatesAndLastMatchRemoval) {
    g_calls.clear();
    Event<int> e;
    Listener a{"a"}, b{"b"};
    e.Add(&a, &Listener::On);
    e.Add(&Free);
    e.Add(&b, &Listener::On);
    e.Add(&a, &Listener::On);
    e.Remove(&a, &Listener::On);  // the last registration of a goes
    e.Invoke(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a1", "free1", "b1"}));
    // The earlier registration of a is still there, so once b and Free are gone the second raise
    // must reach it exactly once.
    e.Remove(&b, &Listener::On);
    e.Remove(&Free);
    e.Remove(&Free);  // absent: nothing
    g_calls.clear();
    e.Invoke(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a2"}));
}

// A handler may add and remove handlers, itself included, while the event is being raised. The
// raise under way keeps to the handlers it started with, so added is still 0 after the first one;
// the second runs the new handler and no longer the removed one.
TEST(Events, ChangesDuringARaiseAffectTheNextRaiseOnly) {
    Event<> e;
    int added = 0, first = 0;
    std::function<void()> adder;
    // Two lambdas cannot be compared for equality, so a token made from an address and a number
    // stands as the identity that Remove matches later.
    e.Add(HandlerKey::Token(&first, 0), [&] {
        ++first;
        e.Add(HandlerKey::Token(&added, 0), [&] { ++added; });
        e.Remove(HandlerKey::Token(&first, 0));
    });
    e.Invoke();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(added, 0);
    e.Invoke();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(added, 1);
}

// An Action can be raised before anyone has set it, because its initial handler does nothing. Set
// replaces that handler instead of adding to it, which is why the count is 1 both before and
// after.
TEST(Events, ActionStartsWithOneHandlerThatDoesNothing) {
    Action<int> a;
    EXPECT_EQ(a.Count(), 1u);
    a.Invoke(3);
    g_calls.clear();
    a.Set(&Free);
    a.Invoke(4);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"free4"}));
    EXPECT_EQ(a.Count(), 1u);
}

TEST(RandomGen, SeedAndStateReplayTheSameSequence) {
    Random::InitState(42);
    // Saved before the first draw, so restoring it rewinds all twenty numbers. Seeding with 42
    // again must lead back to the same start.
    auto saved = Random::GetState();
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 10));
    Random::SetState(saved);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 10), first[static_cast<std::size_t>(i)]);
    Random::InitState(42);
    EXPECT_EQ(Random::Range(0, 10), first[0]);
}

// The int overload yields 3, 4 or 5 for Range(3, 6), while the float overload may return its upper
// bound, hence ASSERT_LT for one and ASSERT_LE for the other.
TEST(RandomGen, IntRangeExcludesTopFloatRangeIncludesIt) {
    Random::InitState(7);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 5000; ++i) {
        int v = Random::Range(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6);
        sawLow |= v == 3;
        sawHigh |= v == 5;
        float f = Random::Range(1.f, 2.f);
        ASSERT_GE(f, 1.f);
        ASSERT_LE(f, 2.f);
    }
    // With three possible values, 5000 draws make it practically impossible to miss either end
    // unless the range itself is wrong.
    EXPECT_TRUE(sawLow && sawHigh);
    // Equal bounds leave nothing to choose from; the call returns the lower bound.
    EXPECT_EQ(Random::Range(4, 4), 4);
}

// Ticks start at 0 on the first day of year one. From there to 1970 are 719162 days of 86400
// seconds, and at 10,000,000 ticks a second that makes the constant below.
TEST(ClockTime, CivilDatesRoundTripAndTicksCountFromYearOne) {
    EXPECT_EQ(DateTime::FromCivil(1, 1, 1).ticks, 0);
    EXPECT_EQ(DateTime::FromCivil(1, 1, 2).ticks, DateTime::TicksPerDay);
    // 1970-01-01 is 621355968000000000 ticks, as the platform's clock counts.
    EXPECT_EQ(DateTime::FromCivil(1970, 1, 1).ticks, 621355968000000000LL);
    // A leap day and both ends of the calendar are where conversions between days and dates go
    // wrong first.
    const char* samples[] = {"2026-12-22T10:00:00", "2024-02-29T23:59:59", "0001-01-01T00:00:00", "9999-12-31T23:59:59"};
    for (const char* s : samples) {
        auto dt = DateTime::ParseIso(s);
        ASSERT_TRUE(dt) << s;
        EXPECT_EQ(dt->ToIso(), s);
    }
    // A day the month does not have is refused, not carried over into March. A date without a
    // time, by contrast, is accepted and means midnight.
    EXPECT_FALSE(DateTime::ParseIso("2026-02-30T00:00:00"));
    EXPECT_FALSE(DateTime::ParseIso("yesterday"));
    EXPECT_EQ(DateTime::ParseIso("2026-12-22")->ToIso(), "2026-12-22T00:00:00");
    EXPECT_EQ(DateTime::FromCivil(2026, 12, 23).DayOfWeek(), 3);  // a Wednesday
}

// Dates from a damaged store or a clock moved by a century must never wrap: arithmetic
// saturates at the ends of the range and differences are exact for any two values.
TEST(ClockTime, DateArithmeticSaturatesAndDifferencesNeverOverflow) {
    constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();
    const DateTime now = *DateTime::ParseIso("2026-12-22T10:00:00");
    EXPECT_EQ(DateTime::MaxValue().ToIso(), "9999-12-31T23:59:59");
    struct Case { DateTime from; double seconds; DateTime expected; };
    // Each row is a start, the seconds to add and the expected result. Huge and infinite amounts
    // stop at the nearer end of the range, and NaN leaves the date as it was. The row starting at
    // kMax64 shows that an out-of-range start is first brought back to MaxValue and the second
    // taken off there.
    const Case adds[] = {
        {now, 1e300, DateTime::MaxValue()},
        {now, -1e300, DateTime::MinValue()},
        {now, std::numeric_limits<double>::infinity(), DateTime::MaxValue()},
        {now, std::numeric_limits<double>::quiet_NaN(), now},
        {DateTime::MaxValue(), 1, DateTime::MaxValue()},
        {DateTime::MinValue(), -1, DateTime::MinValue()},
        {DateTime{kMax64}, -1, DateTime{DateTime::MaxValue().ticks - DateTime::TicksPerSecond}},
        {now, 3600, *DateTime::ParseIso("2026-12-22T11:00:00")},
    };
    for (const Case& c : adds) EXPECT_EQ(c.from.AddSeconds(c.seconds).ticks, c.expected.ticks) << c.from.ticks << " + " << c.seconds;
    EXPECT_EQ(DateTime::FromTotalSeconds(1e300).ticks, DateTime::MaxValue().ticks);

    EXPECT_TRUE(now.IsValid());
    // Tests the first tick outside the range on either side, -1 and MaxValue + 1, as well as the
    // two extremes of the integer.
    for (std::int64_t bad : {kMin64, std::int64_t{-1}, DateTime::MaxValue().ticks + 1, kMax64}) EXPECT_FALSE(DateTime{bad}.IsValid()) << bad;
    // The gap is about 1.84e19 ticks, twice what a signed 64-bit integer holds, so subtracting the
    // ticks directly would overflow. At 10,000,000 ticks a second it comes to about -1.84e12
    // seconds.
    EXPECT_LT(SecondsBetween(DateTime{kMin64}, DateTime{kMax64}), -1.8e12);
    EXPECT_GT(SecondsBetween(now, DateTime{kMin64}), 9e11);
    EXPECT_DOUBLE_EQ(SecondsBetween(now.AddSeconds(1.5), now), 1.5);
    // A level reported a century on takes the most an int holds, never a wrapped number.
    const DateTime century = *DateTime::ParseIso("2126-12-22T10:00:00");
    // The century has 36524 days, or 3,155,673,600 seconds, which is above the int limit of
    // 2,147,483,647; the reverse order must stop at the lower limit in the same way.
    EXPECT_EQ(WholeSecondsBetween(century, now), std::numeric_limits<int>::max());
    EXPECT_EQ(WholeSecondsBetween(now, century), std::numeric_limits<int>::min());
    // The fraction is cut off, not rounded: 90.9 gives 90.
    EXPECT_EQ(WholeSecondsBetween(now.AddSeconds(90.9), now), 90);
    // Sixty and a half seconds after 23:59 on the last day lies beyond MaxValue, so the parse has
    // to fail instead of returning a date outside the range.
    EXPECT_FALSE(DateTime::ParseIso("9999-12-31T23:59:60.5"));
}

// The clock setting is global and outlives the world, so it goes back to system time here;
// otherwise a date set by one test would carry over into the next.
class ClockFixture : public QuilloTest::WorldFixture {
protected:
    void TearDown() override { Clock::UseSystemTime(); WorldFixture::TearDown(); }
};

TEST_F(ClockFixture, SetClockRunsOnWithFrameTimeAndCanBeAdvanced) {
    Clock::Set(*DateTime::ParseIso("2026-12-22T10:00:00"));
    // The fixture's Advance runs frames, and the set clock moves along with them. Clock::Advance
    // further down shifts the clock itself without running a frame.
    Advance(2.0);
    EXPECT_NEAR(SecondsBetween(Clock::Now(), *DateTime::ParseIso("2026-12-22T10:00:00")), 2.0, 0.02);
    // 10:00:02 on the 22nd plus 25 hours is 11:00:02 on the 23rd.
    Clock::Advance(25 * 3600);
    EXPECT_EQ(Clock::Now().ToCivil().day, 23);
    // However far it is moved, set or not, the clock stays on the calendar.
    for (const bool set : {true, false}) {
        if (!set) Clock::UseSystemTime();
        Clock::Advance(1e300);
        EXPECT_EQ(Clock::Now().ToIso(), "9999-12-31T23:59:59");
        // Time keeps running while the clock stands at its upper end; the extra half second must
        // not carry it past.
        Advance(0.5);
        EXPECT_EQ(Clock::Now().ToIso(), "9999-12-31T23:59:59");
        Clock::Advance(-std::numeric_limits<double>::infinity());
        // Only the date is compared, because the clock may run on a little from the lower end
        // before it is read.
        EXPECT_EQ(Clock::Now().ToIso().substr(0, 10), "0001-01-01");
    }
    Clock::Set(DateTime{std::numeric_limits<std::int64_t>::min()});
    EXPECT_TRUE(Clock::Now().IsValid());
}

class FrameOrder : public QuilloTest::WorldFixture {};

TEST_F(FrameOrder, FixedStepsFollowScaledTimeAndPhasesRunInOrder) {
    struct Recorder : Behaviour {
        // Has no default and is used unchecked in each phase, so it must be set before the first
        // frame runs.
        std::vector<std::string>* out;
        void FixedUpdate() override { out->push_back("fixed"); }
        void Update() override { out->push_back("update"); }
        void LateUpdate() override { out->push_back("late"); }
    };
    std::vector<std::string> calls;
    world->CreateObject("R")->AddComponent<Recorder>()->out = &calls;
    world->Frame(0.05);  // Start happens here; 0.05 s holds two fixed steps of 0.02
    EXPECT_EQ(calls, (std::vector<std::string>{"fixed", "fixed", "update", "late"}));
    calls.clear();
    // The 60 frames below make one real second but half a scaled one. That is why time() gains 0.5
    // and unscaledTime() gains 1, on top of the 0.05 from the first frame at full scale.
    Time::SetTimeScale(0.5f);
    int fixedCount = 0;
    for (int i = 0; i < 60; ++i) world->Frame(1.0 / 60.0);
    for (auto& c : calls) fixedCount += c == "fixed";
    EXPECT_NEAR(fixedCount, 25, 1);  // 0.5 scaled seconds / 0.02
    EXPECT_NEAR(Time::time(), 0.05 + 0.5, 1e-4);
    EXPECT_NEAR(Time::unscaledTime(), 1.05, 1e-4);
}

namespace {
struct LateSystem : WorldSystem {
    int updates = 0;
    int Order() const override { return -100; }  // sorts before the one that creates it
    void Update() override { ++updates; }
};
// GetSystem creates the system on the first call and returns the existing one later, so running
// this each frame still leaves a single LateSystem. The pointer w has to be set before the first
// frame.
struct SpawningSystem : WorldSystem {
    World* w = nullptr;
    void Update() override { w->GetSystem<LateSystem>(); }
};
}  // namespace

// LateSystem belongs in front of the system that creates it, so adding it touches the order of a
// list that is being walked. It must miss the current phase, giving 0 updates after the first
// frame and 1 after the second.
TEST_F(FrameOrder, ASystemCreatedDuringAPhaseJoinsFromTheNextOne) {
    world->GetSystem<SpawningSystem>().w = world.get();
    world->Frame(1.0 / 60.0);  // creates LateSystem while the systems are being walked
    ASSERT_NE(world->FindSystem<LateSystem>(), nullptr);
    EXPECT_EQ(world->FindSystem<LateSystem>()->updates, 0);
    world->Frame(1.0 / 60.0);
    EXPECT_EQ(world->FindSystem<LateSystem>()->updates, 1);
}

namespace {
// Shapes a memoised cast must get right: a deeper class, an interface beside the
// component base (the component sits at a non-zero offset), and a class that is neither.
struct Shape : Component {};
struct Square final : Shape {};
struct IClickable {
    virtual ~IClickable() = default;
    int clicks = 0;
};
// With IClickable as the first base, the Component part lies further into the object. Going from
// one to the other therefore changes the address, and a cast that reuses the same address would be
// wrong.
struct Button final : IClickable, Behaviour {};
struct Label final : Component {};
// Each N is a separate type and so needs its own answer from the cast.
template <int N> struct Many final : Component {};

// The fold adds Many<0>, Many<1> and so on in order, one component per number in the sequence.
template <int... N> void AddMany(GameObject* go, std::integer_sequence<int, N...>) { (go->AddComponent<Many<N>>(), ...); }
class CoreObjects : public QuilloTest::WorldFixture {};
}  // namespace

TEST_F(CoreObjects, ComponentCastAgreesWithDynamicCastForEveryShapeOfClass) {
    GameObject* go = GameObject::Create("Go");
    std::vector<Component*> parts{go->AddComponent<Square>(), go->AddComponent<Button>(), go->AddComponent<Label>()};
    // More component types than the memo has slots: the overflow takes the real cast.
    AddMany(go, std::make_integer_sequence<int, 40>{});
    // The object's own list also holds its Transform and repeats the three parts above, so those
    // are cast more than once per round.
    for (const auto& c : go->components()) parts.push_back(c.get());
    for (int round = 0; round < 2; ++round)  // the first round fills the memo, the second reads it
        for (Component* c : parts) {
            EXPECT_EQ(ComponentCast<Shape>(c), dynamic_cast<Shape*>(c)) << c->TypeName();
            EXPECT_EQ(ComponentCast<Square>(c), dynamic_cast<Square*>(c));
            EXPECT_EQ(ComponentCast<IClickable>(c), dynamic_cast<IClickable*>(c));
            EXPECT_EQ(ComponentCast<Behaviour>(c), dynamic_cast<Behaviour*>(c));
            EXPECT_EQ(ComponentCast<Many<39>>(c), dynamic_cast<Many<39>*>(c));
            EXPECT_EQ(ComponentCast<Label>(static_cast<const Component*>(c)), dynamic_cast<const Label*>(c));
        }
    auto* button = go->GetComponent<IClickable>();
    ASSERT_NE(button, nullptr);
    EXPECT_NE(static_cast<void*>(button), static_cast<void*>(static_cast<Component*>(go->GetComponent<Button>())));  // the offset is real
    // Writing through the interface and reading through the class shows that both pointers lead to
    // the same object; a wrongly shifted pointer would write somewhere else.
    button->clicks = 3;
    EXPECT_EQ(go->GetComponent<Button>()->clicks, 3);
    EXPECT_EQ(ComponentCast<Shape>(static_cast<Component*>(nullptr)), nullptr);
}

// The world matrix is built for affine transforms only; it must hold the very floats the
// general translate * rotate * scale products give (the physics and the pinned end
// states read them), for chains with turns, mirrors and uneven scales.
TEST_F(CoreObjects, WorldMatricesAreTheGeneralProductsFloatForFloat) {
    Random::InitState(7);
    // The float parameters matter: any(-5, 5) converts its whole numbers and reaches the float
    // overload, whereas Random::Range(-5, 5) would return whole numbers only.
    auto any = [](float lo, float hi) { return Random::Range(lo, hi); };
    struct Link {
        Vector3 position, euler, scale;
    };
    // Hand-picked chains come first: one identity link, quarter turns with uneven scale, then
    // mirrors, negative zeros and a small uniform scale.
    std::vector<std::vector<Link>> chains{
        {{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}}},
        {{{1, 2, 3}, {0, 90, 0}, {1, 1, 1}}, {{0, 0.5f, 0}, {-90, 0, 0}, {2, 0.5f, 1}}},
        {{{0, 0, 0}, {10, 20, 30}, {-1, 1, 1}}, {{-0.f, 0, -0.f}, {0, 0, 0}, {1, -2, 3}}, {{4, 5, 6}, {180, 0, 45}, {0.1f, 0.1f, 0.1f}}},
    };
    for (int c = 0; c < 20; ++c) {
        std::vector<Link> chain;
        // Braced lists are evaluated from left to right, so a given seed builds the same chains
        // each time. The z scale may be negative, which mixes mirrored links in.
        for (int k = 0; k < 5; ++k)
            chain.push_back({{any(-5, 5), any(-5, 5), any(-5, 5)}, {any(-180, 180), any(-180, 180), any(-180, 180)},
                             {any(0.2f, 3), any(0.2f, 3), any(-3, 3)}});
        chains.push_back(chain);
    }
    for (std::size_t c = 0; c < chains.size(); ++c) {
        Transform* parent = nullptr;
        Matrix4x4 expected(1.f);
        for (const Link& l : chains[c]) {
            Transform* t = GameObject::Create("Link", parent)->transform();
            t->SetLocalPosition(l.position);
            t->SetLocalRotation(EulerDegrees(l.euler));
            t->SetLocalScale(l.scale);
            // Scale applies first, then rotation, then translation. The rotation is read back from
            // the transform so that both sides start from the same quaternion.
            const Matrix4x4 local = glm::translate(Matrix4x4(1.f), l.position) * glm::mat4_cast(t->localRotation()) *
                                    glm::scale(Matrix4x4(1.f), l.scale);
            expected = parent ? expected * local : local;
            parent = t;
        }
        // Compared without a tolerance on purpose: a result that is only close would already
        // change what depends on these floats. After the loop, parent is the deepest link.
        EXPECT_EQ(parent->localToWorldMatrix(), expected) << "chain " << c;
        // GLM stores matrices by column, and the fourth column holds the translation.
        EXPECT_EQ(parent->position(), Vector3(expected[3])) << "chain " << c;
    }
}

// The inverse world matrix is kept between calls: a move of the object or of any
// ancestor must drop it, or children placed in world space land in the old frame.
TEST_F(CoreObjects, PlacingInWorldSpaceFollowsEveryMoveOfTheAncestors) {
    Transform* root = GameObject::Create("Root")->transform();
    Transform* mid = GameObject::Create("Mid", root)->transform();
    Transform* leaf = GameObject::Create("Leaf", mid)->transform();
    mid->SetLocalPosition({1, 0, 0});
    mid->SetLocalScale({2, 2, 2});
    // Places the leaf in world space and reads the pose back. A quaternion and its negative are
    // the same rotation, so the absolute value of the dot product is what has to be near 1.
    auto place = [&](const Vector3& p, const Quaternion& q) {
        leaf->SetPositionAndRotation(p, q);
        EXPECT_LT(glm::length(leaf->position() - p), 1e-4f);
        EXPECT_GT(std::abs(glm::dot(leaf->rotation(), q)), 1 - 1e-5f);
    };
    const Quaternion turn = EulerDegrees({0, 30, 0});
    // The parent is offset by 1 in x and doubled in size, so world (3, 4, 5) becomes local (1, 2,
    // 2.5). This first call also gives the transforms an inverse to keep, which the moves below
    // must make invalid.
    place({3, 4, 5}, turn);
    root->SetLocalRotation(EulerDegrees({0, 90, 0}));  // an ancestor turns
    place({3, 4, 5}, turn);
    mid->SetLocalPosition({-2, 1, 0});  // the parent moves
    place({-1, 0, 2}, Quaternion(1, 0, 0, 0));
    // The leaf now hangs from root, without the offset and scale of mid. Its local values must
    // change to keep the world pose, and later placements must use the inverse of root.
    leaf->SetParent(root, true);  // a new parent, the world pose kept
    EXPECT_LT(glm::length(leaf->position() - Vector3(-1, 0, 2)), 1e-4f);
    place({7, 7, 7}, turn);
    EXPECT_LT(glm::length(mid->InverseTransformPoint(mid->position())), 1e-4f);
}
