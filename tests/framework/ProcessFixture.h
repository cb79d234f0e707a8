#pragma once
// One "process" on a temporary data folder, with relaunch: the framework's own managers
// here; the game's tests launch the whole game (game/GameProcessFixture.h).
#include "framework/composition/AppProcess.h"
#include "framework/composition/FrameworkManagers.h"
#include "framework/core/Settings.h"
#include "platform/core/Clock.h"
#include "support/DailyRewardSeed.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

namespace QuilloTest {

class ProcessFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = TempDir("process");
        Engine::Clock::Set(*Engine::DateTime::ParseIso("2026-12-22T10:00:00"));
    }
    void TearDown() override {
        Vantor::Scripts::Systems::Core::AppProcess::End();
        Vantor::Scripts::Systems::Core::SettingsRegistry::ClearOverrides();
        Engine::Clock::UseSystemTime();
    }
    void Launch() {
        Vantor::Scripts::Systems::Core::AppProcess::Options o;
        o.dataDir = dataDir;
        o.assetsDir = SourcePath("assets");
        o.registry = Declarations();
        // The clock keeps its moment across the relaunch, as a real clock would.
        const Engine::DateTime now = Engine::Clock::Now();
        Vantor::Scripts::Systems::Core::AppProcess::Launch(std::move(o));
        Engine::Clock::Set(now);
    }
    void Relaunch() {
        const Engine::DateTime now = Engine::Clock::Now();
        Vantor::Scripts::Systems::Core::AppProcess::Relaunch();
        Engine::Clock::Set(now);
    }
    // The launch rows of this process.
    virtual std::vector<Vantor::Scripts::Systems::Core::InvokeOnAppLaunch> Declarations() const {
        return Vantor::Scripts::Systems::Core::FrameworkManagers::Declarations();
    }
    Engine::World& world() { return Vantor::Scripts::Systems::Core::AppProcess::World(); }
    void Frames(int n) { for (int i = 0; i < n; ++i) world().Frame(1.0 / 60.0); }

    std::string dataDir;
};

}  // namespace QuilloTest
