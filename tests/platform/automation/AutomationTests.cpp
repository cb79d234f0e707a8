/*
 * Feeds JSON command lines to Automation and checks the replies and events it writes back. The
 * fixture installs a writer that parses each output line into a list; Run sends one command and
 * picks out its reply, which is told from an event by having no "event" key. Commands act on the
 * fixture's world, the engine clock and the shared debug console, so tests check both the reply
 * and the effect. State kept outside the fixture has to be undone: TearDown resets the automation
 * and the clock, and console tests clear their own entries.
 */
#include "platform/automation/Automation.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "support/WorldFixture.h"

#include <sstream>
#include <string>
#include <vector>

using Engine::Automation;
using Json = nlohmann::json;

namespace {
class Protocol : public QuilloTest::WorldFixture {
protected:
    // Resets first, so commands, fields and writers left by earlier tests are gone before the
    // engine commands are registered. Parsing in the writer means output that is not valid JSON
    // throws instead of passing unseen.
    void SetUp() override {
        WorldFixture::SetUp();
        Automation::Reset();
        Automation::RegisterEngineCommands();
        Automation::SetWriter([this](const std::string& l) { lines.push_back(Json::parse(l)); });
    }
    // The writer captures this fixture, so the automation is reset before the fixture goes away.
    // The clock returns to system time because tests here set it.
    void TearDown() override {
        Automation::Reset();
        Engine::Clock::UseSystemTime();
        WorldFixture::TearDown();
    }
    // Clears the list, runs one line and returns the first output without an "event" key, or a
    // null Json if there is none. The reply is a copy, so it survives the next Run, while events
    // of the latest line stay in lines.
    Json Run(const std::string& line) {
        lines.clear();
        Automation::RunLine(line);
        for (auto& l : lines) if (!l.contains("event")) return l;
        return Json();
    }
    std::vector<Json> lines;
};
}  // namespace

TEST_F(Protocol, RepliesCarryOkAndNeverAnEventKey) {
    // Broken in turn: not JSON, not an object, no command, an unknown command, then known commands
    // with missing or unusable arguments.
    const char* bad[] = {"not json", "[1,2]", "{\"nocmd\":1}", "{\"cmd\":\"fly\"}", "{\"cmd\":\"advance\"}",
                         "{\"cmd\":\"advance\",\"seconds\":-1}", "{\"cmd\":\"clock\",\"set\":\"someday\"}",
                         "{\"cmd\":\"app\",\"event\":\"explode\"}", "{\"cmd\":\"find\"}"};
    for (const char* line : bad) {
        Json r = Run(line);
        // The default is true, so a reply that leaves out "ok" fails as well.
        EXPECT_EQ(r.value("ok", true), false) << line;
        EXPECT_TRUE(r.contains("error")) << line;
        EXPECT_FALSE(r.contains("event")) << line;
    }
    EXPECT_EQ(Run("{\"cmd\":\"fly\"}")["error"], "unknown command \"fly\"");
}

TEST_F(Protocol, AdvanceRunsFramesOfFixedTime) {
    Json r = Run(R"({"cmd":"advance","seconds":0.5})");
    EXPECT_EQ(r["ok"], true);
    // 0.5 s in 30 frames is a fixed step of 1/60 s.
    EXPECT_EQ(r["frames"], 30);
    EXPECT_NEAR(r["time"].get<double>(), 0.5, 1e-3);
}

TEST_F(Protocol, FindReportsObjectsAndComponents) {
    auto* root = world->CreateObject("Location 1");
    auto* enemy = world->CreateObject("Enemy 1", root->transform());
    enemy->transform()->SetPosition({1, 2, 3});
    world->CreateObject("Off", root->transform(), false);
    Json r = Run(R"({"cmd":"find","object":"Location 1/Enemy 1"})");
    EXPECT_EQ(r["exists"], true);
    EXPECT_EQ(r["position"], Json::array({1.0, 2.0, 3.0}));
    EXPECT_EQ(Run(R"({"cmd":"find","object":"Location 1/Nobody"})")["exists"], false);
    EXPECT_EQ(Run(R"({"cmd":"find","object":"Location 1/Off"})")["active"], false);
    // Three because the inactive "Off" object is counted too.
    EXPECT_EQ(Run(R"({"cmd":"find","component":"Transform"})")["objects"].size(), 3u);
}

TEST_F(Protocol, StateGathersRegisteredFieldsAndClockMoves) {
    // A state field is a function, called to fill in the reply to the state command.
    Automation::RegisterStateField("gameState", [] { return Json("Menu"); });
    Json r = Run(R"({"cmd":"clock","set":"2026-12-22T10:00:00"})");
    EXPECT_EQ(r["now"], "2026-12-22T10:00:00");
    // 25 hours rather than 24, so both the day and the hour must change: the 22nd at 10:00 becomes
    // the 23rd at 11:00.
    Run(R"({"cmd":"clock","advance_hours":25})");
    Json s = Run(R"({"cmd":"state"})");
    EXPECT_EQ(s["gameState"], "Menu");
    EXPECT_EQ(s["clock"], "2026-12-23T11:00:00");
}

TEST_F(Protocol, LogLinesBecomeEventsAndAppEventsReachComponents) {
    // Records the application callbacks in the order they arrive, with a word for each direction.
    struct Listener : Engine::Behaviour {
        std::vector<std::string> heard;
        void OnApplicationPause(bool p) override { heard.push_back(p ? "pause" : "resume"); }
        void OnApplicationFocus(bool f) override { heard.push_back(f ? "focus" : "blur"); }
    };
    auto* l = world->CreateObject("L")->AddComponent<Listener>();
    Automation::CaptureLog(true);
    // Drops anything written so far, so the single line expected below is the logged one.
    lines.clear();
    Engine::Log::Info("hello");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], Json({{"event", "log"}, {"level", "info"}, {"text", "hello"}}));
    for (const char* e : {"pause", "resume", "focus_lost", "focus_gained"})
        EXPECT_EQ(Run(std::string(R"({"cmd":"app","event":")") + e + "\"}")["ok"], true);
    // Losing focus arrives as OnApplicationFocus(false), recorded as "blur".
    EXPECT_EQ(l->heard, (std::vector<std::string>{"pause", "resume", "blur", "focus"}));
    Automation::CaptureLog(false);
}

TEST_F(Protocol, StreamCountsFailuresAndStopsAtQuit) {
    // A good command, an unknown one, a blank line, quit, and an advance that must not run.
    std::istringstream in("{\"cmd\":\"advance\",\"seconds\":0.1}\n{\"cmd\":\"nope\"}\n\n{\"cmd\":\"quit\"}\n{\"cmd\":\"advance\",\"seconds\":1}\n");
    // The result is the number of failed commands: the unknown one counts, the blank line does
    // not.
    EXPECT_EQ(Automation::RunStream(in), 1);
    // Only the 0.1 s advance ran; the one after quit would have taken the time past 1 s.
    EXPECT_LT(Engine::Time::time(), 0.5);
}

#include "platform/services/console/DebugConsole.h"
#include "platform/services/haptics/Haptics.h"

TEST_F(Protocol, ConsoleCommandRunsActionsAndVariablesWithClearErrors) {
    int ran = 0, level = 0;
    // The console is shared and the callbacks below refer to locals of this test, so it is cleared
    // before the test ends.
    auto& console = Engine::DebugConsole::Current();
    console.RegisterAction("Unlock All Skins", [&] { ++ran; });
    // Takes a getter, a setter and the inclusive range of allowed values.
    console.RegisterInt("Level", [&] { return level; }, [&](int v) { level = v; }, 1, 1000);
    EXPECT_EQ(Run(R"({"cmd":"console","action":"Unlock All Skins"})")["ok"], true);
    EXPECT_EQ(Run(R"({"cmd":"console","variable":"Level","value":95})")["ok"], true);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(level, 95);
    Json bad = Run(R"({"cmd":"console","action":"Fly Away"})");
    EXPECT_EQ(bad["ok"], false);
    EXPECT_NE(bad["error"].get<std::string>().find("Fly Away"), std::string::npos);
    EXPECT_EQ(Run(R"({"cmd":"console","variable":"Level","value":[1]})")["ok"], false);
    console.Clear();
}

// Every table reads its numbers through the one reader: nothing wraps, nothing beyond a
// field's range gets through, and the message names the command and the field.
TEST_F(Protocol, NumbersOutOfRangeAreRefusedWithTheFieldNamed) {
    int level = 7;
    auto& console = Engine::DebugConsole::Current();
    console.RegisterInt("Level", [&] { return level; }, [&](int v) { level = v; }, 1, 1000);
    // A known starting date, so the hour offsets below have a fixed origin and the date can be
    // compared afterwards.
    Engine::Clock::Set(*Engine::DateTime::ParseIso("2026-12-22T10:00:00"));
    struct Case { const char* line; const char* error; };
    // 4294967297 is 2^32 + 1, which would turn into an acceptable 1 if cut to 32 bits, and
    // 18446744073709551615 would turn into -1 if read as signed. From 2026, 20000000 hours back is
    // about 2281 years, before year 1, and 70000000 hours on is about 7985 years, past 9999.
    const Case cases[] = {
        {R"({"cmd":"console","variable":"Level","value":4294967297})", "console: \"value\" must be a whole number"},
        {R"({"cmd":"console","variable":"Level","value":18446744073709551615})", "console: \"value\" must be a whole number"},
        {R"({"cmd":"console","variable":"Level","value":2.5})", "console: \"value\" must be a whole number"},
        {R"({"cmd":"advance","seconds":1e300})", "advance: \"seconds\" must be a number from 0 to 36000"},
        {R"({"cmd":"advance","seconds":"1"})", "advance: \"seconds\" must be a number"},
        {R"({"cmd":"advance"})", "advance: \"seconds\" must be a number"},
        {R"({"cmd":"clock","advance_hours":1e300})", "clock: \"advance_hours\" must be a number"},
        {R"({"cmd":"clock","advance_hours":-20000000})", "leaves the calendar"},
        {R"({"cmd":"clock","advance_hours":70000000})", "leaves the calendar"},
        {R"({"cmd":"tap","screen":[1e300,5]})", "tap: \"screen\" x must be a number"},
    };
    for (const Case& c : cases) {
        const Json r = Run(c.line);
        EXPECT_EQ(r.value("ok", true), false) << c.line;
        EXPECT_NE(r.value("error", std::string()).find(c.error), std::string::npos) << c.line << " -> " << r.dump();
    }
    // A refused command must change nothing: the level, the date and the game time are as they
    // were before the loop.
    EXPECT_EQ(level, 7);
    EXPECT_EQ(Run(R"({"cmd":"state"})")["clock"].get<std::string>().substr(0, 10), "2026-12-22");
    EXPECT_LT(Engine::Time::time(), 0.1);
    // The edges themselves are in range.
    EXPECT_EQ(Run(R"({"cmd":"console","variable":"Level","value":1000})")["ok"], true);
    EXPECT_EQ(level, 1000);
    // 876000 hours are 36500 days, 24 days short of a full century here because of leap days,
    // which still lands in 2126.
    EXPECT_EQ(Run(R"({"cmd":"clock","advance_hours":876000})")["now"].get<std::string>().substr(0, 4), "2126");
    console.Clear();
}

// A command run by another command answers with an event; the outer command's reply is
// the only reply of its line.
TEST_F(Protocol, NestedCommandsAnswerWithEventsAndTheOuterCommandWithTheOnlyReply) {
    // RunNested returns the inner reply to the handler and also writes it out as an event,
    // together with the command that caused it.
    Automation::RegisterCommand("twice", [](const Json&) -> Json {
        Json a = Automation::RunNested({{"cmd", "advance"}, {"seconds", 0.1}});
        // Fails on purpose, to show that an inner failure does not fail the outer command.
        Json b = Automation::RunNested({{"cmd", "advance"}, {"seconds", -1}});
        return {{"first", a["ok"]}, {"second", b["ok"]}};
    });
    lines.clear();
    Automation::RunLine(R"({"cmd":"twice"})");
    // Two events, one for each nested command, then the outer reply.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "command");
    EXPECT_EQ(lines[0]["command"], (Json{{"cmd", "advance"}, {"seconds", 0.1}}));
    // 0.1 s at 1/60 s a frame.
    EXPECT_EQ(lines[0]["reply"]["frames"], 6);
    EXPECT_FALSE(lines[0].contains("ok"));
    EXPECT_EQ(lines[1]["reply"]["ok"], false);
    // The handler's own fields are merged with "cmd" and "ok". It is ok because the handler
    // returned normally, even though its second command failed.
    EXPECT_EQ(lines[2], (Json{{"cmd", "twice"}, {"ok", true}, {"first", true}, {"second", false}}));
    // A stream counts the failure of the command sent, not of the ones it ran.
    std::istringstream in("{\"cmd\":\"twice\"}\n");
    EXPECT_EQ(Automation::RunStream(in), 0);
}

TEST_F(Protocol, HapticsBecomeEvents) {
    lines.clear();
    Engine::Haptics::Current().Play(Engine::HapticType::MediumImpact);
    bool seen = false;
    // Searches all lines, since other events may be written alongside the haptic one.
    for (auto& l : lines) seen |= l.value("event", "") == "haptic" && l.value("type", "") == "MediumImpact";
    EXPECT_TRUE(seen);
}

#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace {
// Counts the clicks that really reach the button's listener, whatever the reply says.
struct Counter : Engine::Behaviour {
    int clicks = 0;
    void OnPlayButtonClick() { ++clicks; }
};
// A button whose click takes the whole interface away, as a restart's scene reload does.
struct SelfDestroyer : Engine::Behaviour {
    // The button's parent is the canvas, so the button, its listener and the canvas all go.
    void OnRestart() { Engine::World::Current().Destroy(gameObject()->transform()->parent()->gameObject()); }
};
}  // namespace

TEST_F(Protocol, AClickThatDestroysItsButtonStillGetsItsReply) {
    using namespace Engine;
    auto* canvas = world->CreateObject("Canvas");
    canvas->AddComponent<UI::Canvas>();
    auto* restart = world->CreateObject("Restart", canvas->transform());
    restart->AddComponent<UI::Image>();
    auto* d = restart->AddComponent<SelfDestroyer>();
    // The name given last is what the click command's "handler" looks for.
    restart->AddComponent<UI::Button>()->onClick.AddListener(d, &SelfDestroyer::OnRestart, "OnRestart");
    restart->GetComponent<UI::RectTransform>()->SetSizeDelta({200, 100});
    Json r = Run(R"({"cmd":"click","handler":"OnRestart"})");
    EXPECT_EQ(r["ok"], true) << r.dump();
    // The path is still reported although the button is gone by now, so it cannot be read from the
    // object after the click.
    EXPECT_EQ(r["button"], "Canvas/Restart");
    EXPECT_EQ(world->Find("Canvas"), nullptr);
}

TEST_F(Protocol, ClickGoesThroughPointerRoutingAndBlockersApply) {
    using namespace Engine;
    auto* canvas = world->CreateObject("Canvas");
    canvas->AddComponent<UI::Canvas>();
    auto* play = world->CreateObject("Play", canvas->transform());
    play->AddComponent<UI::Image>();
    auto* counter = play->AddComponent<Counter>();
    play->AddComponent<UI::Button>()->onClick.AddListener(counter, &Counter::OnPlayButtonClick, "OnPlayButtonClick");
    // Gives the button an area for the pointer to hit.
    play->GetComponent<UI::RectTransform>()->SetSizeDelta({200, 100});

    Json r = Run(R"({"cmd":"click","handler":"OnPlayButtonClick"})");
    EXPECT_EQ(r["ok"], true) << r.dump();
    EXPECT_EQ(r["button"], "Canvas/Play");
    // The same button chosen by path instead of by handler name; with the click above that makes
    // two.
    EXPECT_EQ(Run(R"({"cmd":"click","button":"Canvas/Play"})")["ok"], true);
    EXPECT_EQ(counter->clicks, 2);

    // A full-screen image above it swallows the touch.
    auto* blocker = world->CreateObject("Blocker", canvas->transform());
    // Created after Play under the same canvas, so it lies on top. It is nearly transparent, yet
    // an image still takes the touch.
    blocker->AddComponent<UI::Image>()->SetColor({0, 0, 0, 0.01f});
    blocker->GetComponent<UI::RectTransform>()->FillParent();
    Json blocked = Run(R"({"cmd":"click","button":"Canvas/Play"})");
    // The reply names the element that received the touch, and the count below shows the button
    // did not.
    EXPECT_EQ(blocked["ui"], "Canvas/Blocker");
    EXPECT_EQ(counter->clicks, 2);

    EXPECT_EQ(Run(R"({"cmd":"click","handler":"OnNothing"})")["ok"], false);
    // The negative x lies outside the screen.
    EXPECT_EQ(Run(R"({"cmd":"tap","screen":[-5, 10]})")["ok"], false);
    EXPECT_EQ(Run(R"({"cmd":"tap","object":"Canvas/Play"})")["ok"], false);  // no main camera yet
}

TEST_F(Protocol, TapOnAnObjectUsesTheCameraAndScreenshotNeedsAWindow) {
    using namespace Engine;
    auto* cam = world->CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    // Ten units behind the origin and looking towards +z, so an object at the origin is straight
    // ahead.
    cam->transform()->SetPosition({0, 0, -10});
    auto* target = world->CreateObject("Robot");
    target->transform()->SetPosition({0, 0, 0});
    Json r = Run(R"({"cmd":"tap","object":"Robot"})");
    ASSERT_EQ(r["ok"], true) << r.dump();
    // The robot is in the middle of the view, so it projects to the centre of a 720 by 1280
    // screen.
    EXPECT_NEAR(r["screen"][0].get<double>(), 360, 1);
    EXPECT_NEAR(r["screen"][1].get<double>(), 640, 1);
    // Now behind the camera at z = -10, so there is no screen point to tap.
    target->transform()->SetPosition({0, 0, -20});
    EXPECT_EQ(Run(R"({"cmd":"tap","object":"Robot"})")["ok"], false);
    // The test world runs without a window, so there is no picture to save.
    Json shot = Run(R"({"cmd":"screenshot","path":"/tmp/never.png"})");
    EXPECT_EQ(shot["ok"], false);
}
