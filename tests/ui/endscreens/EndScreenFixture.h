#pragma once
// The game scene with an advert network of the test's own behind the end screens: it
// records every request and answers as told.
#include "framework/state/GameStateManager.h"
#include "game/session/GameManager.h"
#include "ui/GameSceneFixture.h"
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

class EndScreenTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        GrantConsent();
        adverts.Install();
    }
    void TearDown() override {
        Quillo::Scripts::UI::EndScreenServices::ResetStatics();
        GameSceneFixture::TearDown();
    }
    // After a relaunch reset the statics: the scene again, the test's network and its
    // analytics ear.
    void RelaunchIntoScene() {
        Relaunch();
        adverts.Install();
        Quillo::Scripts::Game::Managers::GameDataReports::OnAnalyticsSent.Remove(Engine::HandlerKey::Token(this, 0));
        Quillo::Scripts::Game::Managers::GameDataReports::OnAnalyticsSent.Add(
            Engine::HandlerKey::Token(this, 0),
            [this](const Quillo::Scripts::Game::Managers::AnalyticsEventRecord& r) { analytics.push_back(r); });
        world().LoadSceneImmediate(0);
        GrantConsent();
    }

    Json Click(const std::string& what) {
        const bool path = what.find('/') != std::string::npos;
        return Run(Json{{"cmd", "click"}, {path ? "button" : "handler", what}}.dump());
    }
    Json Advance(double seconds) { return Run(Json{{"cmd", "advance"}, {"seconds", seconds}}.dump()); }
    bool Active(const std::string& path) { return Find(path).value("active", false); }
    Json State() { return Run(R"({"cmd":"state"})"); }
    float Money() { return State()["money"].get<float>(); }
    int Events(const std::string& name, const std::string& key, const std::string& value) const { return Count(name, key, value); }
    int EventCount(const std::string& name) const {
        int n = 0;
        for (auto& l : lines) n += l.value("event", "") == name ? 1 : 0;
        return n;
    }
    const Quillo::Scripts::Game::Managers::AnalyticsEventRecord* LastAnalytics(const std::string& name) const {
        for (auto it = analytics.rbegin(); it != analytics.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }

    // Play, then the level ends with these kills counted (the fight itself is the player's
    // and the enemies' business; the screens read only the counters).
    void PlayAndEnd(Vantor::Scripts::Systems::State::GameState end, int robots, int bosses, int count = -1) {
        ASSERT_EQ(Click("OnPlayButtonClick")["ok"], true);
        using Quillo::Scripts::Game::Session::GameManager;
        if (count >= 0) GameManager::EnemiesCount = count;
        GameManager::EnemiesDead = robots;
        GameManager::BossesDead = bosses;
        lines.clear();
        Vantor::Scripts::Systems::State::GameStateManager::SetCurrentState(end);
    }

    RecordingAdverts adverts;
};

}  // namespace QuilloTest
