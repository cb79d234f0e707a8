#include "platform/input/Input.h"
#include "platform/core/Time.h"

#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

using namespace Engine;

namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); Input::SetMultiTouchEnabled(true); }
    void TearDown() override { Input::Reset(); Input::SetMultiTouchEnabled(true); }
    // One frame as the loop runs it; the check sees what game code would see during it.
    template <class F> void Frame(F&& check) { Input::BeginFrame(); check(); Input::EndFrame(); }
};

TEST_F(InputTest, DownIsReportedForExactlyOneFrame) {
    Input::InjectPointerDown(100, 200);
    EXPECT_FALSE(Input::GetMouseButtonDown(0)) << "queued events wait for the next frame";
    Frame([] {
        EXPECT_TRUE(Input::GetMouseButtonDown(0));
        EXPECT_TRUE(Input::GetMouseButton(0));
        EXPECT_FALSE(Input::GetMouseButtonUp(0));
        EXPECT_EQ(Input::mousePosition(), Vector3(100, 200, 0));
        ASSERT_EQ(Input::touchCount(), 1);
        EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    });
    Frame([] {
        EXPECT_FALSE(Input::GetMouseButtonDown(0));
        EXPECT_TRUE(Input::GetMouseButton(0));
        EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    });
    Input::InjectPointerUp(110, 190);
    Frame([] {
        EXPECT_TRUE(Input::GetMouseButtonUp(0));
        EXPECT_FALSE(Input::GetMouseButton(0));
        ASSERT_EQ(Input::touchCount(), 1) << "an ended touch is still reported in its last frame";
        EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
        EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, -10));
    });
    Frame([] {
        EXPECT_FALSE(Input::GetMouseButtonUp(0));
        EXPECT_EQ(Input::touchCount(), 0);
    });
}

TEST_F(InputTest, TapQueuedInOneFrameIsSplitAcrossTwoFrames) {
    // Automation taps by injecting down and up together; the game must still see the down.
    Input::InjectPointerDown(5, 5);
    Input::InjectPointerUp(5, 5);
    Input::InjectPointerDown(7, 7);
    Frame([] {
        EXPECT_TRUE(Input::GetMouseButtonDown(0));
        EXPECT_FALSE(Input::GetMouseButtonUp(0));
        ASSERT_EQ(Input::pointerEvents().size(), 1u);
    });
    Frame([] {
        EXPECT_FALSE(Input::GetMouseButtonDown(0));
        EXPECT_TRUE(Input::GetMouseButtonUp(0));
    });
    Frame([] {
        EXPECT_TRUE(Input::GetMouseButtonDown(0));
        EXPECT_EQ(Input::mousePosition(), Vector3(7, 7, 0));
    });
}

TEST_F(InputTest, MovesUpdatePositionAndPhase) {
    Input::InjectMove(30, 40);
    Frame([] {
        EXPECT_EQ(Input::mousePosition(), Vector3(30, 40, 0)) << "a hovering pointer moves the position";
        EXPECT_EQ(Input::touchCount(), 0);
    });
    Input::InjectPointerDown(30, 40);
    Frame([] {});
    Input::InjectMove(35, 40);
    Input::InjectMove(45, 50);
    Frame([] {
        ASSERT_EQ(Input::touchCount(), 1);
        const Touch t = Input::GetTouch(0);
        EXPECT_EQ(t.phase, TouchPhase::Moved);
        EXPECT_EQ(t.deltaPosition, Vector2(15, 10));
        EXPECT_EQ(Input::mousePosition(), Vector3(45, 50, 0));
    });
}

TEST_F(InputTest, MultiTouchSwitch) {
    struct Case { bool multi; int expectedTouches; };
    for (const Case c : {Case{true, 2}, Case{false, 1}}) {
        SCOPED_TRACE(c.multi ? "multi-touch on" : "multi-touch off");
        Input::Reset();
        Input::SetMultiTouchEnabled(c.multi);
        Input::Queue(Input::Source::Finger, 1, PointerEvent::Kind::Down, {10, 10});
        Input::Queue(Input::Source::Finger, 2, PointerEvent::Kind::Down, {20, 20});
        Frame([&] {
            EXPECT_EQ(Input::touchCount(), c.expectedTouches);
            EXPECT_EQ(Input::GetTouch(0).position, Vector2(10, 10));
            EXPECT_EQ(Input::pointerEvents().size(), static_cast<std::size_t>(c.expectedTouches));
        });
        // The second finger's moves and lift stay invisible while it is ignored, and
        // lifting the first finger ends the primary pointer.
        Input::Queue(Input::Source::Finger, 2, PointerEvent::Kind::Move, {25, 25});
        Input::Queue(Input::Source::Finger, 1, PointerEvent::Kind::Up, {10, 10});
        Frame([&] {
            EXPECT_TRUE(Input::GetMouseButtonUp(0));
            EXPECT_EQ(Input::mousePosition(), Vector3(10, 10, 0));
        });
        Input::Queue(Input::Source::Finger, 2, PointerEvent::Kind::Up, {25, 25});
        Frame([&] {
            EXPECT_FALSE(Input::GetMouseButtonUp(0)) << "the second finger never was the primary pointer";
            EXPECT_EQ(Input::touchCount(), c.multi ? 1 : 0);
        });
        Frame([] { EXPECT_EQ(Input::touchCount(), 0); });
    }
}

TEST_F(InputTest, FingerIdsAreReusedAndSourcesKeptApart) {
    Input::InjectPointerDown(1, 1, 0);
    Input::Queue(Input::Source::Finger, 0, PointerEvent::Kind::Down, {2, 2});  // same raw id, other source
    Frame([] {
        ASSERT_EQ(Input::touchCount(), 2);
        EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
        EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    });
    Input::InjectPointerUp(1, 1, 0);
    Frame([] {});
    Input::InjectPointerDown(3, 3, 5);
    Frame([] {
        ASSERT_EQ(Input::touchCount(), 2);
        EXPECT_EQ(Input::GetTouch(1).fingerId, 0) << "the lowest free id is reused";
    });
}

TEST_F(InputTest, StrayEventsAndBadIndexAreHarmless) {
    QuilloTest::LogCapture log;
    Input::InjectPointerUp(1, 1);  // up without down
    Frame([] { EXPECT_FALSE(Input::GetMouseButtonUp(0)); });
    Input::InjectPointerDown(1, 1);
    Input::InjectPointerDown(1, 1);  // repeated down
    Frame([] { EXPECT_EQ(Input::touchCount(), 1); });
    Frame([] {
        const Touch t = Input::GetTouch(3);
        EXPECT_EQ(t.phase, TouchPhase::Canceled);
        EXPECT_EQ(t.fingerId, -1);
    });
    EXPECT_TRUE(log.Contains("Input.GetTouch: index 3 is out of range"));
    EXPECT_FALSE(Input::HandleSdlEvent(nullptr));
}

// A touch belongs to the picture it began on. After NewScreen, nothing begun before it acts
// on the new picture: not a finger still down, not a burst of taps still queued, not the
// mouse and finger downs of the next moment, made faster than anyone sees the new picture.
TEST_F(InputTest, TouchesBegunBeforeANewScreenEndThere) {
    using K = PointerEvent::Kind;
    struct Case {
        const char* what;
        std::function<void()> before;  // queued before the change
        bool changeInsideAFrame;       // the change comes from game code during a frame
        std::function<void()> after;   // queued after it, before the next frame
        std::vector<int> mouseTapsAt;  // mouse taps queued that many frames after it
        int freshDowns;                // downs the frames after it must still see
    };
    auto fastTaps = [](Input::Source source) {
        return [source] {
            for (int i = 0; i < 15; ++i) {
                Input::Queue(source, 0, K::Down, {360, 220});
                Input::Queue(source, 0, K::Up, {360, 220});
            }
        };
    };
    auto injectedTap = [] { Input::InjectPointerDown(1, 1); Input::InjectPointerUp(1, 1); };
    const Case cases[] = {
        {"fifteen fast injected taps", fastTaps(Input::Source::Injected), true, nullptr, {}, 0},
        {"fifteen fast mouse taps", fastTaps(Input::Source::Mouse), true, nullptr, {}, 0},
        {"mouse taps polled after the change, made on the old picture", nullptr, true, fastTaps(Input::Source::Mouse), {}, 0},
        {"finger taps polled after the change", nullptr, true, fastTaps(Input::Source::Finger), {}, 0},
        {"a mouse tap a tenth of a second after the change", nullptr, true, nullptr, {6}, 0},
        {"a mouse tap a third of a second after the change", nullptr, true, nullptr, {20}, 1},
        {"taps every 70 ms from the change on, then one after a pause", nullptr, true, nullptr, {4, 8, 12, 16, 20, 24, 28, 52}, 1},
        {"an injected tap sent after the change", nullptr, true, injectedTap, {}, 1},
        {"an injected tap after a change made between frames", nullptr, false, injectedTap, {}, 1},
        {"taps queued before a change made between frames", fastTaps(Input::Source::Injected), false, nullptr, {}, 0},
    };
    // Frames of 1/60 s, as the loop runs them.
    auto frame = [this](auto&& check) {
        Time::BeginFrame(1.0 / 60.0);
        Frame(check);
    };
    for (const Case& c : cases) {
        Input::Reset();
        // A finger already down on the old screen.
        Input::Queue(Input::Source::Finger, 9, K::Down, {50, 50});
        frame([] {});
        if (c.before) c.before();
        if (c.changeInsideAFrame) {
            frame([] { Input::NewScreen(); });
        } else {
            Input::NewScreen();
        }
        if (c.after) c.after();
        int downs = 0, cancels = 0, ups = 0;
        bool held = false;
        for (int f = 0; f < 60; ++f) {
            if (std::find(c.mouseTapsAt.begin(), c.mouseTapsAt.end(), f) != c.mouseTapsAt.end()) {
                Input::Queue(Input::Source::Mouse, 0, K::Down, {3, 3});
                Input::Queue(Input::Source::Mouse, 0, K::Up, {3, 3});
            }
            frame([&] {
                for (const PointerEvent& e : Input::pointerEvents()) {
                    downs += e.kind == K::Down;
                    cancels += e.kind == K::Cancel;
                    ups += e.kind == K::Up && e.position == Vector2(50, 50);
                }
                held = held || (Input::GetMouseButton(0) && Input::mousePosition() == Vector3(50, 50, 0));
                if (f == 2) Input::Queue(Input::Source::Finger, 9, K::Up, {50, 50});  // the old finger lifts
            });
        }
        EXPECT_EQ(downs, c.freshDowns) << c.what;
        // The old finger, and the first queued tap when the frame of the change took it in.
        EXPECT_EQ(cancels, c.before && c.changeInsideAFrame ? 2 : 1) << c.what << ": each press begun before is cancelled once";
        EXPECT_EQ(ups, 0) << c.what << ": the old finger's release does nothing";
        EXPECT_FALSE(held) << c.what << ": the old finger is no longer the held pointer";
        EXPECT_EQ(Input::touchCount(), 0) << c.what;
        // And the next touch is an ordinary one.
        Input::Queue(Input::Source::Mouse, 0, K::Down, {7, 7});
        frame([&] { EXPECT_TRUE(Input::GetMouseButtonDown(0)) << c.what; });
    }
}

}  // namespace
