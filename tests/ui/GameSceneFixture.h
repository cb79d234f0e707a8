#pragma once
// The whole game scene in-process, driven through the automation protocol: taps and
// clicks go through the real input and pointer routing, replies and events are kept.
#include "game/GameProcessFixture.h"
#include "framework/advertising/AdvertisingManager.h"
#include "framework/bus/PubSubManager.h"
#include "framework/composition/FrameworkAutomation.h"
#include "game/GameScene.h"
#include "game/events/BusEvents.h"
#include "game/managers/GameDataAutomation.h"
#include "game/managers/GameDataManager.h"
#include "game/managers/GameDataReports.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/automation/Automation.h"
#include "platform/core/GameObject.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace QuilloTest {

class GameSceneFixture : public GameProcessFixture {
protected:
    using Json = nlohmann::json;

    void SetUp() override {
        ProcessFixture::SetUp();
        Engine::Automation::Reset();
        Engine::Automation::RegisterEngineCommands();
        Vantor::Scripts::Systems::Core::RegisterFrameworkAutomation();
        Quillo::Scripts::Game::Managers::RegisterGameDataAutomation();
        Engine::Automation::SetWriter([this](const std::string& l) { lines.push_back(Json::parse(l)); });
        auto options = GameSceneLaunch(dataDir, dailyRewardDue);
        options.assetsOverlayDir = assetsOverlay;
        Vantor::Scripts::Systems::Core::AppProcess::Launch(options);
        Quillo::Scripts::Game::Managers::GameDataReports::OnAnalyticsSent.Add(
            Engine::HandlerKey::Token(this, 0),
            [this](const Quillo::Scripts::Game::Managers::AnalyticsEventRecord& r) { analytics.push_back(r); });
    }
    void TearDown() override {
        Quillo::Scripts::Game::Managers::GameDataReports::OnAnalyticsSent.Remove(Engine::HandlerKey::Token(this, 0));
        Engine::Automation::Reset();
        ProcessFixture::TearDown();
    }
    // Frames until the advert network has settled consent (on the desktop it needs no
    // dialog), and one more for its announcement.
    void WaitForConsent() {
        using Vantor::Scripts::Systems::Advertising::AdvertisingManager;
        for (int i = 0; i < 300 && !AdvertisingManager::IsConsentReceived(); ++i) Frames(1);
        ASSERT_TRUE(AdvertisingManager::IsConsentReceived()) << "no consent within 5 s";
        Frames(1);
    }
    // Consent, then the second more the first scene's touch blocker waits.
    void GrantConsent() {
        WaitForConsent();
        Run(R"({"cmd":"advance","seconds":1.1})");
    }
    // The reply to one command line; its events stay in lines.
    Json Run(const std::string& line) {
        lines.clear();
        Engine::Automation::RunLine(line);
        for (auto& l : lines)
            if (!l.contains("event")) return l;
        return Json();
    }
    Json Find(const std::string& path) { return Run(R"({"cmd":"find","object":")" + path + R"("})"); }
    bool ActiveSelf(const std::string& path) { return Find(path).value("activeSelf", false); }
    int Count(const std::string& event, const std::string& key, const std::string& value) const {
        int n = 0;
        for (auto& l : lines) n += l.value("event", "") == event && l.value(key, "") == value ? 1 : 0;
        return n;
    }
    // The level as the debug console sets it: saved, and the scene loaded again.
    void SetLevel(int level) {
        Vantor::Scripts::Systems::PubSub::PubSubManager::Publish(Quillo::Scripts::Game::Events::LevelSetEvent{level});
        Frames(2);
    }
    // A level that has no location of its own yet, played on an authored one.
    void SetLevelOn(int level, const std::string& location) {
        Vantor::Scripts::Systems::PubSub::PubSubManager::Publish(Quillo::Scripts::Game::Events::LevelSetEvent{level});
        auto t = Engine::Resources::Load<Engine::Template>(location);
        ASSERT_TRUE(t.ok()) << t.error;
        Quillo::Scripts::Game::Managers::GameDataManager::CurrentLocation = t.value;
        Frames(2);
    }
    Engine::GameObject* Object(const std::string& path) { return world().Find(path); }

    // Set before SetUp by tests of the login reward: otherwise it counts as claimed today.
    bool dailyRewardDue = false;
    // A folder whose files stand in for the shipped assets of the same path (set before SetUp).
    std::string assetsOverlay;
    std::vector<Json> lines;
    std::vector<Quillo::Scripts::Game::Managers::AnalyticsEventRecord> analytics;
    static constexpr const char* Menu = "Game/Interface/Main Menu";
};

}  // namespace QuilloTest
