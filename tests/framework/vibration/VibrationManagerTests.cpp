/*
 * Checks that vibration requests reach the platform's haptics while the switch is on, and that the
 * switch is saved. The fixture listens to the platform's play event, so a suppressed request shows
 * up as a missing entry.
 */
#include "framework/vibration/VibrationManager.h"
#include "framework/ProcessFixture.h"
#include "platform/services/haptics/Haptics.h"

#include <vector>

using namespace Vantor::Scripts::Systems::Vibration;

namespace {
class Vibration : public QuilloTest::ProcessFixture {
protected:
    void SetUp() override {
        ProcessFixture::SetUp();
        Launch();
        Engine::Haptics::Current().onPlay.Add(Engine::HandlerKey::Token(this, 0),
                                              [this](Engine::HapticType t) { played.push_back(t); });
    }
    void TearDown() override {
        Engine::Haptics::Current().onPlay.Remove(Engine::HandlerKey::Token(this, 0));
        ProcessFixture::TearDown();
    }
    std::vector<Engine::HapticType> played;
};
}  // namespace

TEST_F(Vibration, PresetsReachThePlatformInTheirNumberingOnlyWhileOn) {
    EXPECT_TRUE(VibrationManager::CanVibrate());  // a fresh installation vibrates
    VibrationManager::Vibrate(HapticTypes::LightImpact);
    VibrationManager::Vibrate(HapticTypes::Failure);
    VibrationManager::SetCanVibrate(false);
    // Dropped because the switch is off: three requests, two entries in played.
    VibrationManager::Vibrate(HapticTypes::Success);
    EXPECT_EQ(played, (std::vector<Engine::HapticType>{Engine::HapticType::LightImpact, Engine::HapticType::Failure}));
    Relaunch();
    EXPECT_FALSE(VibrationManager::CanVibrate());
}

TEST_F(Vibration, EveryWriteRaisesTheChangeEvenWithTheSameValue) {
    int heard = 0;
    VibrationManager::OnVibrationStateChange.Add(Engine::HandlerKey::Token(&heard, 0), [&] { ++heard; });
    // Vibration is already on, yet both writes are announced. The game state event differs here,
    // as it skips equal values.
    VibrationManager::SetCanVibrate(true);
    VibrationManager::SetCanVibrate(true);
    EXPECT_EQ(heard, 2);
}
