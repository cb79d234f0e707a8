/*
 * Plays haptic presets by name and by number and checks what reaches the desktop player, the log
 * and the onPlay listeners. The fixture installs a DesktopHaptics as the current Haptics for each
 * test, so calls go through Haptics::Current() while the results are read from the same object
 * through desktop. The player that was there before is held until the test ends.
 */
#include "platform/services/haptics/Haptics.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

class HapticsTest : public QuilloTest::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        auto d = std::make_unique<DesktopHaptics>();
        // Taken before the move, which leaves d empty. The pointer owns nothing and is good only
        // while this player stays installed.
        desktop = d.get();
        previous = Haptics::SetCurrent(std::move(d));
    }
    void TearDown() override {
        Haptics::SetCurrent(std::move(previous));
        WorldFixture::TearDown();
    }
    DesktopHaptics* desktop = nullptr;
    std::unique_ptr<Haptics> previous;
};

TEST_F(HapticsTest, PresetsKeepThePlatformNumberingAndNames) {
    // Indexed by preset number, so the order matters: the nine entries cover 0 to 8, and a larger
    // kHapticTypeCount would read past the end.
    const char* names[] = {"Selection", "Success", "Warning", "Failure", "LightImpact",
                           "MediumImpact", "HeavyImpact", "RigidImpact", "SoftImpact"};
    for (int i = 0; i < kHapticTypeCount; ++i) {
        SCOPED_TRACE(i);
        auto type = HapticTypeFromIndex(i);
        ASSERT_TRUE(type);
        EXPECT_EQ(static_cast<int>(*type), i);
        EXPECT_STREQ(HapticTypeName(*type), names[i]);
        EXPECT_FALSE(HapticPattern(*type).empty());
    }
    EXPECT_FALSE(HapticTypeFromIndex(-1));
    EXPECT_FALSE(HapticTypeFromIndex(9));
}

TEST_F(HapticsTest, EachPlayIsRecordedInOrderWithItsTimeLoggedAndAnnounced) {
    QuilloTest::LogCapture log;
    std::vector<std::string> announced;
    Haptics::Current().onPlay.Add(HandlerKey::Token(this, 1), [&](HapticType t) { announced.push_back(HapticTypeName(t)); });

    Haptics::Current().Play(HapticType::LightImpact);
    Advance(0.5);
    Haptics::Current().Play(5);  // by number, as the framework passes it
    Haptics::Current().Play(HapticType::Success);

    ASSERT_EQ(desktop->records().size(), 3u);
    EXPECT_EQ(desktop->records()[0].type, HapticType::LightImpact);
    EXPECT_EQ(desktop->records()[1].type, HapticType::MediumImpact);
    EXPECT_EQ(desktop->records()[2].type, HapticType::Success);
    EXPECT_NEAR(desktop->records()[1].time - desktop->records()[0].time, 0.5, 0.02);
    EXPECT_EQ(announced, (std::vector<std::string>{"LightImpact", "MediumImpact", "Success"}));
    EXPECT_EQ(log.Count("Haptic: LightImpact"), 1);
    EXPECT_EQ(log.Count("Haptic: MediumImpact"), 1);
}

TEST_F(HapticsTest, UnknownPresetIsReportedAndNothingPlays) {
    QuilloTest::LogCapture log;
    int announced = 0;
    Haptics::Current().onPlay.Add(HandlerKey::Token(this, 2), [&](HapticType) { ++announced; });
    EXPECT_FALSE(Haptics::Current().Play(12));
    // The cast carries a number with no preset past the type system, so the overload taking a
    // HapticType has to check its range too.
    Haptics::Current().Play(static_cast<HapticType>(-3));
    EXPECT_TRUE(desktop->records().empty());
    EXPECT_EQ(announced, 0);
    EXPECT_TRUE(log.Contains("unknown preset 12"));
    EXPECT_TRUE(log.Contains("unknown preset -3"));
}

}  // namespace
