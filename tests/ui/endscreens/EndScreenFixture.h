#pragma once
// The game scene with an advert network of the test's own behind the end screens: it
// records every request and answers as told.
#include "framework/state/GameStateManager.h"
#include "game/session/GameManager.h"
#include "ui/GameSceneFixture.h"
#include "framework/advertising/AdvertisingManager.h"
#include "platform/services/ads/AdNetwork.h"

#include <memory>
#include <string>
#include <vector>

namespace QuilloTest {

// An advert network that answers at once: a rewarded advert loads whenever one is
// available, and showing one displays it, pays the reward unless told not to, and closes.
// Everything goes through the real AdvertisingManager in front of it.
class RecordingAdverts : public Engine::AdNetwork {
public:
    static constexpr const char* Unit = "recorded";
    bool nextRewarded = true;
    std::vector<std::string> rewarded;  // placements shown, in order

    // Whether an advert is ready from now on; the manager hears of it at once.
    void SetAvailable(bool on) {
        available = on;
        if (on) OnRewardedAdLoadedEvent.Invoke(Unit, Info(""));
        else OnRewardedAdLoadFailedEvent.Invoke(Unit, Engine::AdErrorInfo{});
    }

    void SetSdkKey(const std::string&) override {}
    void SetIsAgeRestrictedUser(bool) override {}
    void InitializeSdk() override {
        Engine::AdSdkConfiguration c;
        c.consentDialogState = Engine::ConsentDialogState::DoesNotApply;
        OnSdkInitializedEvent.Invoke(c);
    }
    void SetHasUserConsent(bool) override {}
    void SetTargetingKeywords(std::vector<std::string>) override {}
    void LoadRewardedAd(const std::string&) override {
        if (available) OnRewardedAdLoadedEvent.Invoke(Unit, Info(""));
        else OnRewardedAdLoadFailedEvent.Invoke(Unit, Engine::AdErrorInfo{});
    }
    void ShowRewardedAd(const std::string&, const std::string& placement) override {
        rewarded.push_back(placement);
        OnRewardedAdDisplayedEvent.Invoke(Unit, Info(placement));
        if (nextRewarded) OnRewardedAdReceivedRewardEvent.Invoke(Unit, Info(placement));
        OnRewardedAdHiddenEvent.Invoke(Unit, Info(placement));
    }
    void ShowMediationDebugger() override {}
    void Shutdown() override { ClearCallbacks(); }

private:
    static Engine::AdInfo Info(const std::string& placement) {
        Engine::AdInfo i;
        i.adUnitIdentifier = Unit;
        i.placement = placement;
        return i;
    }
    bool available = false;
};

class EndScreenTest : public GameSceneFixture {
protected:
    void SetUp() override {
        if (UseRecordingAdverts()) {
            auto network = std::make_unique<RecordingAdverts>();
            recording = network.get();
            Engine::AdNetwork::SetCurrent(std::move(network));
        }
        GameSceneFixture::SetUp();
        GrantConsent();
    }
    void TearDown() override {
        GameSceneFixture::TearDown();
        if (recording) Engine::AdNetwork::SetCurrent(nullptr);
        recording = nullptr;
    }
    // The end screens' own tests answer adverts at once; the advert tests use the real
    // network's test mode.
    virtual bool UseRecordingAdverts() const { return true; }
    static std::string LastInterstitial() {
        return Vantor::Scripts::Systems::Advertising::AdvertisingManager::InterstitialAdPlacement();
    }
    // After a relaunch reset the statics: the scene again, the test's network and its
    // analytics ear.
    void RelaunchIntoScene() {
        Relaunch();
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

    RecordingAdverts* recording = nullptr;
    RecordingAdverts& adverts() { return *recording; }
};

}  // namespace QuilloTest
