// The game in its window (SDL's offscreen driver on Mesa), played by a protocol script:
// it is heard, through SDL_mixer into SDL's disk audio driver, and closing the window by
// a termination signal keeps the session's money.
#include "app/GameProcess.h"
#include "support/DailyRewardSeed.h"
#include "support/Skip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using QuilloTest::GameProcess;

namespace {

std::vector<std::string> WindowEnv(const std::string& audioFile, const std::string& driver = "disk") {
    return {"SDL_VIDEODRIVER=offscreen", "MESA_GLES_VERSION_OVERRIDE=3.0", "SDL_AUDIODRIVER=" + driver,
            "SDL_DISKAUDIOFILE=" + audioFile};
}

// The day's login reward counts as claimed, so Play is not under its pop-up.
std::vector<std::string> WindowArgs(const std::string& dataDir, const std::string& script) {
    QuilloTest::SeedDailyRewardClaimed(dataDir, *Engine::DateTime::ParseIso("2026-12-22T10:00:00"));
    return {"--data-dir", dataDir, "--clock", "2026-12-22T10:00:00", "--script", script};
}

int Count(const std::vector<nlohmann::json>& lines, const std::string& event, const std::string& key, const std::string& value) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const nlohmann::json& l) {
        return l.is_object() && l.value("event", "") == event && l.value(key, "") == value;
    }));
}

bool NoWindow(const std::vector<nlohmann::json>& lines) {
    return std::any_of(lines.begin(), lines.end(), [](const nlohmann::json& l) {
        return l.is_object() && l.value("event", "") == "log" && l.value("text", "").find("Cannot open the game window") != std::string::npos;
    });
}

// The mix as the game opened it: 16-bit signed stereo at 44.1 kHz.
std::vector<std::int16_t> ReadMix(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::int16_t> s(bytes.size() / 2);
    std::copy_n(bytes.data(), s.size() * 2, reinterpret_cast<char*>(s.data()));
    return s;
}

int Peak(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    int peak = 0;
    for (std::size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    return peak;
}

}  // namespace

TEST(GameInWindow, PlayIsHeardOnceThroughTheMixer) {
    if (!std::filesystem::exists(QuilloTest::GameBinary())) QUILLO_SKIP_UNLESS_CI("the game binary is not built");
    const std::string dir = QuilloTest::TempDir("window-sound");
    const std::string mix = dir + "/mix.raw";
    std::ofstream(dir + "/play.jsonl") << R"({"cmd":"advance","seconds":4})" "\n"
                                       << R"({"cmd":"click","handler":"OnPlayButtonClick"})" "\n"
                                       << R"({"cmd":"advance","seconds":1})" "\n";
    GameProcess game(WindowArgs(dir + "/data", dir + "/play.jsonl"), WindowEnv(mix));
    const int status = game.Wait();
    if (NoWindow(game.lines())) QUILLO_SKIP_UNLESS_CI("no GL context on this machine");
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;

    // One press: one button sound and one haptic, as the window's input path delivers it.
    const auto& lines = game.lines();
    auto click = std::find_if(lines.begin(), lines.end(), [](const nlohmann::json& l) { return l.value("cmd", "") == "click"; });
    ASSERT_NE(click, lines.end());
    ASSERT_EQ((*click)["ui"], "Game/Interface/Main Menu/Main/Play") << click->dump();
    EXPECT_EQ(Count(lines, "sfx", "clip", "KX_button"), 1);
    EXPECT_EQ(Count(lines, "haptic", "type", "LightImpact"), 1);
    EXPECT_EQ(Count(lines, "state", "value", "Game"), 1);

    // What the mixer sent to the device: silence while the menu waits, then the press.
    ASSERT_TRUE(std::filesystem::exists(mix)) << "the mixer never opened the device";
    const std::vector<std::int16_t> s = ReadMix(mix);
    const std::size_t perSecond = 44100 * 2;
    ASSERT_GT(s.size(), 3 * perSecond) << "about 5 s of the window's sound";
    EXPECT_EQ(Peak(s, 0, perSecond), 0) << "nothing plays in the menu's first second";
    EXPECT_GT(Peak(s, 0, s.size()), 8000) << "the button sound and the level's fanfare are in the mix";
}

TEST(GameInWindow, WithoutASoundDeviceTheGameRunsSilentAndSaysSoOnce) {
    if (!std::filesystem::exists(QuilloTest::GameBinary())) QUILLO_SKIP_UNLESS_CI("the game binary is not built");
    const std::string dir = QuilloTest::TempDir("window-silent");
    std::ofstream(dir + "/play.jsonl") << R"({"cmd":"advance","seconds":4})" "\n"
                                       << R"({"cmd":"click","handler":"OnPlayButtonClick"})" "\n";
    // The mixer opens before the protocol captures the log: its line is on standard error.
    // ALSA asked for a device that is nowhere: the library's own complaints must not
    // reach the log, only the game's one line.
    std::vector<std::string> env = WindowEnv(dir + "/none.raw", "alsa");
    env.push_back("AUDIODEV=quillo-no-such-device");
    GameProcess game(WindowArgs(dir + "/data", dir + "/play.jsonl"), env, dir + "/err.txt");
    const int status = game.Wait();
    if (NoWindow(game.lines())) QUILLO_SKIP_UNLESS_CI("no GL context on this machine");
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    int silentLines = 0;
    std::ifstream err(dir + "/err.txt");
    for (std::string line; std::getline(err, line);) {
        silentLines += line.find("carrying on silent") != std::string::npos ? 1 : 0;
        EXPECT_EQ(line.find("ALSA lib"), std::string::npos) << line;
    }
    EXPECT_EQ(silentLines, 1);
    EXPECT_EQ(Count(game.lines(), "sfx", "clip", "KX_button"), 1) << "the game asks for its sounds all the same";
    EXPECT_EQ(Count(game.lines(), "state", "value", "Game"), 1);
}

// SDL turns SIGTERM into a quit event in the window, and the game turns SIGHUP into one:
// the window closes the way a player closes it, and that is a trip to the background.
TEST(GameInWindow, ClosedByASignalItKeepsTheSessionsMoney) {
    if (!std::filesystem::exists(QuilloTest::GameBinary())) QUILLO_SKIP_UNLESS_CI("the game binary is not built");
    for (int sig : {SIGTERM, SIGHUP}) {
        const std::string dir = QuilloTest::TempDir("window-close-" + std::to_string(sig));
        std::ofstream(dir + "/earn.jsonl") << R"({"cmd":"console","variable":"Money Amount","value":220})" "\n"
                                           << R"({"cmd":"advance","seconds":120})" "\n";
        GameProcess game(WindowArgs(dir + "/data", dir + "/earn.jsonl"), WindowEnv(dir + "/mix.raw"));
        const nlohmann::json earned = game.NextReply();
        if (!earned.is_object()) {
            game.Wait();
            if (NoWindow(game.lines())) QUILLO_SKIP_UNLESS_CI("no GL context on this machine");
            FAIL() << "no reply from the window's script";
        }
        ASSERT_EQ(earned["ok"], true) << earned.dump();
        game.Signal(sig);
        const int status = game.Wait();
        ASSERT_TRUE(WIFEXITED(status)) << "signal " << sig << ": closed, not killed (status " << status << ")";

        GameProcess next(QuilloTest::HeadlessArgs(dir + "/data"));
        next.Send(R"({"cmd":"state"})");
        next.CloseInput();
        const nlohmann::json state = next.NextReply();
        EXPECT_EQ(state["money"], 220.0) << "signal " << sig;
    }
}
