/*
 * Checks how an absence is measured, when the threshold event is raised and when the saved
 * timestamps move. A test launches with its own minimum and maximum in seconds, then sends pause
 * and focus messages while the engine clock is advanced by hand, so half an hour passes without
 * waiting. The listeners are free functions that bump global counters, which the launch helper
 * sets to zero before each test uses them.
 */
#include "framework/offline/OfflineManager.h"
#include "framework/save/SaveManager.h"
#include "framework/save/VantorSaveKeys.h"
#include "framework/ProcessFixture.h"

using namespace Vantor::Scripts::Systems;
using Core::SettingsRegistry;
using Offline::OfflineManager;
using Offline::OfflineSettings;
using Save::SaveManager;
using Save::VantorSaveKeys;

namespace {
int g_threshold = 0, g_online = 0, g_offline = 0;
void Threshold() { ++g_threshold; }
void Online() { ++g_online; }
void Offline() { ++g_offline; }

class OfflineTracking : public QuilloTest::ProcessFixture {
protected:
    // The override goes in before Launch so that the manager starts with these limits. Counters
    // are zeroed and handlers added after it, so whatever the launch itself raises is not counted.
    void LaunchWith(int minDelta, int maxDelta) {
        SettingsRegistry::Override("Offline System/Settings", OfflineSettings{minDelta, maxDelta});
        Launch();
        g_threshold = g_online = g_offline = 0;
        OfflineManager::OnOfflineThresholdPassed.Add(&Threshold);
        OfflineManager::OnReturnToOnline.Add(&Online);
        OfflineManager::OnGoToOffline.Add(&Offline);
    }
};
}  // namespace

TEST_F(OfflineTracking, FirstLaunchMeasuresNoAbsence) {
    LaunchWith(60, 3600);
    EXPECT_EQ(OfflineManager::OfflineTime(), 0.f);
    EXPECT_FALSE(OfflineManager::IsOfflineThresholdPassed());
    // Launching alone writes no timestamp, so there is still nothing to measure an absence from.
    EXPECT_FALSE(SaveManager::Exists(VantorSaveKeys::LastTimeOnline));
}

TEST_F(OfflineTracking, ZeroMinimumPassesOnFirstLaunch) {
    // No absence was measured, and 0 s already meets a minimum of 0.
    LaunchWith(0, 3600);
    EXPECT_TRUE(OfflineManager::IsOfflineThresholdPassed());
}

TEST_F(OfflineTracking, AbsenceIsMeasuredAcrossARelaunchAndRaisesTheThreshold) {
    LaunchWith(60, 3600);
    world().SendApplicationPause(true);
    EXPECT_EQ(g_offline, 1);
    Engine::Clock::Advance(1800);
    Relaunch();
    EXPECT_NEAR(OfflineManager::OfflineTime(), 1800.f, 1.f);
    EXPECT_TRUE(OfflineManager::IsOfflineThresholdPassed());
    // 1800 s away out of a maximum of 3600 s gives a rate of 0.5.
    EXPECT_NEAR(OfflineManager::OfflineTimeRate(), 0.5f, 0.01f);
}

TEST_F(OfflineTracking, EarningsMarkMovesOnlyWhileNoLongAbsenceIsPending) {
    LaunchWith(60, 3600);
    world().SendApplicationPause(true);
    // The first pause writes the earnings mark; the rest of the test compares against this value.
    const double firstMark = SaveManager::Load<double>(VantorSaveKeys::LastTimeOnlineEarnings, 0.0);
    Engine::Clock::Advance(120);
    world().SendApplicationPause(false);  // a long absence: the threshold passes
    EXPECT_TRUE(OfflineManager::IsOfflineThresholdPassed());
    EXPECT_EQ(g_threshold, 1);
    Engine::Clock::Advance(10);
    world().SendApplicationFocus(false);
    EXPECT_GT(SaveManager::Load<double>(VantorSaveKeys::LastTimeOnline, 0.0), firstMark + 100);
    // Losing focus 130 s after the mark moved LastTimeOnline, but the earnings mark stays where it
    // was: the 120 s absence passed the 60 s minimum and is pending until ResetLastTimeOnline.
    EXPECT_EQ(SaveManager::Load<double>(VantorSaveKeys::LastTimeOnlineEarnings, 0.0), firstMark);
    OfflineManager::ResetLastTimeOnline();
    EXPECT_FALSE(SaveManager::Exists(VantorSaveKeys::LastTimeOnlineEarnings));
    EXPECT_FALSE(OfflineManager::IsOfflineThresholdPassed());
}

TEST_F(OfflineTracking, ZeroMaximumNeverRaisesTheThresholdEvent) {
    // With both limits at 0 the flag is still set after the absence, yet the event stays silent
    // and the rate is 0 instead of a division by the zero maximum.
    LaunchWith(0, 0);
    world().SendApplicationPause(true);
    Engine::Clock::Advance(5000);
    world().SendApplicationPause(false);
    EXPECT_TRUE(OfflineManager::IsOfflineThresholdPassed());
    EXPECT_EQ(g_threshold, 0);
    EXPECT_EQ(OfflineManager::OfflineTimeRate(), 0.f);
    EXPECT_EQ(g_online, 1);
}

TEST_F(OfflineTracking, OnlyTheEarlySubscriberHearsTheLaunchReturn) {
    // Subscribing before the launch is what the local notifications do at position 1; the
    // fixture's listeners subscribe after the launch and hear nothing of it.
    LaunchWith(60, 3600);
    EXPECT_EQ(g_online, 0);
    world().SendApplicationFocus(true);
    // No focus loss came before, yet gaining focus still raises the return.
    EXPECT_EQ(g_online, 1);
}
