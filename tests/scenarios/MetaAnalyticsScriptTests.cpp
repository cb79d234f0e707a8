// The meta-game's analytics as the real binary sends them on a fresh data folder: every
// way a skin is unlocked, the daily reward and the adverts of the shop and the offers
// reach the trace from the screens a player uses, and every event's parameters arrive at
// every service in the order the event lists them.
#include "scenarios/ScriptRun.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;
using Ordered = nlohmann::ordered_json;

using QuilloTest::Replies;
bool Built() { return QuilloTest::GameBuilt(); }

// The parameters of every event that has two or more, in the order they are listed.
const std::map<std::string, std::vector<std::string>>& Catalogue() {
    // Built once, on the first call, and returned by reference, so iterators from separate calls
    // belong to the same map and can be compared.
    static const std::map<std::string, std::vector<std::string>> c = {
        {"level_start", {"level_number", "level_name", "level_count", "level_loop", "level_type"}},
        {"level_finish",
         {"level_number", "level_name", "level_count", "result", "time", "progress", "continue", "level_loop", "level_type"}},
        {"skin_unlock", {"skin_type", "skin_rarity", "unlock_type", "skin_name"}},
        {"daily_reward", {"reward_type", "day_count"}},
        {"daily_task", {"type", "result"}},
        {"rate_us", {"rate_result", "show_reason"}},
        {"video_ads_available", {"ad_type", "placement", "result", "connection"}},
        {"video_ads_started", {"ad_type", "placement", "result", "connection"}},
        {"video_ads_watch", {"ad_type", "placement", "result", "connection"}},
        {"purchase", {"currency", "value", "networkName", "adUnitIdentifier", "location"}},
    };
    return c;
}

// The run's output read with the order of every object kept.
std::vector<Ordered> RunOrdered(const std::string& name, const std::string& script, bool rewardDue = false,
                         const std::map<std::string, int>& seeded = {}) {
    // Each run has its own folder, named by the caller. Seeded values are written to the store
    // before the game starts, and the store object is gone by the end of the block, so the game
    // opens the data by itself.
    const std::string dir = QuilloTest::TempDir(name);
    if (!seeded.empty()) {
        auto opened = Engine::Store::Open(dir + "/data");
        for (const auto& [key, value] : seeded) opened.store->SetInt32(key, value);
    }
    // The lines RunScript returns are not used here: plain nlohmann::json sorts object keys by
    // name, which would hide the order under test. The output file is read again with ordered_json
    // instead. A line that does not parse becomes a discarded value, which the helpers below skip
    // because it is not an object.
    QuilloTest::RunScript(dir, script, 0, rewardDue);
    std::vector<Ordered> lines;
    std::ifstream read(dir + "/out.jsonl");
    for (std::string line; std::getline(read, line);)
        if (!line.empty()) lines.push_back(Ordered::parse(line, nullptr, false));
    return lines;
}

// Returns the parameters of each matching event in the order they were sent. The same event goes
// to more than one service, so filtering by provider keeps it from being counted twice: five daily
// rewards give five entries, not ten.
std::vector<Ordered> Analytics(const std::vector<Ordered>& lines, const std::string& name, const std::string& provider = "AppMetrica") {
    std::vector<Ordered> out;
    for (const auto& l : lines)
        if (l.is_object() && l.value("event", "") == "analytics" && l.value("name", "") == name &&
            l.value("provider", "") == provider)
            out.push_back(l["params"]);
    return out;
}

// All three values must match within a single event; a skin type from one unlock and a rarity from
// another do not add up to a hit.
bool HasUnlock(const std::vector<Ordered>& lines, const std::string& skinType, const std::string& rarity,
               const std::string& unlockType) {
    for (const auto& p : Analytics(lines, "skin_unlock"))
        if (p["skin_type"] == skinType && p["skin_rarity"] == rarity && p["unlock_type"] == unlockType) return true;
    return false;
}

// Each advert of a placement was asked for, started and watched.
void ExpectAdvertEvents(const std::vector<Ordered>& lines, const std::string& placement) {
    // A run may send the same event for several placements, so one match per event name is enough.
    // Each name is checked separately, so a failure tells which step of the advert is absent.
    for (const char* name : {"video_ads_available", "video_ads_started", "video_ads_watch"}) {
        bool seen = false;
        for (const auto& p : Analytics(lines, name)) seen |= p["placement"] == placement;
        EXPECT_TRUE(seen) << name << " with the placement " << placement;
    }
}

// Every analytics line of the run: its parameters in the catalogue's order.
void ExpectCatalogueOrder(const std::vector<Ordered>& lines, std::set<std::string>& checked) {
    // Looks at all providers, unlike Analytics. Comparing the whole key list catches a missing or
    // an extra parameter as well as a swapped one. Events outside the catalogue are skipped. Each
    // event compared is noted in checked as provider and name, for example "Firebase:purchase",
    // even when its order was wrong, because EXPECT_EQ does not stop the loop.
    for (const auto& l : lines) {
        if (!l.is_object() || l.value("event", "") != "analytics") continue;
        const auto it = Catalogue().find(l.value("name", ""));
        if (it == Catalogue().end()) continue;
        std::vector<std::string> keys;
        for (auto p = l["params"].begin(); p != l["params"].end(); ++p) keys.push_back(p.key());
        EXPECT_EQ(keys, it->second) << l.dump();
        checked.insert(l.value("provider", "") + ":" + it->first);
    }
}

// Only replies to commands carry "ok"; events and log lines without it are passed over.
void ExpectAllOk(const std::vector<Ordered>& lines) {
    for (const auto& l : lines)
        if (l.is_object() && l.contains("ok")) {
            EXPECT_TRUE(l.value("ok", false)) << l.dump();
        }
}

// Ends each entry with a newline, since the script has one command per line. An entry may hold
// several commands joined by newlines, as OpenShop does.
std::string Lines(std::initializer_list<const char*> lines) {
    std::string s;
    for (const char* l : lines) (s += l) += "\n";
    return s;
}

// The short advance after the click lets frames run, so the shop can react before the next command
// presses something in it.
const char* OpenShop = R"({"cmd":"click","handler":"OnShopButtonClick"})" "\n" R"({"cmd":"advance","seconds":0.1})";
// The offer's Next starts the level.
const char* Next = R"({"cmd":"click","button":"Game/Interface/Special Skin Offer/Next"})" "\n" R"({"cmd":"advance","seconds":0.5})";
const char* CloseShop = R"({"cmd":"click","button":"Game/Interface/Shop/Return"})" "\n" R"({"cmd":"advance","seconds":0.1})";

// Plays four separate runs of the game, each on its own data folder, and reads the events each one
// left behind. The set of checked events is shared by all four and judged at the end, so a new run
// has to pass through ExpectCatalogueOrder before that last loop to count.
TEST(MetaAnalyticsScript, EverySkinUnlockAndAdvertOfTheMetaGameIsSentFromItsScreenInCatalogueOrder) {
    if (!Built()) GTEST_SKIP() << "the game binary is not built";
    std::set<std::string> checked;

    // The shop: a Common and a Rare skin bought, on the fourth visits a Common and a Rare
    // skin for an advert, then an Epic one selected and unlocked for an advert.
    std::string shop = Lines({R"({"cmd":"advance","seconds":1.5})", R"({"cmd":"console","variable":"Money Amount","value":5000})",
                              R"({"cmd":"ads","next":"watch"})", R"({"cmd":"advance","seconds":6})", OpenShop,
                              R"({"cmd":"click","button":"Game/Interface/Shop/Common Page/Buy"})",
                              R"({"cmd":"advance","seconds":4})", R"({"cmd":"click","button":"Game/Interface/Shop/Tabs/Rare"})",
                              R"({"cmd":"click","button":"Game/Interface/Shop/Rare Page/Buy"})",
                              R"({"cmd":"advance","seconds":4})", CloseShop, OpenShop, CloseShop, OpenShop, CloseShop, OpenShop,
                              R"({"cmd":"click","button":"Game/Interface/Shop/Common Page/Advert"})",
                              R"({"cmd":"advance","seconds":12})", CloseShop, OpenShop, CloseShop, OpenShop, CloseShop,
                              OpenShop, CloseShop, OpenShop, R"({"cmd":"click","button":"Game/Interface/Shop/Tabs/Rare"})",
                              R"({"cmd":"click","button":"Game/Interface/Shop/Rare Page/Advert"})",
                              R"({"cmd":"advance","seconds":12})", R"({"cmd":"click","button":"Game/Interface/Shop/Tabs/Epic"})",
                              R"({"cmd":"click","handler":"OnSkinButtonClick"})", R"({"cmd":"advance","seconds":0.1})",
                              R"({"cmd":"click","button":"Game/Interface/Shop/Epic Page/Unlock"})",
                              R"({"cmd":"advance","seconds":12})"});
    // The script opens the shop eight times: the Common advert is pressed on the fourth visit and
    // the Rare one on the eighth. Removing a close and open pair moves a press to another visit.
    // The 5000 money set at the start pays for both purchases.
    const auto a = RunOrdered("meta-analytics-shop", shop);
    ExpectAllOk(a);
    // The unlock type tells how the skin was obtained: Buy sends random_currency, Advert sends
    // random_ads, and the Epic skin picked by hand sends specific_ads.
    EXPECT_TRUE(HasUnlock(a, "gloves", "common", "random_currency"));
    EXPECT_TRUE(HasUnlock(a, "gloves", "rare", "random_currency"));
    EXPECT_TRUE(HasUnlock(a, "gloves", "common", "random_ads"));
    EXPECT_TRUE(HasUnlock(a, "gloves", "rare", "random_ads"));
    EXPECT_TRUE(HasUnlock(a, "gloves", "epic", "specific_ads"));
    for (const char* placement : {"open_common_skin", "open_rare_skin", "open_epic_skin"}) ExpectAdvertEvents(a, placement);
    ExpectCatalogueOrder(a, checked);

    // The free offers of levels 5 (an enemy livery) and 7 (a rope), each level then started.
    const std::string offers = Lines({R"({"cmd":"advance","seconds":1.5})", R"({"cmd":"console","variable":"Level","value":5})",
                                      R"({"cmd":"advance","seconds":0.5})", R"({"cmd":"click","handler":"OnPlayButtonClick"})",
                                      R"({"cmd":"advance","seconds":0.2})",
                                      R"({"cmd":"click","button":"Game/Interface/Special Skin Offer/Free/Take"})",
                                      R"({"cmd":"advance","seconds":4})", Next, R"({"cmd":"console","variable":"Level","value":7})",
                                      R"({"cmd":"advance","seconds":0.5})", R"({"cmd":"click","handler":"OnPlayButtonClick"})",
                                      R"({"cmd":"advance","seconds":0.2})",
                                      R"({"cmd":"click","button":"Game/Interface/Special Skin Offer/Free/Take"})",
                                      R"({"cmd":"advance","seconds":4})", Next});
    const auto b = RunOrdered("meta-analytics-offers", offers);
    ExpectAllOk(b);
    // A free offer is also reported as random_ads, although this script never asks for an advert
    // to be watched.
    EXPECT_TRUE(HasUnlock(b, "enemy_body", "common", "random_ads"));
    EXPECT_TRUE(HasUnlock(b, "special_rope", "common", "random_ads"));
    ExpectCatalogueOrder(b, checked);

    // Past level 10 the enemy livery costs an advert: the placement get_skin.
    const std::string paid = Lines({R"({"cmd":"ads","next":"watch"})", R"({"cmd":"advance","seconds":7})",
                                    R"({"cmd":"click","handler":"OnPlayButtonClick"})", R"({"cmd":"advance","seconds":0.2})",
                                    R"({"cmd":"click","button":"Game/Interface/Special Skin Offer/Advert/Active"})",
                                    R"({"cmd":"advance","seconds":10})"});
    // The level is seeded in the store and not set from the console, so the game already starts at
    // 15. The location index is given as one less, 14.
    const auto c = RunOrdered("meta-analytics-paid-offer", paid, false, {{"CurrentLevel", 15}, {"CurrentLocationIndex", 14}});
    ExpectAllOk(c);
    ExpectAdvertEvents(c, "get_skin");
    EXPECT_TRUE(HasUnlock(c, "enemy_body", "common", "random_ads"));
    ExpectCatalogueOrder(c, checked);

    // Five days of the login reward: money four times, then a skin (not equipped).
    std::string days;
    for (int day = 1; day <= 5; ++day) {
        // Each pass starts at a fresh launch and takes that day's reward from its popup.
        days += Lines({R"({"cmd":"advance","seconds":2.6})", R"({"cmd":"click","button":"Game/Interface/Daily Reward/Popup/Get"})",
                       R"({"cmd":"advance","seconds":1})"});
        // 25 hours is more than a full day, so each relaunch falls on a later day. Five rewards
        // need only four of these steps, so the last day has none.
        if (day < 5) days += Lines({R"({"cmd":"clock","advance_hours":25})", R"({"cmd":"relaunch"})"});
    }
    // The only run that passes rewardDue; the others leave it false.
    const auto d = RunOrdered("meta-analytics-reward", days, /*rewardDue=*/true);
    ExpectAllOk(d);
    const auto rewards = Analytics(d, "daily_reward");
    // An assert, because the loop below indexes five entries and would read past the end of a
    // shorter list.
    ASSERT_EQ(rewards.size(), 5u);
    for (int day = 1; day <= 5; ++day) {
        // The events are in sending order, so day 1 is at index 0 and day 5, the skin, at index 4.
        const auto& p = rewards[static_cast<std::size_t>(day - 1)];
        EXPECT_EQ(p["day_count"], day);
        EXPECT_EQ(p["reward_type"], day < 5 ? "money" : "skin");
    }
    int skinUnlocks = 0;
    // The whole condition is evaluated before the addition and adds 1 or 0, so this counts the
    // gloves unlocked by the daily reward. Unlocks of other kinds leave the count alone.
    for (const auto& p : Analytics(d, "skin_unlock")) skinUnlocks += p["unlock_type"] == "daily_reward" && p["skin_type"] == "gloves";
    EXPECT_EQ(skinUnlocks, 1);
    ExpectCatalogueOrder(d, checked);

    // Both services of each of these events were seen in order.
    for (const char* name : {"skin_unlock", "daily_reward", "video_ads_available", "video_ads_started", "video_ads_watch",
                             "level_start", "purchase"})
        for (const char* provider : {"AppMetrica", "Firebase"})
            if (std::string(name) != "purchase" || std::string(provider) == "Firebase") {
                // ExpectCatalogueOrder passes without comparing anything when an event was never
                // sent, so this makes sure that each pair really occurred in one of the four runs.
                // Seven events at two services, less the purchase that is expected only at
                // Firebase, make 13 pairs.
                EXPECT_TRUE(checked.count(std::string(provider) + ":" + name)) << provider << ":" << name;
            }
}

}  // namespace
