// A session as a player meets it, through the automation protocol on a fresh data folder:
// the cover goes with consent, Play, level 1 won by its recorded taps, the rating asked on
// the first completion, the doubled pay-out for a watched advert, Next. And a level left by
// closing the app, reported at the next level start.
#include "scenarios/ScriptRun.h"
#include "support/Skip.h"
#include "support/WorldFixture.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {
using Json = nlohmann::json;

void SkipWithoutBinary() {
    if (!std::filesystem::exists(std::string(QUILLO_BINARY_DIR) + "/quillo")) QUILLO_SKIP_UNLESS_CI("the game binary is not built");
}

// Every reply succeeded and nothing was logged as an error.
void ExpectCleanRun(const std::vector<Json>& lines) {
    // A fatal check in a helper leaves only the helper; the calling test goes on to its own
    // checks.
    ASSERT_FALSE(lines.empty());
    for (const auto& l : lines) {
        // Comes before the value() calls, which throw on a line that could not be parsed.
        ASSERT_TRUE(l.is_object()) << "not a JSON line";
        // Events carry no "ok" and pass through the default; only a reply that says false fails.
        EXPECT_TRUE(l.value("ok", true)) << l.dump();
        if (l.value("event", "") == "log") {
            EXPECT_NE(l.value("level", ""), "error") << l.dump();
        }
    }
}

// The analytics deliveries to one provider, in order.
std::vector<Json> Deliveries(const std::vector<Json>& lines, const std::string& provider) {
    std::vector<Json> out;
    for (const auto& l : lines)
        if (l.value("event", "") == "analytics" && l.value("provider", "") == provider) out.push_back(l);
    return out;
}

// Turns the deliveries into a plain list, so one comparison checks names, order and number
// together.
std::vector<std::string> Names(const std::vector<Json>& deliveries) {
    std::vector<std::string> out;
    for (const auto& d : deliveries) out.push_back(d.value("name", ""));
    return out;
}

// Returns a reference into the first matching delivery, so the vector passed in must outlive the
// result; don't hand it a temporary.
const Json& Named(const std::vector<Json>& deliveries, const std::string& name) {
    for (const auto& d : deliveries)
        if (d.value("name", "") == name) return d["params"];
    // Static so that the reference returned for a missing name stays valid after the call.
    static const Json none;
    ADD_FAILURE() << "no " << name;
    return none;
}

// Takes state replies whether or not they succeeded; ExpectCleanRun is what reports a failed one.
std::vector<Json> States(const std::vector<Json>& lines) {
    std::vector<Json> out;
    for (const auto& l : lines)
        if (l.value("cmd", "") == "state") out.push_back(l);
    return out;
}
}  // namespace

// Follows one level from its solution through the rating and the doubling to the next menu, then
// checks the same session three ways: the states along the way, the order of events at each
// provider, and the parameters of single events.
TEST(SessionLoopScript, Level1WonRatedDoubledByAnAdvertThenNextOpensLevel2WithEveryEventInOrder) {
    SkipWithoutBinary();
    const std::string popup = "Game/Interface/Level Complete/Rate Us Popup";
    // Each line of the raw string is one command, and the string is broken once to splice in the
    // popup's path. The advert's outcome is set to "watch" before the doubling is asked for. The
    // three states follow the rating, the advert and Next.
    const auto lines = QuilloTest::RunScript(QuilloTest::TempDir("session-loop"), R"({"cmd":"advance","seconds":1.5}
{"cmd":"ads","next":"watch"}
{"cmd":"solution","level":1}
{"cmd":"advance","seconds":1.2}
{"cmd":"click","button":")" + popup + R"(/Card/Stars/Star 4"}
{"cmd":"click","handler":"OnActiveRateUsButtonClick"}
{"cmd":"advance","seconds":0.5}
{"cmd":"state"}
{"cmd":"advance","seconds":2}
{"cmd":"click","handler":"OnGetX2ButtonClick"}
{"cmd":"advance","seconds":6}
{"cmd":"state"}
{"cmd":"advance","seconds":2.4}
{"cmd":"click","handler":"OnNextButtonClick"}
{"cmd":"advance","seconds":0.3}
{"cmd":"state"}
)");
    ExpectCleanRun(lines);
    const auto states = States(lines);
    ASSERT_EQ(states.size(), 3u);
    // Level 1 has one robot: 50 + 10 for it, paid when the rating closes, then again for the advert.
    EXPECT_EQ(states[0]["gameState"], "LevelComplete");
    EXPECT_EQ(states[0]["money"], 60.0);
    EXPECT_EQ(states[0]["saves"]["CanShowRateUs"], false) << "a rating other than 0 is not asked again";
    // The advert pays the level's 60 a second time: 60 + 60 = 120.
    EXPECT_EQ(states[1]["money"], 120.0);
    EXPECT_EQ(states[1]["ads"]["watched"], 1);
    EXPECT_EQ(states[2]["gameState"], "Menu");
    EXPECT_EQ(states[2]["level"], 2);
    // Unchanged from the state before, so Next itself pays nothing.
    EXPECT_EQ(states[2]["money"], 120.0);

    const auto metrica = Deliveries(lines, "AppMetrica");
    // There is a single level_start although level 2 is open at the end: the script stops in its
    // menu, before it is played.
    const std::vector<std::string> expected{"level_start", "tutorial", "level_finish", "rate_us",
                                            "video_ads_available", "video_ads_started", "video_ads_watch"};
    EXPECT_EQ(Names(metrica), expected);
    // Firebase hears the same events (and the advert's revenue), its whole numbers as text.
    auto firebase = Deliveries(lines, "Firebase");
    // The revenue event has no counterpart in the other list; with it removed, both providers can
    // be held to the same expected names.
    std::erase_if(firebase, [](const Json& d) { return d.value("name", "") == "purchase"; });
    EXPECT_EQ(Names(firebase), expected);
    EXPECT_TRUE(Deliveries(lines, "AppsFlyer").empty()) << "none of these events is an attribution event";

    const Json& finish = Named(metrica, "level_finish");
    EXPECT_EQ(finish["result"], "win");
    EXPECT_EQ(finish["progress"], 100);
    EXPECT_EQ(finish["level_number"], 1);
    EXPECT_EQ(finish["level_name"], "level_1");
    EXPECT_EQ(finish["continue"], 0);
    // The value that AppMetrica gets as the number 1 arrives here as the string "1".
    EXPECT_EQ(Named(firebase, "level_finish")["level_number"], "1");
    // Compares the whole object, so an extra parameter fails as well as a wrong one.
    EXPECT_EQ(Named(metrica, "rate_us"), (Json{{"rate_result", 4}, {"show_reason", "new_player"}}));
    // The three advert events share their placement and type and differ in the result, which is
    // checked one by one after the loop.
    for (const char* name : {"video_ads_available", "video_ads_started", "video_ads_watch"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Named(metrica, name)["placement"], "get_x2_money");
        EXPECT_EQ(Named(metrica, name)["ad_type"], "rewarded");
    }
    EXPECT_EQ(Named(metrica, "video_ads_available")["result"], "success");
    EXPECT_EQ(Named(metrica, "video_ads_started")["result"], "start");
    EXPECT_EQ(Named(metrica, "video_ads_watch")["result"], "watched");
}

// The first Play starts a level that never ends. After the relaunch, the second Play must first
// report that level as finished and only then its own start.
TEST(SessionLoopScript, ALevelLeftByClosingTheAppIsReportedAsGameClosedAtTheNextLevelStart) {
    SkipWithoutBinary();
    // Pause is the last thing the game hears before the relaunch, and no finishing command is
    // sent. The final advance gives the second start time to be reported.
    const auto lines = QuilloTest::RunScript(QuilloTest::TempDir("session-closed"), R"({"cmd":"advance","seconds":1.5}
{"cmd":"click","handler":"OnPlayButtonClick"}
{"cmd":"advance","seconds":1}
{"cmd":"app","event":"pause"}
{"cmd":"relaunch"}
{"cmd":"advance","seconds":1.5}
{"cmd":"click","handler":"OnPlayButtonClick"}
{"cmd":"advance","seconds":0.1}
)");
    ExpectCleanRun(lines);
    const auto metrica = Deliveries(lines, "AppMetrica");
    const std::vector<std::string> expected{"level_start", "level_finish", "level_start"};
    // Fatal, since the next line takes the closing report by its position between the two starts.
    ASSERT_EQ(Names(metrica), expected);
    const Json& closed = metrica[1]["params"];
    EXPECT_EQ(closed["result"], "game_closed");
    // Nothing was tapped in the second spent in the level, so no progress is reported.
    EXPECT_EQ(closed["progress"], 0);
    EXPECT_EQ(closed["level_number"], 1);
}
