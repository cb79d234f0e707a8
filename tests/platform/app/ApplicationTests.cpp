/*
 * Tests the application's static services: opening addresses, the platform override, machine
 * information and quality settings. Addresses are followed from the check that accepts or refuses
 * them, through the recorded list and the urlOpened event, to a real child process started from
 * PATH. Two tests replace PATH and put it back afterwards. Since all this state is shared by the
 * whole process, tests reset what they change, and the child must have finished before its output
 * is read.
 */
#include "platform/app/Application.h"
#include "platform/app/QualitySettings.h"
#include "platform/app/SystemInfo.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

using namespace Engine;

namespace {

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override { Application::Reset(); }
    void TearDown() override {
        // Finishes with any launched process before the state is reset, so that no child is
        // carried over into the next test.
        Application::ReapLaunchers(true);
        Application::Reset();
    }
};

TEST_F(ApplicationTest, OpenUrlRecordsAndReportsAcceptedAddresses) {
    std::vector<std::string> seen;
    Application::urlOpened.Add(HandlerKey::Token(this, 1), [&](const std::string& u) { seen.push_back(u); });
    Application::OpenURL("https://example.com/privacy");
    Application::OpenURL("market://details?id=com.example.quillo");
    Application::urlOpened.Remove(HandlerKey::Token(this, 1));
    const std::vector<std::string> expected = {"https://example.com/privacy", "market://details?id=com.example.quillo"};
    EXPECT_EQ(Application::openedUrls(), expected);
    EXPECT_EQ(seen, expected);
}

TEST_F(ApplicationTest, OpenUrlRefusesWhatIsNotAWebOrStoreAddress) {
    struct Case { const char* url; const char* why; };
    const Case cases[] = {
        {"", "empty address"},
        {"example.com", "no scheme"},
        {"--help", "no scheme"},                   // would be an option to xdg-open
        {"-x:https://a", "scheme '-x'"},
        {"file:///etc/passwd", "scheme 'file'"},
        {"javascript:alert(1)", "scheme 'javascript'"},
        {"https://a.example/\n--x", "control characters"},
        {"https://a.example/ b", "spaces"},
    };
    QuilloTest::LogCapture logs;
    for (const Case& c : cases) {
        // CheckUrl returns the reason for refusing, or an empty string for an accepted address.
        // The table holds only a fragment of each reason, hence find.
        EXPECT_NE(Application::CheckUrl(c.url).find(c.why), std::string::npos) << c.url << ": " << Application::CheckUrl(c.url);
        Application::OpenURL(c.url);
    }
    EXPECT_TRUE(Application::openedUrls().empty());
    EXPECT_TRUE(logs.Contains("Application.OpenURL refused 'file:///etc/passwd': scheme 'file' is not opened"));
    // The scheme is compared without regard to case.
    EXPECT_EQ(Application::CheckUrl("HTTPS://Example.com"), "");
}

TEST_F(ApplicationTest, SystemBrowserGetsTheAddressAsOneArgumentWithoutAShell) {
    // A stand-in xdg-open first on PATH writes the arguments it received, one per line.
    const std::string dir = QuilloTest::TempDir("xdg");
    const std::string out = dir + "/args.txt";
    {
        // The inner block closes the stream before the script is used. That flushes its text, and
        // Linux can refuse to execute a file that is still open for writing.
        std::ofstream script(dir + "/xdg-open");
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << out << "'; done\n";
    }
    std::filesystem::permissions(dir + "/xdg-open", std::filesystem::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    const std::string saved = oldPath ? oldPath : "";
    setenv("PATH", (dir + ":" + saved).c_str(), 1);

    Application::SetUrlLauncher(UrlLauncher::SystemBrowser);
    // Run through a shell, the part after the semicolon would create the pwned file. ${IFS} takes
    // the place of a space, since CheckUrl refuses addresses with real ones.
    const std::string url = "https://example.com/a;touch${IFS}" + dir + "/pwned&b=$(id)|c";
    Application::OpenURL(url);
    // The script writes args.txt in another process, so that process has to end before the file is
    // read.
    Application::ReapLaunchers(true);
    setenv("PATH", saved.c_str(), 1);

    std::ifstream in(out);
    std::stringstream ss;
    ss << in.rdbuf();
    // The script writes one line per argument, so a single line equal to the address shows that it
    // arrived whole and alone.
    EXPECT_EQ(ss.str(), url + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir + "/pwned"));
}

TEST_F(ApplicationTest, MissingBrowserIsReportedNotFatal) {
    const char* oldPath = std::getenv("PATH");
    const std::string saved = oldPath ? oldPath : "";
    // PATH now names only a fresh directory without an xdg-open, so starting it has to fail.
    setenv("PATH", QuilloTest::TempDir("nobrowser").c_str(), 1);
    QuilloTest::LogCapture logs;
    Application::SetUrlLauncher(UrlLauncher::SystemBrowser);
    Application::OpenURL("https://example.com");
    setenv("PATH", saved.c_str(), 1);
    EXPECT_TRUE(logs.Contains("cannot start xdg-open"));
    EXPECT_EQ(Application::openedUrls().size(), 1u);  // the game did ask; automation reports it
}

TEST_F(ApplicationTest, PlatformCanBeOverriddenByTests) {
    EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);
    EXPECT_STREQ(Application::PlatformName(Application::platform()), "LinuxPlayer");
    Application::SetPlatformOverride(RuntimePlatform::Android);
    EXPECT_TRUE(Application::isMobilePlatform());
    // An empty optional removes the override and brings the real platform back.
    Application::SetPlatformOverride(std::nullopt);
    EXPECT_FALSE(Application::isMobilePlatform());
}

TEST(SystemInfoTest, ReadsMemoryInMegabytes) {
    struct Case { const char* text; int mb; };
    // The kB figure is divided by 1024 and rounded down: 16303480 / 1024 = 15921.4 gives 15921.
    // The label must start its line, so HugeMemTotal is passed over, and a value that is no number
    // or has another unit gives 0.
    const Case cases[] = {
        {"MemTotal:       16303480 kB\nMemFree:         1000 kB\n", 15921},
        {"SwapTotal: 1 kB\nMemTotal: 3145728 kB\n", 3072},
        {"HugeMemTotal: 99 kB\nMemTotal:\t2048 kB", 2},
        {"MemFree: 100 kB\n", 0},
        {"MemTotal: lots kB\n", 0},
        {"MemTotal: 2048 MB\n", 0},
        {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(SystemInfo::ParseMemTotalMegabytes(c.text), c.mb) << c.text;
    EXPECT_GT(SystemInfo::systemMemorySize(), 256);  // this machine's /proc/meminfo
    SystemInfo::SetSystemMemorySizeOverride(3000);
    EXPECT_EQ(SystemInfo::systemMemorySize(), 3000);
    SystemInfo::SetSystemMemorySizeOverride(-1);
    EXPECT_GE(SystemInfo::processorCount(), 1);
}

TEST(QualitySettingsTest, LevelsAndVSyncAreClamped) {
    QualitySettings::Reset();
    std::vector<int> changes;
    QualitySettings::qualityLevelChanged.Add(HandlerKey::Token(&changes, 0), [&](int l) { changes.push_back(l); });
    QualitySettings::SetQualityLevel(1);
    QualitySettings::SetQualityLevel(1);  // unchanged: no event
    QualitySettings::SetQualityLevel(99);
    QualitySettings::SetQualityLevel(-4);
    QualitySettings::qualityLevelChanged.Remove(HandlerKey::Token(&changes, 0));
    // Four calls give three events: the repeated 1 is silent, 99 is clamped to 5 and -4 to 0.
    // Handlers receive the clamped level, not the requested one.
    EXPECT_EQ(changes, (std::vector<int>{1, 5, 0}));
    QualitySettings::SetVSyncCount(0);
    EXPECT_EQ(QualitySettings::vSyncCount(), 0);
    QualitySettings::SetVSyncCount(9);
    EXPECT_EQ(QualitySettings::vSyncCount(), 4);
    QualitySettings::Reset();
}

}  // namespace
