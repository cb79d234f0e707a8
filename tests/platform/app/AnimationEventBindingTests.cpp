/*
 * Plays a clip with two events on an Animator and checks that each one calls the method registered
 * under its name on a component of the same object, with the event's integer passed along where
 * the method takes one.
 */
#include "platform/anim/AnimationClips.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/drawing/AnimationEventBinding.h"
#include "support/WorldFixture.h"

using namespace Engine;

namespace {
struct Attack : Behaviour {
    int strikes = 0;
    int lastInt = 0;
    void LevelFailed() { ++strikes; }
    void Hit(int power) { lastInt = power; }
};

class EventBinding : public QuilloTest::WorldFixture {
protected:
    void TearDown() override {
        // The dispatcher is static on Animator, so it would otherwise stay set after this test's
        // world is done.
        Animator::SetEventDispatcher(nullptr);
        WorldFixture::TearDown();
    }
};
}  // namespace

TEST_F(EventBinding, EventsCallRegisteredMethodsByName) {
    ComponentRegistry::Register<Attack>("EventBindingTestAttack").Method("LevelFailed", &Attack::LevelFailed).Method("Hit", &Attack::Hit);
    BindAnimationEventsToRegistry();
    auto clip = std::make_shared<AnimationClip>();
    clip->length = 1.f;
    clip->loop = false;
    clip->AddEvent(0.5f, "LevelFailed");
    AnimationEventArg power;
    power.intParameter = 7;
    clip->AddEvent(0.6f, "Hit", power);
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Strike", clip);
    auto* go = world->CreateObject("Robot");
    auto* attack = go->AddComponent<Attack>();
    go->AddComponent<Animator>()->SetController(controller);
    // Runs past both events, at 0.5 and 0.6, and past the clip's end at 1.0; a count of exactly 1
    // shows that later frames do not send the event again.
    Advance(1.2);
    EXPECT_EQ(attack->strikes, 1);
    EXPECT_EQ(attack->lastInt, 7);
}
