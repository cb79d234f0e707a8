#pragma once
// The whole game on a temporary data folder, driven through the automation protocol, with
// an advert network of the test's own behind the end screens: it records every request and
// answers as told.
#include "framework/ProcessFixture.h"
#include "framework/core/FrameworkAutomation.h"
#include "framework/screens/MainMenuScreen.h"
#include "framework/state/GameStateManager.h"
#include "game/managers/GameDataManager.h"
#include "game/GameScene.h"
#include "game/managers/GameDataAutomation.h"
#include "game/managers/GameDataReports.h"
#include "game/session/GameManager.h"
#include "platform/automation/Automation.h"
#include "platform/core/GameObject.h"
#include "ui/endscreens/EndScreenServices.h"

#include <string>
#include <vector>

namespace QuilloTest {

struct RecordingAdverts {
    bool available = false;
    bool nextRewarded = true;
    std::vector<std::string> rewarded;       // placements asked for, in order
    std::vector<std::string> interstitials;

    void Install() {
        using S = Quillo::Scripts::UI::EndScreenServices;
        S::IsRewardedAdAvailable = [this] { return available; };
        S::ShowRewardedAd = [this](const std::string& placement, std::function<void(bool)> done) {
            rewarded.push_back(placement);
            if (done) done(available && nextRewarded);
        };
        S::ShowInterstitial = [this](const std::string& placement, std::function<void()> done) {
            interstitials.push_back(placement);
            if (done) done();
        };
    }
};

class EndScreenTest : public ProcessFixture {
protected:
    using Json = nlohmann::json;
    void SetUp() override {
        ProcessFixture::SetUp();
        namespace Core = Vantor::Scripts::Systems::Core;
        Engine::Automation::Reset();
        Engine::Automation::RegisterEngineCommands();
        Core::RegisterFrameworkAutomation();
        Quillo::Scripts::Game::Managers::RegisterGameDataAutomation();
        Engine::Automation::SetWriter([this](const std::string& l) { lines.push_back(Json::parse(l)); });
        Core::AppProcess::Options o;
        o.dataDir = dataDir;
        o.assetsDir = SourcePath("assets");
        o.registry = Quillo::Scripts::Game::Managers::ManagerRegistry::Declarations();
        o.registerScenes = [](Engine::World& w) { Quillo::Scripts::Game::GameScene::Register(w); };
        o.firstScene = 0;
        Core::AppProcess::Launch(std::move(o));
        Listen();
    }
    // The test's advert network and analytics ear, again after a relaunch reset the statics.
    void Listen() {
        adverts.Install();
        Quillo::Scripts::Game::Managers::GameDataReports::OnAnalyticsSent.Remove(Engine::HandlerKey::Token(this, 7));
        Quillo::Scripts::Game::Managers::GameDataReports::OnAnalyticsSent.Add(
            Engine::HandlerKey::Token(this, 7),
            [this](const Quillo::Scripts::Game::Managers::AnalyticsEventRecord& r) { analytics.push_back(r); });
    }
    void TearDown() override {
        Quillo::Scripts::Game::Managers::GameDataReports::OnAnalyticsSent.Remove(Engine::HandlerKey::Token(this, 7));
        Quillo::Scripts::UI::EndScreenServices::ResetStatics();
        Engine::Automation::Reset();
        ProcessFixture::TearDown();
    }

    // The reply of one command line; its events stay in `lines` until the next command.
    Json Run(const std::string& line) {
        lines.clear();
        Engine::Automation::RunLine(line);
        for (auto& l : lines)
            if (!l.contains("event")) return l;
        return Json();
    }
    Json Click(const std::string& what) {
        const bool path = what.find('/') != std::string::npos;
        return Run(Json{{"cmd", "click"}, {path ? "button" : "handler", what}}.dump());
    }
    Json Advance(double seconds) { return Run(Json{{"cmd", "advance"}, {"seconds", seconds}}.dump()); }
    Json Find(const std::string& path) { return Run(Json{{"cmd", "find"}, {"object", path}}.dump()); }
    bool Active(const std::string& path) { return Find(path).value("active", false); }
    Json State() { return Run(R"({"cmd":"state"})"); }
    int Events(const std::string& name, const std::string& key, const std::string& value) const {
        int n = 0;
        for (auto& l : lines) n += l.value("event", "") == name && l.value(key, "") == value ? 1 : 0;
        return n;
    }

    int EventCount(const std::string& name) const {
        int n = 0;
        for (auto& l : lines) n += l.value("event", "") == name ? 1 : 0;
        return n;
    }

    // Play, then the level ends with these kills counted (the fight itself is the player's
    // and the enemies' business; the screens read only the counters).
    // Play with the level's bookkeeping (started games, the attempt's saving routine), as
    // the game's main menu does it.
    void StartLevel() {
        const bool frameworkMenu = world().Find("Game/Interface/Main Menu") &&
                                   world().Find("Game/Interface/Main Menu")->GetComponent<Vantor::Scripts::UI::MainMenuScreen>();
        ASSERT_EQ(Click("OnPlayButtonClick")["ok"], true);
        // The framework's generic menu only switches to the game.
        if (frameworkMenu) Quillo::Scripts::Game::Managers::GameDataManager::StartLevel();
    }
    void PlayAndEnd(Vantor::Scripts::Systems::State::GameState end, int robots, int bosses, int count = -1) {
        ASSERT_EQ(Click("OnPlayButtonClick")["ok"], true);
        using Quillo::Scripts::Game::Session::GameManager;
        if (count >= 0) GameManager::EnemiesCount = count;
        GameManager::EnemiesDead = robots;
        GameManager::BossesDead = bosses;
        lines.clear();
        Vantor::Scripts::Systems::State::GameStateManager::SetCurrentState(end);
    }
    const Quillo::Scripts::Game::Managers::AnalyticsEventRecord* LastAnalytics(const std::string& name) const {
        for (auto it = analytics.rbegin(); it != analytics.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }
    float Money() { return State()["money"].get<float>(); }

    RecordingAdverts adverts;
    std::vector<Json> lines;
    std::vector<Quillo::Scripts::Game::Managers::AnalyticsEventRecord> analytics;
};

}  // namespace QuilloTest
