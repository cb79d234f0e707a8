/*
 * Builds sequences of tweens on a test world, advances time and checks when parts start, end and
 * call back. Mark records named events with the frame time, so a test can compare both their order
 * and their moments. A sequence is put together first and then played by Advance or Frames; once
 * it has started, further parts are refused. The remaining tests cover looping, killing, early
 * completion, destroyed targets and nesting.
 */
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

class SequenceTest : public QuilloTest::WorldFixture {
protected:
    Transform* Make(const std::string& name) { return world->CreateObject(name)->transform(); }
    // Each event with the frame time it happened at.
    std::vector<std::pair<std::string, double>> events;
    // The time is read when the callback fires, not when it is made. The callback holds the
    // fixture's this pointer, so it must not run after the fixture is gone.
    std::function<void()> Mark(const std::string& what) {
        return [this, what] { events.emplace_back(what, Time::time()); };
    }
};

}  // namespace

TEST_F(SequenceTest, PartsRunInOrderAndJoinsOverlap) {
    Transform* t = Make("box");
    Sequence s = Tweens::NewSequence()
                     .Append(Tweens::Move(t, {1, 0, 0}, 0.2f).OnStart(Mark("move start")).OnComplete(Mark("move end")))
                     .Join(Tweens::Scale(t, 2.f, 0.4f).OnStart(Mark("scale start")).OnComplete(Mark("scale end")))
                     .AppendCallback(Mark("callback"))
                     .AppendInterval(0.1f)
                     .Append(Tweens::Move(t, {1, 3, 0}, 0.2f).OnStart(Mark("rise start")).OnComplete(Mark("rise end")))
                     .Insert(0.05f, Tweens::LocalRotate(t, {0, 90, 0}, 0.1f).OnComplete(Mark("turn end")))
                     .OnComplete(Mark("sequence end"));
    // The first move ends at 0.2, but the joined scale lasts to 0.4 and sets where the callback
    // falls. The interval runs to 0.5 and the last move to 0.7. The inserted turn covers 0.05 to
    // 0.15 and adds nothing to the length.
    EXPECT_FLOAT_EQ(s.Duration(), 0.7f);
    Advance(0.8);
    std::vector<std::string> order;
    for (const auto& e : events) order.push_back(e.first);
    EXPECT_EQ(order, (std::vector<std::string>{"move start", "scale start", "turn end", "move end", "scale end", "callback",
                                               "rise start", "rise end", "sequence end"}));
    // An event that never happened gives -1, which fails the time checks below.
    auto at = [&](const std::string& what) {
        for (const auto& e : events) if (e.first == what) return e.second;
        return -1.0;
    };
    EXPECT_NEAR(at("move end"), 0.2, 0.02);
    EXPECT_NEAR(at("scale end"), 0.4, 0.02);  // joined: ran alongside the first move
    EXPECT_NEAR(at("rise start"), 0.5, 0.02);  // after the interval
    EXPECT_NEAR(at("sequence end"), 0.7, 0.02);
    // The second move started where the first ended.
    EXPECT_EQ(t->position(), Vector3(1, 3, 0));
    EXPECT_EQ(t->localScale(), Vector3(2));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, RestartLoopsReplayFromTheStartValuesAndYoyoReverses) {
    // A pulse: up to 1.1, back to 1. Looping replays both parts every time.
    Transform* t = Make("pulse");
    // Both counters must reach 3: a part's own OnComplete runs again in each loop, just as the
    // sequence's step callback does.
    int steps = 0;
    int partEnds = 0;
    Tweens::NewSequence()
        .Append(Tweens::Scale(t, 1.1f, 0.1f).SetEase(Ease::Linear).OnComplete([&] { ++partEnds; }))
        .Append(Tweens::Scale(t, 1.f, 0.1f).SetEase(Ease::Linear))
        .SetLoops(3)
        .OnStepComplete([&] { ++steps; });
    float peak = 0;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        peak = std::max(peak, t->localScale().x);
        // One loop takes 0.2 s, so the third begins at 0.4. From 0.45 to 0.5 its first part is in
        // its second half, between 1.05 and 1.1. If the start value were taken again wrongly, the
        // pulse would not rise here.
        if (Time::time() > 0.45 && Time::time() < 0.5) {
            EXPECT_GT(t->localScale().x, 1.04f);  // third loop, rising again
        }
    }
    EXPECT_NEAR(peak, 1.1f, 0.01f);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(partEnds, 3);
    EXPECT_EQ(t->localScale(), Vector3(1));

    Transform* y = Make("yoyo");
    Tweens::NewSequence().Append(Tweens::Move(y, {2, 0, 0}, 0.2f)).Append(Tweens::Move(y, {2, 2, 0}, 0.2f)).SetLoops(2, LoopType::Yoyo);
    // Forward play takes 0.4 s, so 0.6 is halfway through the return: the second move is undone
    // and the first is still to be rewound. The next 0.3 s passes the end at 0.8.
    Advance(0.6);
    EXPECT_NEAR(y->position().y, 0.f, 1e-4f);  // on the way back, past the second part
    EXPECT_GT(y->position().x, 0.5f);
    Advance(0.3);
    EXPECT_EQ(y->position(), Vector3(0));
}

TEST_F(SequenceTest, KillingATargetStopsASequenceThatMovesIt) {
    Transform* wheel = Make("wheel");
    Transform* other = Make("other");
    bool done = false;
    Sequence s = Tweens::NewSequence()
                     .Append(Tweens::Scale(wheel, {1.2f, 0.8f, 1.2f}, 0.1f))
                     .Append(Tweens::Scale(wheel, 1.f, 0.2f))
                     .OnComplete([&] { done = true; });
    // A separate tween on another target shows that the kill below reaches only the wheel's
    // sequence.
    Tweens::Move(other, {1, 0, 0}, 0.1f);
    Advance(0.05);
    // The sequence counts as one, although two of its parts move the wheel.
    EXPECT_EQ(Tweens::Kill(wheel), 1);
    // The kill leaves the scale part way, so it is put back by hand. Any later write by the second
    // part would show in the check at the end.
    wheel->SetLocalScale(Vector3(1));
    Advance(0.5);
    EXPECT_FALSE(done);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(wheel->localScale(), Vector3(1));  // nothing keeps writing it
    EXPECT_EQ(other->position().x, 1.f);
}

TEST_F(SequenceTest, CompletingASequenceRunsEveryPartsCallbacks) {
    Transform* t = Make("box");
    Sequence s = Tweens::NewSequence()
                     .Append(Tweens::Move(t, {1, 0, 0}, 1.f).OnComplete(Mark("a")))
                     .AppendCallback(Mark("cb"))
                     .Append(Tweens::Move(t, {1, 1, 0}, 1.f).OnComplete(Mark("b")))
                     .OnComplete(Mark("seq"));
    Advance(0.1);
    // Only the first move has begun by now. Completing must still run the parts not yet reached,
    // in their order, and the sequence's own callback last.
    s.Complete();
    // A fatal check, because the lines below index four entries.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].first, "a");
    EXPECT_EQ(events[1].first, "cb");
    EXPECT_EQ(events[2].first, "b");
    EXPECT_EQ(events[3].first, "seq");
    EXPECT_EQ(t->position(), Vector3(1, 1, 0));
}

TEST_F(SequenceTest, APartWhoseTargetDiesIsSkippedAndTheRestPlays) {
    GameObject* doomed = world->CreateObject("doomed");
    Transform* t = Make("survivor");
    int doomedEnd = 0;
    bool seqDone = false;
    Tweens::NewSequence()
        .Append(Tweens::Move(doomed->transform(), {1, 0, 0}, 0.2f).OnComplete([&] { ++doomedEnd; }))
        .Join(Tweens::Move(t, {1, 0, 0}, 0.2f))
        .Append(Tweens::Move(t, {2, 0, 0}, 0.2f))
        .OnComplete([&] { seqDone = true; });
    // The object dies halfway through the first 0.2 s part. The sequence keeps its timing of 0.4
    // s, so by 0.5 s both of the survivor's moves are done.
    Advance(0.1);
    world->Destroy(doomed);
    Advance(0.4);
    EXPECT_EQ(doomedEnd, 0);
    EXPECT_TRUE(seqDone);
    EXPECT_EQ(t->position().x, 2.f);
}

TEST_F(SequenceTest, NestedSequencesAndDelaysInsideASequence) {
    Transform* t = Make("box");
    Sequence inner = Tweens::NewSequence().Append(Tweens::Move(t, {1, 0, 0}, 0.1f)).Append(Tweens::Move(t, {1, 1, 0}, 0.1f));
    Sequence outer = Tweens::NewSequence()
                         .Append(inner)
                         .Append(Tweens::Move(t, {0, 1, 0}, 0.1f).SetDelay(0.2f).OnStart(Mark("late start")));
    // The inner sequence takes 0.2 s, and the delay of 0.2 s counts towards the last part along
    // with its 0.1 s move.
    EXPECT_FLOAT_EQ(outer.Duration(), 0.5f);
    Advance(0.3);
    EXPECT_EQ(t->position(), Vector3(1, 1, 0));
    EXPECT_TRUE(events.empty());  // still in the delay of the last part
    Advance(0.25);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(t->position(), Vector3(0, 1, 0));
}

TEST_F(SequenceTest, ATweenJoinsOneSequenceOnlyAndAStartedSequenceIsLocked) {
    QuilloTest::LogCapture log;
    Transform* t = Make("box");
    Tween move = Tweens::Move(t, {1, 0, 0}, 0.1f);
    Sequence a = Tweens::NewSequence().Append(move);
    Sequence b = Tweens::NewSequence().Append(move);
    // The first sequence keeps the tween; the second append is refused and leaves that sequence
    // empty, with a duration of 0.
    EXPECT_TRUE(log.Contains("A tween can join a sequence only once"));
    EXPECT_FLOAT_EQ(b.Duration(), 0.f);
    // One frame is enough to start the sequence, which locks it: the interval of 5 is refused and
    // the duration stays 0.1.
    Frames(1);
    a.AppendInterval(5);
    EXPECT_TRUE(log.Contains("A sequence cannot change once it has started"));
    EXPECT_FLOAT_EQ(a.Duration(), 0.1f);
    // A part cannot loop forever inside a sequence.
    Sequence c = Tweens::NewSequence().Append(Tweens::Move(t, {1, 0, 0}, 0.1f).SetLoops(-1));
    // The endless part counts as a single pass of 0.1 s.
    EXPECT_FLOAT_EQ(c.Duration(), 0.1f);
}
