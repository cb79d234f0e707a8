// The loop's shared frame and its SDL event translation, without a window.
#include "platform/app/AppHooks.h"
#include "platform/app/AppLoop.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "support/WorldFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

// Writes focus and pause notices to a log it does not own. The pointer has to be set before the
// first notice arrives, since the handlers use it unchecked.
struct Recorder : Behaviour {
    std::vector<std::string>* log = nullptr;
    int updates = 0;
    int quitAt = -1;
    void Update() override {
        // Counts before comparing, so frames are numbered from 1 and quitAt = 7 quits during the
        // seventh. The default of -1 is never reached by the rising count.
        if (++updates == quitAt) Application::Quit();
    }
    void OnApplicationFocus(bool f) override { log->push_back(f ? "focus" : "unfocus"); }
    void OnApplicationPause(bool p) override { log->push_back(p ? "pause" : "resume"); }
};

class AppLoopTest : public QuilloTest::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // These hold static state that outlives a world, so a quit request or lost focus from an
        // earlier test would leak into this one.
        Application::Reset();
        AppLoop::ResetState();
        Input::Reset();
        Screen::Reset();
        rec = world->CreateObject("Recorder")->AddComponent<Recorder>();
        rec->log = &log;
    }
    void TearDown() override {
        WorldFixture::TearDown();
        Application::Reset();
        AppLoop::ResetState();
        Input::Reset();
    }
    // Hands the event straight to the loop's handler, so no SDL window or event queue is involved.
    void Window(Uint8 ev) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = ev;
        AppLoop::HandleEvent(*world, &e);
    }
    void App(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        AppLoop::HandleEvent(*world, &e);
    }

    Recorder* rec = nullptr;
    std::vector<std::string> log;
};

TEST_F(AppLoopTest, HeadlessRunsFixedFramesUntilToldToStop) {
    AppOptions opts;
    opts.frames = 30;
    EXPECT_EQ(AppLoop::RunHeadless(*world, opts), 0);
    EXPECT_EQ(rec->updates, 30);
    // 30 frames end at 0.5 s, which makes each fixed step 1/60 s.
    EXPECT_NEAR(Time::time(), 0.5, 1e-6);
    EXPECT_EQ(Application::urlLauncher(), UrlLauncher::RecordOnly);  // nothing pops up headless
}

TEST_F(AppLoopTest, HeadlessStopsAfterTheFrameThatQuitsAndSaysSoOnce) {
    rec->quitAt = 7;
    int quitting = 0;
    // The handler captures a local by reference, so it must be removed with the same token before
    // the test returns.
    Application::quitting.Add(HandlerKey::Token(this, 0), [&] { ++quitting; });
    AppOptions opts;  // until quit
    EXPECT_EQ(AppLoop::RunHeadless(*world, opts), 0);
    Application::quitting.Remove(HandlerKey::Token(this, 0));
    EXPECT_EQ(rec->updates, 7);
    EXPECT_EQ(quitting, 1);
}

TEST_F(AppLoopTest, HeadlessRenderPassUsesTheNullRenderer) {
    AppOptions opts;
    opts.frames = 3;
    opts.headlessRender = true;
    AppLoop::RunHeadless(*world, opts);
    EXPECT_EQ(world->GetSystem<RenderSystem>().renderer().stats().frames, 3u);
    std::string error;
    // With the null renderer there is no picture to save: the call has to return false and fill in
    // the error text.
    EXPECT_FALSE(AppLoop::SaveScreenshot(*world, QuilloTest::TempDir("app-shot") + "/s.png", &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(AppLoopTest, WindowAndBackgroundEventsBecomeFocusAndPauseOnce) {
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Window(SDL_WINDOWEVENT_FOCUS_LOST);      // repeated: no second notice
    // Being minimized and being in the background are separate reasons to pause. The first one
    // sends "pause" and only the end of the last one sends "resume", so the seven events here give
    // four notices.
    Window(SDL_WINDOWEVENT_MINIMIZED);
    App(SDL_APP_WILLENTERBACKGROUND);        // already paused
    Window(SDL_WINDOWEVENT_RESTORED);        // still in the background: stays paused
    App(SDL_APP_DIDENTERFOREGROUND);
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(log, (std::vector<std::string>{"unfocus", "pause", "resume", "focus"}));
    EXPECT_TRUE(Application::isFocused());
    EXPECT_FALSE(Application::isPaused());
}

// Closing is leaving: whatever the game keeps when it goes to the background (the money,
// the time it left) it keeps when it is closed, so the loop's end sends the same notices.
TEST_F(AppLoopTest, ALoopEndedByAQuitTellsTheWorldItLeavesBeforeQuitting) {
    struct Case {
        const char* name;
        Uint32 event;  // 0: the game itself quits in its seventh frame
        bool backgroundFirst;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"game quits", 0, false, {"unfocus", "pause", "quitting"}},
        {"SDL_QUIT", SDL_QUIT, false, {"unfocus", "pause", "quitting"}},
        {"terminating", SDL_APP_TERMINATING, false, {"unfocus", "pause", "quitting"}},
        {"closed while in the background", SDL_QUIT, true, {"unfocus", "pause", "quitting"}},
    };
    for (const Case& c : cases) {
        // Focus, pause and the quit request are static, so each case has to clear them; a request
        // left from the case before would end the next loop early.
        Application::Reset();
        AppLoop::ResetState();
        log.clear();
        rec->updates = 0;
        rec->quitAt = c.event == 0 ? 7 : -1;
        Application::quitting.Add(HandlerKey::Token(this, 0), [this] { log.push_back("quitting"); });
        // Here "unfocus" and "pause" are logged before the loop runs. Leaving must not send them
        // again, so the expected list is the same as for the other cases.
        if (c.backgroundFirst) {
            Window(SDL_WINDOWEVENT_FOCUS_LOST);
            Window(SDL_WINDOWEVENT_MINIMIZED);
        }
        // The request is made before the loop starts, so RunHeadless must honour one that is
        // already there. "quitting" is expected last, so it has to wait until the world has had
        // its leaving notices.
        if (c.event != 0) App(c.event);
        AppOptions opts;  // until quit
        EXPECT_EQ(AppLoop::RunHeadless(*world, opts), 0) << c.name;
        Application::quitting.Remove(HandlerKey::Token(this, 0));
        EXPECT_EQ(log, c.expected) << c.name;
        EXPECT_FALSE(Application::isFocused()) << c.name;
        EXPECT_TRUE(Application::isPaused()) << c.name;
    }
    // A loop that only ran its frames (a test's) has not been closed.
    Application::Reset();
    AppLoop::ResetState();
    log.clear();
    rec->quitAt = -1;
    AppOptions opts;
    opts.frames = 3;
    AppLoop::RunHeadless(*world, opts);
    EXPECT_TRUE(log.empty());
    // And the next process starts focused and running.
    AppLoop::Leave(*world);
    // Leave was called directly because a loop limited by frames does not call it; the reset must
    // then undo the lost focus and the pause.
    AppLoop::ResetState();
    EXPECT_TRUE(Application::isFocused());
    EXPECT_FALSE(Application::isPaused());
}

TEST_F(AppLoopTest, QuitEventsStopTheLoop) {
    for (Uint32 type : {static_cast<Uint32>(SDL_QUIT), static_cast<Uint32>(SDL_APP_TERMINATING)}) {
        // Clears the request made by the previous type, which would otherwise let this type's
        // check pass without its event doing anything.
        Application::Reset();
        App(type);
        EXPECT_TRUE(Application::quitRequested()) << type;
    }
    Application::Reset();
    Window(SDL_WINDOWEVENT_CLOSE);
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(AppLoopTest, PointerEventsReachInputUnlessAHookTakesThem) {
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.state = SDL_PRESSED;
    down.button.x = 100;
    down.button.y = 200;
    bool take = true;
    // take is captured by reference, so changing it below switches the same hook from swallowing
    // the click to letting it through.
    AppHooks::sdlEvent.Add(HandlerKey::Token(this, 2), [&](const void*, bool& handled) { handled = take; });
    AppLoop::HandleEvent(*world, &down);
    // A frame is run before each look at Input, so the check sees the state that game code would
    // see after the event.
    AppLoop::Frame(*world, 1.0 / 60);
    EXPECT_FALSE(Input::GetMouseButton(0)) << "the console took this click";
    take = false;
    AppLoop::HandleEvent(*world, &down);
    AppLoop::Frame(*world, 1.0 / 60);
    AppHooks::sdlEvent.Remove(HandlerKey::Token(this, 2));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_NEAR(Input::mousePosition().y, 1280 - 200, 1e-3f);  // origin bottom-left
}

TEST_F(AppLoopTest, FrameHooksRunAroundEveryFrameAndCannotBreakIt) {
    std::vector<std::string> order;
    // Records its call and then throws. The frame has to catch that, still run Update and the
    // after-frame hook, and log the exception's text.
    AppHooks::beforeFrame.Add(HandlerKey::Token(this, 3), [&] { order.push_back("before"); throw std::runtime_error("boom"); });
    AppHooks::afterFrame.Add(HandlerKey::Token(this, 4), [&] { order.push_back("after"); });
    QuilloTest::LogCapture logs;
    AppLoop::Frame(*world, 1.0 / 60);
    AppHooks::beforeFrame.Remove(HandlerKey::Token(this, 3));
    AppHooks::afterFrame.Remove(HandlerKey::Token(this, 4));
    EXPECT_EQ(order, (std::vector<std::string>{"before", "after"}));
    EXPECT_EQ(rec->updates, 1);
    EXPECT_TRUE(logs.Contains("A before-frame hook failed: boom"));
}

}  // namespace
