/*
 * Plays fights on a small stage and shoots ropes by tapping at world positions, then reads the
 * result from the shooter and from the holder of connected ropes. A first tap leaves a half-shot
 * rope with the shooter, and a second tap completes it, after which it is found in the holder's
 * list. The tests cover what blocks a tap, how many ropes may stay, what removes a half-shot one,
 * the tag rules of the early levels, and the hand the rope leaves from. The stage has to be built
 * before the game state is set, because the walk to the fight starts with that state.
 */
#include "PlayerFixture.h"
#include "framework/bus/PubSubManager.h"
#include "game/managers/GameDataManager.h"
#include "game/preview/HandLooks.h"
#include "game/rope/RopeController.h"
#include "platform/assets/Template.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace QuilloTest {
namespace {

using Quillo::Scripts::Game::Rope::RopeController;

// A fight at (0, 0, 6) with a loose box and a static post in front of the character.
class PlayerShoot : public PlayerFixture {
protected:
    // The default level 3 lies past the two lesson levels, so taps need no tags. The floor is 1
    // high and centred at -0.5, which puts its top at 0; the box (1 high, centre 0.5) and the post
    // (2 high, centre 1) therefore both stand on it. Only the box gets a rigid body, so only it
    // can be pulled.
    void StartFight(int level = 3) {
        Start({{{{"Move", {0, 0, 0}}, {"Enemies", {0, 0, 6}}}, 1}, {{{"Move", {0, 0, 10}}}, 0}}, level);
        Engine::GameObject* floor = world().CreateObject("Floor");
        floor->transform()->SetPosition({0, -0.5f, 11});
        floor->AddComponent<Engine::BoxCollider>()->SetSize({12, 1, 6});
        box = world().CreateObject("Box");
        box->transform()->SetPosition({-1.5f, 0.5f, 11});
        box->AddComponent<Engine::BoxCollider>()->SetSize({1, 1, 1});
        box->AddComponent<Engine::RigidBody>()->SetMass(1);
        post = world().CreateObject("Post");
        post->transform()->SetPosition({1.5f, 1.f, 11});
        post->AddComponent<Engine::BoxCollider>()->SetSize({0.4f, 2, 0.4f});
    }
    // Walks the 6 units to the fight. A failed assertion here returns from this helper only, so
    // the calling test still runs on.
    void Fight() {
        GameStateManager::SetCurrentState(GameState::Game);
        StepSeconds(1.5f);
        ASSERT_TRUE(shooter->CanShoot());
    }
    // Both ends, then time for the second to land.
    void ShootBoxToPost() {
        // The position is read at the moment of each tap, because earlier ropes may have moved the
        // box. The pause lets the first end land before the second is fired.
        TapAt(box->transform()->position());
        StepSeconds(0.3f);
        TapAt(post->transform()->position());
        StepSeconds(0.5f);
    }
    // Gives 0 or 1, as the shooter holds a single unfinished rope. Destruction is deferred, so a
    // rope already marked for it still exists for a while and has to be counted as gone.
    int HalfShotRopes() const { return shooter->currentRope && !shooter->currentRope->gameObject()->isDestroyPending() ? 1 : 0; }

    Engine::GameObject* box = nullptr;
    Engine::GameObject* post = nullptr;
};

TEST_F(PlayerShoot, TwoTapsInTheGameConnectARopeBetweenTheTwoThings) {
    StartFight();
    Fight();
    TapAt(box->transform()->position());
    EXPECT_EQ(HalfShotRopes(), 1) << "the first tap fires the first end";
    StepSeconds(0.3f);
    TapAt(post->transform()->position());
    EXPECT_EQ(HalfShotRopes(), 0) << "the second tap fires the second end";
    StepSeconds(0.5f);
    ASSERT_EQ(ropes->ropes.size(), 1u);
    // Once both ends are fired the shooter no longer counts the rope as its own, and it is looked
    // up in the holder's list instead.
    RopeController* rope = ropes->ropes.front().get();
    ASSERT_NE(rope, nullptr);
    EXPECT_EQ(rope->ShooCount(), 2);
    EXPECT_EQ(rope->transform()->parent(), ropes->transform()) << "ropes live under the ropes holder";
}

// Taps that must not shoot: outside the game, or on the interface.
TEST_F(PlayerShoot, TapsOutsideTheGameOrOnAButtonShootNothing) {
    StartFight();
    // In the menu, even with shooting allowed.
    GameStateManager::SetCurrentState(GameState::Menu);
    // Shooting is allowed by hand so that the menu state is the one thing left to stop the tap.
    shooter->SetCanShoot(true);
    TapAt(box->transform()->position());
    EXPECT_EQ(HalfShotRopes(), 0);
    Fight();

    // Anchors from 0 to 1 with no size delta stretch the button over the whole canvas, so the tap
    // at the box is bound to land on it wherever the box appears on screen.
    auto blocker = Engine::Template::Parse(R"({"name": "Blocker", "components": [{"type": "Canvas", "sortingOrder": 50}],
      "children": [{"name": "Button", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Image", "color": "#ffffff"}, {"type": "Button"}]}]})",
                                           "Blocker.json");
    ASSERT_TRUE(blocker.ok()) << blocker.error;
    Engine::GameObject* ui = Engine::Instantiate(*blocker.value);
    Step();
    TapAt(box->transform()->position());
    EXPECT_EQ(HalfShotRopes(), 0) << "a tap on a button is not a shot";
    // Destruction is deferred, so a step has to pass before the same tap can reach the box again.
    world().Destroy(ui);
    Step();
    TapAt(box->transform()->position());
    EXPECT_EQ(HalfShotRopes(), 1) << "with the button gone the same tap shoots";
}

TEST_F(PlayerShoot, TheSixthConnectedRopeRemovesTheOldest) {
    StartFight();
    Fight();
    ShootBoxToPost();
    ASSERT_EQ(ropes->ropes.size(), 1u);
    // Held as a Ref and not as a raw pointer, since the rope may be gone by the time it is
    // checked; an empty Ref then counts as removed.
    const Engine::Ref<RopeController> oldest = ropes->ropes.front();
    for (int i = 0; i < 4; ++i) ShootBoxToPost();
    ASSERT_EQ(ropes->ropes.size(), 5u);
    EXPECT_TRUE(oldest && !oldest->gameObject()->isDestroyPending()) << "five ropes may stay";
    // The second oldest is watched as well, to prove that the limit takes one rope and not more: 5
    // connected plus 1 new leaves 5.
    const Engine::Ref<RopeController> second = ropes->ropes[1];
    ShootBoxToPost();
    EXPECT_EQ(ropes->ropes.size(), 5u);
    EXPECT_TRUE(!oldest || oldest->gameObject()->isDestroyPending());
    EXPECT_TRUE(second && !second->gameObject()->isDestroyPending());
}

TEST_F(PlayerShoot, AHalfShotRopeGoesWhenTheCharacterWalksOnOrTheGameResumes) {
    StartFight();
    Fight();
    TapAt(box->transform()->position());
    ASSERT_EQ(HalfShotRopes(), 1);
    // A revive's return to the game removes it.
    GameStateManager::SetCurrentState(GameState::LevelFailed);
    // No step runs between the state change and the check, so the rope must be marked for
    // destruction during the change itself.
    GameStateManager::SetCurrentState(GameState::Game);
    EXPECT_EQ(HalfShotRopes(), 0);

    TapAt(box->transform()->position());
    ASSERT_EQ(HalfShotRopes(), 1);
    const Engine::Ref<RopeController> half = shooter->currentRope;
    // This is the fight's only enemy, so its death sends the character walking again.
    world().Destroy(EnemyOn(0, 0));
    Step(2);
    EXPECT_FALSE(shooter->CanShoot());
    EXPECT_TRUE(!half || half->gameObject()->isDestroyPending()) << "walking on removes the half-shot rope";
}

}  // namespace
}  // namespace QuilloTest

namespace QuilloTest {
namespace {

// The first two levels' lesson: only an "Enemy" then a "Deadly" tap shoots.
class PlayerLesson : public PlayerShoot {
protected:
    // Level 1 turns the lesson on. Both listeners are added before the fight so that no call is
    // missed, and they write to one list, which keeps the order between hits and resets.
    void StartLesson() {
        StartFight(1);
        // Where the lesson's panels listen.
        shooter->OnLessonStep.Add(Engine::HandlerKey::Token(this, 0), [this](int n) { calls.push_back("Hit " + std::to_string(n)); });
        // The number in the key sets this handler apart from the one above, as both share the same
        // owner.
        shooter->OnLessonReset.Add(Engine::HandlerKey::Token(this, 1), [this] { calls.push_back("Reset"); });
        Fight();
    }
    std::vector<std::string> calls;
};

TEST_F(PlayerLesson, OnlyTheTaughtTapsShootAndTheLessonHearsTheLandings) {
    StartLesson();
    TapAt(post->transform()->position());
    EXPECT_EQ(HalfShotRopes(), 0) << "an untagged first target does nothing";
    box->SetTag("Enemy");
    post->SetTag("Deadly");
    TapAt(post->transform()->position());
    EXPECT_EQ(HalfShotRopes(), 0) << "a Deadly first target does nothing";
    TapAt(box->transform()->position());
    EXPECT_EQ(HalfShotRopes(), 1);
    // The count rises when an end is fired, and the landing is what reports "Hit 1" or "Hit 2".
    EXPECT_EQ(shooter->shootCount, 1);
    StepSeconds(0.3f);
    TapAt(post->transform()->position());
    StepSeconds(0.5f);
    EXPECT_EQ(shooter->shootCount, 2);
    EXPECT_EQ(ropes->ropes.size(), 1u);
    EXPECT_EQ(calls, (std::vector<std::string>{"Hit 1", "Hit 2"}));
    // The lesson is over for this level: further taps do not shoot.
    TapAt(box->transform()->position());
    EXPECT_EQ(HalfShotRopes(), 0);
}

// Feeds landings straight into Hit. Count 1 accepts "Enemy" and count 2 accepts "Deadly"; another
// tag sets the count to 0 and calls the reset. For example, count 2 with "Untagged" gives 0 and
// "Reset", while count 0 is left alone and calls nothing.
TEST_F(PlayerLesson, HitResetsOnAMissOrAWrongLanding) {
    StartLesson();
    struct Case { int shootCount; std::string tag; int countAfter; std::vector<std::string> calls; };
    const Case cases[] = {
        {1, "", 0, {"Reset"}},
        {1, "Enemy", 1, {"Hit 1"}},
        {2, "Deadly", 2, {"Hit 2"}},
        {1, "Deadly", 0, {"Reset"}},
        {2, "Untagged", 0, {"Reset"}},
        {0, "Enemy", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.shootCount) + " '" + c.tag + "'");
        calls.clear();
        shooter->shootCount = c.shootCount;
        // Set anew for each case, because Hit has to clear it in every row, including the one with
        // count 0.
        shooter->waitHit = true;
        shooter->Hit(c.tag);
        EXPECT_FALSE(shooter->waitHit);
        EXPECT_EQ(shooter->shootCount, c.countAfter);
        EXPECT_EQ(calls, c.calls);
    }
    // A wrong landing also takes the half-shot rope away.
    box->SetTag("Enemy");
    // Puts the lesson back before its first tap, so that the tap below fires the first end.
    shooter->shootCount = 0;
    shooter->waitHit = false;
    TapAt(box->transform()->position());
    ASSERT_EQ(HalfShotRopes(), 1);
    shooter->Hit("Untagged");
    EXPECT_EQ(HalfShotRopes(), 0);
}

TEST_F(PlayerShoot, ASpecialRopeNumberOutOfRangeKeepsTheRope) {
    using Quillo::Scripts::Game::Managers::GameDataManager;
    StartFight();
    const Engine::Template* normal = shooter->currentRopeTemplate;
    ASSERT_NE(normal, nullptr);
    // The list is shared by the whole process and will hold a pointer to a local variable, so it
    // must be put back before this test returns. The checks in between are non-fatal, which
    // guarantees that the last line is reached.
    const auto saved = GameDataManager::SpecialRopeSkins;
    Quillo::Scripts::Game::Data::SpecialRopeSkinData other{"", "Prefabs/Saw"};
    GameDataManager::SpecialRopeSkins = {&other};
    // Rope numbers count from 1. With one skin in the list only 1 is valid, and it picks entry 0;
    // the values 0, 2 and -1 fall just outside on either side.
    for (int rope : {0, 2, -1}) {
        Vantor::Scripts::Systems::PubSub::PubSubManager::Publish(Quillo::Scripts::Game::Events::SpecialRopeSetEvent{rope});
        EXPECT_EQ(shooter->currentRopeTemplate, normal) << rope;
    }
    Vantor::Scripts::Systems::PubSub::PubSubManager::Publish(Quillo::Scripts::Game::Events::SpecialRopeSetEvent{1});
    EXPECT_EQ(shooter->currentRopeTemplate, Engine::Resources::Load<Engine::Template>("Prefabs/Saw").value);
    GameDataManager::SpecialRopeSkins = saved;
}

}  // namespace
}  // namespace QuilloTest

namespace QuilloTest {
namespace {

// The player sees the fight through the character's eyes: the fist that fires the rope is
// in view at the bottom right, in the equipped skin's colour, it turns with the camera, and
// it stands about where a character's hand would, so the rope reaches what the levels need.
TEST_F(PlayerShoot, TheFiringHandIsInViewInTheSkinColourAndNoBodyHidesTheFight) {
    StartFight();
    Fight();
    Engine::Transform* hand = shooter->spawnTarget.get();
    ASSERT_NE(hand, nullptr);
    Engine::Camera* cam = Engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    // The z of the result is the depth in front of the camera, while x and y are pixels counted
    // from the bottom left.
    const Engine::Vector3 s = cam->WorldToScreenPoint(hand->position());
    EXPECT_GT(s.z, cam->nearClipPlane);
    EXPECT_GT(s.x, cam->pixelWidth() * 0.5f) << "the right hand is on the right";
    EXPECT_LT(s.x, static_cast<float>(cam->pixelWidth()));
    EXPECT_GT(s.y, 0.f);
    EXPECT_LT(s.y, cam->pixelHeight() * 0.4f) << "the hand keeps to the bottom of the view";
    // Measured in the character's own space, so the limits hold wherever it stands and faces:
    // height 1.1 to 1.7, and less than 0.6 forward or back.
    const Engine::Vector3 local = move->transform()->InverseTransformPoint(hand->position());
    EXPECT_NEAR(local.y, 1.4f, 0.3f) << "hand height";
    EXPECT_LT(std::abs(local.z), 0.6f) << "the hand is not pulled back behind the character";

    const auto& hands = Quillo::Scripts::Game::Managers::GameDataManager::Hands;
    const int skin = Quillo::Scripts::Game::Managers::GameDataManager::CurrentSkinIndex();
    ASSERT_TRUE(skin >= 0 && skin < static_cast<int>(hands.size()));
    // The fist wears the skin's own materials (its first one is the hand itself).
    const auto* look = Quillo::Scripts::Game::Preview::HandLooks::Material(hands[static_cast<std::size_t>(skin)].asset().materials.at(0));
    ASSERT_NE(look, nullptr);
    bool fist = false;
    // Materials are compared by pointer, which works because HandLooks hands out one shared object
    // for a name. One matching part is enough.
    for (auto* r : hand->gameObject()->GetComponentsInChildren<Engine::MeshRenderer>())
        if (r->material() == look) fist = true;
    EXPECT_TRUE(fist) << "no part of the hand wears the skin";
    // The search covers all children, so the hand found above cannot hang under the character's
    // object either.
    EXPECT_TRUE(move->gameObject()->GetComponentsInChildren<Engine::MeshRenderer>().empty()) << "a body is drawn in front of the camera";
}

}  // namespace
}  // namespace QuilloTest
