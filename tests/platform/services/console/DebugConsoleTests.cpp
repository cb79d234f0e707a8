/*
 * The console keeps named actions and variables in the order they were registered, and running or
 * setting one gives a ConsoleResult that tests as true or carries an error text. Variables
 * announce real changes through onChanged, whether they hold the value themselves or go through a
 * getter and setter. A console also places itself in the chain of log sinks by default and has to
 * leave that chain intact when destroyed; tests that don't need this pass false. The frame rate
 * meter is tested at the end with made-up frame times.
 */
#include "platform/services/console/DebugConsole.h"
#include "platform/services/console/FpsOverlay.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Engine;

namespace {

TEST(DebugConsole, ActionsRunByNameAndReRegisteringKeepsTheirPlace) {
    DebugConsole console(false);
    std::vector<std::string> ran;
    console.RegisterAction("Reset Game (Restart Required)", [&] { ran.push_back("reset"); });
    console.RegisterAction("Unlock All Skins", [&] { ran.push_back("unlock"); });
    // The same name again replaces the callback but keeps the first position, so "reset2" runs and
    // the name is still listed first.
    console.RegisterAction("Reset Game (Restart Required)", [&] { ran.push_back("reset2"); });

    EXPECT_TRUE(console.RunAction("Unlock All Skins"));
    EXPECT_TRUE(console.RunAction("Reset Game (Restart Required)"));
    EXPECT_EQ(ran, (std::vector<std::string>{"unlock", "reset2"}));
    EXPECT_EQ(console.ActionNames(), (std::vector<std::string>{"Reset Game (Restart Required)", "Unlock All Skins"}));

    EXPECT_TRUE(console.UnregisterAction("Unlock All Skins"));
    ConsoleResult r = console.RunAction("Unlock All Skins");
    EXPECT_FALSE(r);
    EXPECT_EQ(r.error, "unknown console action \"Unlock All Skins\"");
}

TEST(DebugConsole, AFailingActionIsReportedNotThrown) {
    DebugConsole console(false);
    QuilloTest::LogCapture log;
    // The exception must stop at RunAction, and its text has to arrive both in the result and in
    // the log.
    console.RegisterAction("Boom", [] { throw std::runtime_error("no store"); });
    // An action that removes itself while running must not pull the callback from under it.
    int ran = 0;
    console.RegisterAction("Once", [&] { console.UnregisterAction("Once"); ++ran; });
    ConsoleResult r = console.RunAction("Boom");
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("no store"), std::string::npos);
    EXPECT_TRUE(log.Contains("Console action \"Boom\" failed: no store"));
    EXPECT_TRUE(console.RunAction("Once"));
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(console.RunAction("Once"));
}

TEST(DebugConsole, VariablesNotifyOnlyWhenTheValueChanges) {
    DebugConsole console(false);
    ConsoleVariable& money = console.RegisterInt("Money Amount", 0);
    // An enum variable holds the index of its option, so "UseRope" is 2 and "KillEnemies" is 1.
    ConsoleVariable& task = console.RegisterEnum("Task Type", {"CompleteLevel", "KillEnemies", "UseRope"});
    std::vector<int> moneySeen, taskSeen;
    // The address of the vector serves as the owner part of the key, as there is no fixture object
    // to use.
    money.onChanged.Add(HandlerKey::Token(&moneySeen, 1), [&](int v) { moneySeen.push_back(v); });
    task.onChanged.Add(HandlerKey::Token(&taskSeen, 1), [&](int v) { taskSeen.push_back(v); });

    EXPECT_TRUE(console.SetVariable("Money Amount", 500));
    // Setting the value it already has succeeds but is no change, so no second 500 is seen.
    EXPECT_TRUE(console.SetVariable("Money Amount", 500));
    EXPECT_TRUE(console.SetVariable("Money Amount", "-20"));
    EXPECT_TRUE(console.SetVariable("Task Type", "UseRope"));
    EXPECT_TRUE(console.SetVariable("Task Type", 1));
    // Text that is a number selects by index. That is option 1, already chosen, so this adds no
    // notification.
    EXPECT_TRUE(console.SetVariable("Task Type", "1"));

    EXPECT_EQ(moneySeen, (std::vector<int>{500, -20}));
    EXPECT_EQ(taskSeen, (std::vector<int>{2, 1}));
    EXPECT_EQ(task.ValueText(), "KillEnemies");
    EXPECT_EQ(console.Variables().size(), 2u);
    EXPECT_EQ(console.Variables()[0]->name(), "Money Amount");
}

TEST(DebugConsole, BadSetsAreRefusedWithAClearErrorAndChangeNothing) {
    DebugConsole console(false);
    ConsoleVariable& level = console.RegisterInt("Level", 5, 1, 100);
    console.RegisterEnum("Task Type", {"CompleteLevel", "KillEnemies"});
    int notified = 0;
    level.onChanged.Add(HandlerKey::Token(&notified, 1), [&](int) { ++notified; });

    // The flag asText picks which SetVariable overload gets the value, because text and numbers
    // are checked differently. Rows with false must hold a plain number, as they go through
    // std::stoi.
    struct Case { const char* name; std::string value; bool asText; const char* fragment; };
    const Case cases[] = {
        {"Levle", "3", false, "unknown console variable \"Levle\""},
        {"Level", "101", false, "value 101 is outside 1..100 for console variable \"Level\""},
        {"Level", "0", false, "outside 1..100"},
        {"Level", "ten", true, "takes a whole number, not \"ten\""},
        {"Level", "7x", true, "whole number"},
        {"Level", "", true, "whole number"},
        {"Task Type", "2", false, "option index 2 is outside 0..1"},
        {"Task Type", "Dance", true, "has no option \"Dance\" (options: CompleteLevel, KillEnemies)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " = " + c.value);
        ConsoleResult r = c.asText ? console.SetVariable(c.name, std::string_view(c.value))
                                   : console.SetVariable(c.name, std::stoi(c.value));
        EXPECT_FALSE(r);
        EXPECT_NE(r.error.find(c.fragment), std::string::npos) << r.error;
    }
    // All cases run against the same two variables, so one bad set that slipped through would show
    // here or in the count.
    EXPECT_EQ(level.value(), 5);
    EXPECT_EQ(console.FindVariable("Task Type")->value(), 0);
    EXPECT_EQ(notified, 0);
}

TEST(DebugConsole, VariableBackedByGetterAndSetter) {
    DebugConsole console(false);
    int stored = 3;
    // The setter may refuse part of a change; the notification reports what was kept.
    ConsoleVariable& v = console.RegisterInt("SpecialRope", [&] { return stored; }, [&](int x) { stored = std::min(x, 4); });
    std::vector<int> seen;
    v.onChanged.Add(HandlerKey::Token(&seen, 1), [&](int x) { seen.push_back(x); });
    EXPECT_EQ(v.value(), 3);
    // The setter cuts 9 to min(9, 4) = 4, and listeners get that 4, not the 9 that was asked for.
    EXPECT_TRUE(console.SetVariable("SpecialRope", 9));
    EXPECT_TRUE(console.SetVariable("SpecialRope", 8));  // clamped to 4 again: no change
    stored = 1;                                          // changed behind the console's back
    // The getter is asked on every read, so an outside change shows at once; it is not announced,
    // since no set took place.
    EXPECT_EQ(v.value(), 1);
    EXPECT_EQ(seen, (std::vector<int>{4}));
}

TEST(DebugConsole, ReRegisteringAVariableResetsItInPlace) {
    DebugConsole console(false);
    ConsoleVariable& first = console.RegisterInt("Level", 0);
    int oldListener = 0;
    first.onChanged.Add(HandlerKey::Token(&oldListener, 1), [&](int) { ++oldListener; });
    console.SetVariable("Level", 4);
    ConsoleVariable& again = console.RegisterInt("Level", 0);  // a relaunch registers anew
    // The same object is reused, so a reference kept from the first registration stays valid.
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(again.value(), 0);
    console.SetVariable("Level", 9);
    // The count is 1 from setting 4; the 9 came after the new registration and must not reach the
    // old listener.
    EXPECT_EQ(oldListener, 1) << "listeners of the earlier registration are gone";
}

TEST(DebugConsole, OpenCloseAnnouncesChangesOnly) {
    DebugConsole console(false);
    std::vector<bool> seen;
    console.onOpenChanged.Add(HandlerKey::Token(&seen, 1), [&](bool open) { seen.push_back(open); });
    console.Open();
    console.Open();
    // Toggle closes the open console, so the Close after it has nothing to do. Five states in a
    // row would otherwise give more than the two entries expected.
    console.Toggle();
    console.Close();
    EXPECT_FALSE(console.IsOpen());
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST(ConsoleLog, CapturesLinesAndStillPassesThemOn) {
    // Set up before the console so that the console's sink lies on top and has this one to pass
    // lines on to.
    QuilloTest::LogCapture downstream;
    {
        DebugConsole console;  // captures by default
        Log::Info("Level 3 started");
        Log::Error("Missing clip");
        // Read inside the block, because the log belongs to the console and goes with it.
        auto lines = console.log().Lines();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].text, "Level 3 started");
        EXPECT_EQ(lines[1].level, LogLevel::Error);
    }
    Log::Info("after the console");
    EXPECT_EQ(downstream.Count("Level 3 started"), 1);
    EXPECT_EQ(downstream.Count("Missing clip"), 1);
    EXPECT_EQ(downstream.Count("after the console"), 1) << "detaching put the previous sink back";
}

TEST(ConsoleLog, DetachingUnderALaterSinkKeepsThatSinkWorking) {
    QuilloTest::LogCapture bottom;
    auto console = std::make_unique<DebugConsole>();
    std::vector<std::string> top;
    // SetSink returns the sink it replaces, here the console's. The lambda holds belowTop by
    // reference, so it finds the value although the assignment happens after it is built.
    Log::Sink belowTop = Log::SetSink([&](LogLevel l, std::string_view t) {
        top.emplace_back(t);
        belowTop(l, t);
    });
    // The later sink still calls the console's one after this, so that function has to keep
    // working without its console and pass lines down to bottom.
    console.reset();  // must not knock the later sink out of the chain
    Log::Info("still here");
    EXPECT_EQ(top, (std::vector<std::string>{"still here"}));
    EXPECT_EQ(bottom.Count("still here"), 1);
    // Puts the chain back before top and belowTop go out of scope, since the sink set here refers
    // to both.
    Log::SetSink(std::move(belowTop));
}

TEST(ConsoleLog, KeepsTheMostRecentLinesUpToItsCapacity) {
    ConsoleLog log(3);
    for (int i = 0; i < 5; ++i) log.Add(LogLevel::Info, "line " + std::to_string(i));
    auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines.front().text, "line 2");
    EXPECT_EQ(lines.back().text, "line 4");
    // Counts the lines added, not those held, so a reader can notice new lines even while the size
    // stays at 3.
    EXPECT_EQ(log.Version(), 5u);
}

TEST(FpsOverlay, AveragesOverHalfASecondWhileNotDisabled) {
    FpsOverlay overlay;
    overlay.Tick(0.01);
    EXPECT_EQ(overlay.fps(), 0.0) << "disabled: not measuring";
    overlay.SetMode(FpsOverlayMode::Shown);
    EXPECT_TRUE(overlay.visible());
    // 29 frames make about 0.483 seconds, just under the half-second window; the next one
    // completes it with 30 frames, which gives 60 a second.
    for (int i = 0; i < 29; ++i) overlay.Tick(1.0 / 60);
    EXPECT_EQ(overlay.fps(), 0.0) << "no full window yet";
    overlay.Tick(1.0 / 60);
    EXPECT_NEAR(overlay.fps(), 60.0, 0.01);
    // A stall drags the next reading down rather than being dropped.
    for (int i = 0; i < 10; ++i) overlay.Tick(0.05);
    // Ten frames of 0.05 seconds fill the next window: 10 / 0.5 = 20. The earlier fast frames no
    // longer count.
    EXPECT_NEAR(overlay.fps(), 20.0, 0.01);
    overlay.SetMode(FpsOverlayMode::Disabled);
    EXPECT_FALSE(overlay.visible());
    // Fixes the number behind Disabled, so reordering the enum fails here.
    EXPECT_EQ(static_cast<int>(overlay.mode()), 0);
}

}  // namespace
