/*
 * Checks how GameDataManager handles skin ownership, prices, the lists of locked skins, the shop
 * counter and the schedule of special skins. A skin is identified by its position in Hands, and
 * the locked lists hold such positions. Buying through UnlockSkin updates lists and prices at
 * once, whereas a skin unlocked in another way shows up in them only after a relaunch rebuilds
 * them from saved values; many tests therefore compare the state on both sides of a restart. The
 * recorder collects the tasks and analytics sent out along the way.
 */
#include "game/GameProcessFixture.h"
#include "framework/bus/PubSubManager.h"
#include "framework/currency/GameCurrencyManager.h"
#include "framework/save/SaveManager.h"
#include "game/managers/GameDataManager.h"
#include "game/managers/GameDataRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using Quillo::Scripts::Game::Data::HandsRarityType;
using Quillo::Scripts::Game::Events::LevelSetEvent;
using Quillo::Scripts::Game::Events::UnlockAllSkinsEvent;
using Quillo::Scripts::Game::Managers::GameDataManager;
using Quillo::Scripts::Game::Tasks::DailyTaskType;
using Vantor::Scripts::Systems::Currency::GameCurrencyManager;
using Vantor::Scripts::Systems::PubSub::PubSubManager;
using Vantor::Scripts::Systems::Save::SaveManager;

// Launches the game for each test with the recorder attached to its world, and offers helpers that
// compare the manager's static lists with the skins themselves.
class Skins : public QuilloTest::GameProcessFixture {
protected:
    void SetUp() override {
        ProcessFixture::SetUp();
        Launch();
        recorder.RegisterGameScene(world());
    }
    // Keeps the order of SetUp: the process is started first, then the recorder is registered with
    // the world that belongs to it.
    void RelaunchWithScene() {
        Relaunch();
        recorder.RegisterGameScene(world());
    }
    // Collects the positions of all skins of one rarity in ascending order, whether owned or not.
    // It equals a locked list only while no skin of that rarity is owned.
    static std::vector<int> Indexes(HandsRarityType rarity) {
        std::vector<int> out;
        for (int i = 0; i < static_cast<int>(GameDataManager::Hands.size()); ++i)
            if (GameDataManager::Hands[static_cast<std::size_t>(i)].handsRarityType() == rarity) out.push_back(i);
        return out;
    }
    // Every skin not owned sits in exactly the list its rarity (and Opened) names.
    static void ExpectListsMatchOwnership() {
        for (int i = 0; i < static_cast<int>(GameDataManager::Hands.size()); ++i) {
            const auto& hand = GameDataManager::Hands[static_cast<std::size_t>(i)];
            // Counts occurrences instead of testing for presence, so an index listed twice gives 2
            // and fails as well.
            auto in = [i](const std::vector<int>& l) { return std::count(l.begin(), l.end(), i); };
            const auto common = in(GameDataManager::LockedCommonSkins), rare = in(GameDataManager::LockedRareSkins),
                       opened = in(GameDataManager::OpenedAndLockedEpicSkins), hidden = in(GameDataManager::NotOpenedEpicSkins);
            const bool locked = !hand.Unlocked();
            // The condition converts to 0 or 1 and is compared with the count. An owned skin must
            // be in none of the four lists, and a locked one in a single list.
            EXPECT_EQ(common, locked && hand.handsRarityType() == HandsRarityType::Common) << hand.name();
            EXPECT_EQ(rare, locked && hand.handsRarityType() == HandsRarityType::Rare) << hand.name();
            EXPECT_EQ(opened, locked && hand.handsRarityType() == HandsRarityType::Epic && hand.Opened()) << hand.name();
            EXPECT_EQ(hidden, locked && hand.handsRarityType() == HandsRarityType::Epic && !hand.Opened()) << hand.name();
        }
    }

    // Each recorded task is a pair of kind and amount; each analytics entry has a name and JSON
    // parameters.
    QuilloTest::GameDataRecorder recorder;
};

TEST_F(Skins, FreshInstallationOwnsTheStartingSkinOnly) {
    ASSERT_GE(GameDataManager::Hands.size(), 12u);
    // With the skins sorted by rarity, the indexes of one rarity form an unbroken block.
    EXPECT_TRUE(std::is_sorted(GameDataManager::Hands.begin(), GameDataManager::Hands.end(),
                               [](const auto& a, const auto& b) { return a.handsRarityType() < b.handsRarityType(); }));
    EXPECT_EQ(GameDataManager::CurrentSkinIndex(), 0);
    EXPECT_TRUE(GameDataManager::Hands[0].Unlocked());
    EXPECT_EQ(GameDataManager::UnlockedSkinsCount(), 1);
    // Prices follow the number of skins counted as owned: 100 times that number for a Common, 200
    // times for a Rare. The starting skin alone gives 100 and 200.
    EXPECT_EQ(GameDataManager::GetPriceForCommonSkin(), 100);
    EXPECT_EQ(GameDataManager::GetPriceForRareSkin(), 200);
    EXPECT_FALSE(GameDataManager::AllSkinsOpened());
    EXPECT_EQ(GameDataManager::OpenShopCounter(), 0);
    EXPECT_EQ(GameDataManager::LockedRareSkins, Indexes(HandsRarityType::Rare));
    EXPECT_EQ(GameDataManager::OpenedAndLockedEpicSkins, Indexes(HandsRarityType::Epic));
    EXPECT_TRUE(GameDataManager::NotOpenedEpicSkins.empty());
    ExpectListsMatchOwnership();
    EXPECT_FALSE(SaveManager::Exists("UnlockedClassic"));  // defaults are not written
}

TEST_F(Skins, BuyingACommonOrRareSkinRaisesBothPricesButAnEpicDoesNot) {
    int changes = 0, epics = 0;
    // The second token argument, 1 here and 2 below, tells apart the two handlers registered for
    // the same object.
    GameDataManager::ChangeSkinAction.Add(Engine::HandlerKey::Token(this, 1), [&] { ++changes; });
    GameDataManager::UnlockEpicSkinAction.Add(Engine::HandlerKey::Token(this, 2), [&] { ++epics; });

    // The index is copied out first, because UnlockSkin removes it from this very list.
    const int common = GameDataManager::LockedCommonSkins.front();
    GameDataManager::UnlockSkin(common);
    // Two skins are counted now, which gives 2 x 100 and 2 x 200.
    EXPECT_EQ(GameDataManager::GetPriceForCommonSkin(), 200);
    EXPECT_EQ(GameDataManager::GetPriceForRareSkin(), 400);
    // Buying a skin also equips it and saves the choice straight away.
    EXPECT_EQ(GameDataManager::CurrentSkinIndex(), common);
    EXPECT_EQ(SaveManager::Load<int>("CurrentSkinIndex", -1), common);
    EXPECT_EQ(changes, 1);
    ASSERT_EQ(recorder.tasks.size(), 1u);
    EXPECT_EQ(recorder.tasks[0], std::make_pair(DailyTaskType::UnlockSkin, 1));

    const int rare = GameDataManager::LockedRareSkins.back();
    GameDataManager::UnlockSkin(rare);
    EXPECT_EQ(GameDataManager::GetPriceForCommonSkin(), 300);
    EXPECT_EQ(GameDataManager::GetPriceForRareSkin(), 600);

    const int epic = GameDataManager::OpenedAndLockedEpicSkins[1];
    GameDataManager::UnlockSkin(epic);
    // An Epic is left out of the count behind the prices, so the Common price stays at 300.
    EXPECT_EQ(GameDataManager::GetPriceForCommonSkin(), 300);
    EXPECT_EQ(epics, 1);
    // All three purchases changed the equipped skin, while the Epic action fired for the last one
    // only.
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(GameDataManager::CurrentSkinIndex(), epic);
    EXPECT_EQ(std::count(GameDataManager::OpenedAndLockedEpicSkins.begin(), GameDataManager::OpenedAndLockedEpicSkins.end(), epic), 0);
    ExpectListsMatchOwnership();
    // Removal keeps the rest in order.
    EXPECT_TRUE(std::is_sorted(GameDataManager::LockedCommonSkins.begin(), GameDataManager::LockedCommonSkins.end()));
    EXPECT_TRUE(std::is_sorted(GameDataManager::LockedRareSkins.begin(), GameDataManager::LockedRareSkins.end()));
}

TEST_F(Skins, AllSkinsOpenedOnlyOnceTheLastCommonAndRareAreOwned) {
    // The loop runs over a copy. UnlockSkin erases from the list, and iterating over the list
    // itself would leave the loop with invalid iterators.
    for (int i : std::vector<int>(GameDataManager::LockedCommonSkins)) GameDataManager::UnlockSkin(i);
    EXPECT_FALSE(GameDataManager::AllSkinsOpened());
    const auto rares = GameDataManager::LockedRareSkins;
    // Stops one short of the end so that a single Rare stays locked. Writing k + 1 < size() also
    // avoids the wrap-around that size() - 1 has on an empty list.
    for (std::size_t k = 0; k + 1 < rares.size(); ++k) GameDataManager::UnlockSkin(rares[k]);
    EXPECT_FALSE(GameDataManager::AllSkinsOpened());
    EXPECT_FALSE(SaveManager::Load<bool>("AllSkinsOpened", false));
    GameDataManager::UnlockSkin(rares.back());
    EXPECT_TRUE(GameDataManager::AllSkinsOpened());
    EXPECT_TRUE(SaveManager::Load<bool>("AllSkinsOpened", false));
    // Epic skins do not count toward it.
    EXPECT_FALSE(GameDataManager::OpenedAndLockedEpicSkins.empty());
}

TEST_F(Skins, ASkinUnlockedDirectlyIsCountedFromTheNextLaunch) {
    const int common = GameDataManager::LockedCommonSkins.front();
    GameDataManager::Hands[static_cast<std::size_t>(common)].Open();
    // Unlocking on the skin itself records ownership but bypasses the manager, so the list, the
    // price and the equipped skin stay as they were until the restart.
    GameDataManager::Hands[static_cast<std::size_t>(common)].Unlock();  // a daily reward does this
    EXPECT_EQ(GameDataManager::LockedCommonSkins.front(), common);
    EXPECT_EQ(GameDataManager::GetPriceForCommonSkin(), 100);
    EXPECT_EQ(GameDataManager::CurrentSkinIndex(), 0);  // not equipped

    RelaunchWithScene();
    EXPECT_TRUE(GameDataManager::Hands[static_cast<std::size_t>(common)].Unlocked());
    EXPECT_EQ(std::count(GameDataManager::LockedCommonSkins.begin(), GameDataManager::LockedCommonSkins.end(), common), 0);
    // The rebuilt count includes the skin, so two owned skins give 200.
    EXPECT_EQ(GameDataManager::GetPriceForCommonSkin(), 200);
    ExpectListsMatchOwnership();
}

TEST_F(Skins, UnlockAllSkinsFromTheConsoleOwnsEverySkinAndRebuildsAtTheNextLaunch) {
    const auto commonsBefore = GameDataManager::LockedCommonSkins;
    // Cleared so that the count below covers this event alone.
    recorder.tasks.clear();
    PubSubManager::Publish(UnlockAllSkinsEvent{});
    for (const auto& hand : GameDataManager::Hands) EXPECT_TRUE(hand.Unlocked()) << hand.name();
    // One task is reported per skin, including the starting skin that was already owned.
    EXPECT_EQ(recorder.tasks.size(), GameDataManager::Hands.size());
    // The lists and prices still describe the time before the event; they catch up after the
    // relaunch below.
    EXPECT_EQ(GameDataManager::LockedCommonSkins, commonsBefore);
    EXPECT_EQ(GameDataManager::GetPriceForCommonSkin(), 100);

    RelaunchWithScene();
    EXPECT_TRUE(GameDataManager::LockedCommonSkins.empty());
    EXPECT_TRUE(GameDataManager::LockedRareSkins.empty());
    EXPECT_TRUE(GameDataManager::OpenedAndLockedEpicSkins.empty());
    const int commonAndRare = static_cast<int>(Indexes(HandsRarityType::Common).size() + Indexes(HandsRarityType::Rare).size());
    // Every skin is owned by now, but the count takes in Common and Rare only. That is also why
    // buying an Epic does not raise prices.
    EXPECT_EQ(GameDataManager::UnlockedSkinsCount(), commonAndRare);
}

TEST_F(Skins, EpicSkinsNotYetOpenedAreKeptApart) {
    const int epic = Indexes(HandsRarityType::Epic).back();
    // An Epic counts as opened by default, so false has to be stored under its key. The lists pick
    // it up when they are rebuilt at the relaunch.
    SaveManager::Save<bool>("Opened" + GameDataManager::Hands[static_cast<std::size_t>(epic)].name(), false);
    RelaunchWithScene();
    EXPECT_EQ(GameDataManager::NotOpenedEpicSkins, std::vector<int>{epic});
    ExpectListsMatchOwnership();
    GameDataManager::Hands[static_cast<std::size_t>(epic)].Open();
    RelaunchWithScene();
    EXPECT_TRUE(GameDataManager::NotOpenedEpicSkins.empty());
    // The rebuilt list is in index order, so the last Epic returns to the end of it.
    EXPECT_EQ(GameDataManager::OpenedAndLockedEpicSkins.back(), epic);
}

TEST_F(Skins, AnUnknownSkinIndexChangesNothing) {
    QuilloTest::LogCapture logs;
    const int n = static_cast<int>(GameDataManager::Hands.size());
    // Covers the index just below the range, the first one past the end, and one far beyond it.
    for (int bad : {-1, n, n + 50}) {
        GameDataManager::UnlockSkin(bad);
        GameDataManager::ChangeSkin(bad);
    }
    EXPECT_EQ(GameDataManager::CurrentSkinIndex(), 0);
    EXPECT_EQ(GameDataManager::GetPriceForCommonSkin(), 100);
    EXPECT_TRUE(recorder.tasks.empty());
    EXPECT_TRUE(logs.Contains("GameDataManager.UnlockSkin: no skin with index -1"));
    EXPECT_TRUE(logs.Contains("GameDataManager.ChangeSkin: no skin with index " + std::to_string(n)));
}

TEST_F(Skins, ShopMarkerNeedsMoneyForALockedSkinOfThatRarity) {
    struct Case { float money; bool commonsLeft; bool expected; };
    // With one skin owned: a Common costs 100, a Rare 200. Buying every Common first
    // raises the Rare price by the number bought.
    const Case cases[] = {{0, true, false}, {99, true, false}, {100, true, true}};
    for (const Case& c : cases) {
        GameCurrencyManager::SetCurrencyAmount(c.money);
        EXPECT_EQ(GameDataManager::CheckNotificationForShop(), c.expected) << c.money;
    }
    for (int i : std::vector<int>(GameDataManager::LockedCommonSkins)) GameDataManager::UnlockSkin(i);
    const int rarePrice = GameDataManager::GetPriceForRareSkin();
    // One below the Rare price is still far more than a Common costs, as a Common is half the
    // price. The marker must stay off because no Common is left to buy.
    GameCurrencyManager::SetCurrencyAmount(static_cast<float>(rarePrice) - 1);
    EXPECT_FALSE(GameDataManager::CheckNotificationForShop());
    GameCurrencyManager::SetCurrencyAmount(static_cast<float>(rarePrice));
    EXPECT_TRUE(GameDataManager::CheckNotificationForShop());
    for (int i : std::vector<int>(GameDataManager::LockedRareSkins)) GameDataManager::UnlockSkin(i);
    GameCurrencyManager::SetCurrencyAmount(1e9f);
    // Only Epics are still locked here, and they do not switch the marker on, however much money
    // there is.
    EXPECT_FALSE(GameDataManager::CheckNotificationForShop());
}

TEST_F(Skins, ShopCounterCountsVisitsAcrossRestarts) {
    for (int i = 0; i < 3; ++i) GameDataManager::OpenShop();
    RelaunchWithScene();
    EXPECT_EQ(GameDataManager::OpenShopCounter(), 3);
    GameDataManager::OpenShop();
    // The fourth visit makes the counter 4, so the 0 read after the restart shows that the reset
    // itself was stored.
    GameDataManager::ResetOpenShopCounter();
    RelaunchWithScene();
    EXPECT_EQ(GameDataManager::OpenShopCounter(), 0);
}

TEST_F(Skins, SpecialSkinsAreOfferedOncePerTenLevelsAndLastOneCompletedLevel) {
    EXPECT_EQ(GameDataManager::TargetLevelForSpecialEnemySkin(), 5);
    EXPECT_EQ(GameDataManager::TargetLevelForSpecialRopeSkin(), 7);
    // The defaults passed here, 99 and 0, differ from the results, so the first launch must
    // already have saved its setup.
    EXPECT_EQ(SaveManager::Load<int>("CurrentSpecialEnemySkinIndex", 99), -1);
    EXPECT_EQ(SaveManager::Load<int>("TargetLevelForSpecialRopeSkin", 0), 7);
    EXPECT_FALSE(GameDataManager::CheckLevelForSpecialEnemySkin());  // level 1

    PubSubManager::Publish(LevelSetEvent{5});
    // This check is more than a query: when it returns true it also moves the target on by ten,
    // from 5 to 15. Asking twice for the same level therefore gives true, then false.
    EXPECT_TRUE(GameDataManager::CheckLevelForSpecialEnemySkin());
    EXPECT_EQ(GameDataManager::TargetLevelForSpecialEnemySkin(), 15);
    EXPECT_FALSE(GameDataManager::CheckLevelForSpecialEnemySkin());  // a replay of level 5
    EXPECT_FALSE(GameDataManager::CheckLevelForSpecialRopeSkin());

    GameDataManager::ActivateSpecialEnemySkin();
    const int chosen = GameDataManager::CurrentSpecialEnemySkinIndex();
    // The skin is drawn at random, so only the range is tested. ASSERT stops the test here if
    // nothing was chosen, since the name expected below is built from the index.
    ASSERT_GE(chosen, 0);
    ASSERT_LT(chosen, static_cast<int>(GameDataManager::SpecialEnemySkins.size()));
    EXPECT_EQ(SaveManager::Load<int>("CurrentSpecialEnemySkinIndex", -1), chosen);
    ASSERT_EQ(recorder.analytics.size(), 1u);
    EXPECT_EQ(recorder.analytics[0].name, "skin_unlock");
    // Names in analytics count from one, so index 0 is reported as "skin_1".
    EXPECT_EQ(recorder.analytics[0].parameters,
              (nlohmann::json{{"skin_type", "enemy_body"}, {"skin_rarity", "common"}, {"unlock_type", "random_ads"},
                              {"skin_name", "skin_" + std::to_string(chosen + 1)}}));

    // Failing keeps it; a restart keeps it; completing the level ends it.
    GameDataManager::LevelFailed();
    RelaunchWithScene();
    EXPECT_EQ(GameDataManager::CurrentSpecialEnemySkinIndex(), chosen);
    // The moved target is stored as well; otherwise the offer for level 5 would come back after a
    // restart.
    EXPECT_EQ(GameDataManager::TargetLevelForSpecialEnemySkin(), 15);
    GameDataManager::LevelComplete();
    EXPECT_EQ(GameDataManager::CurrentSpecialEnemySkinIndex(), -1);
    EXPECT_EQ(SaveManager::Load<int>("CurrentSpecialEnemySkinIndex", 0), -1);

    PubSubManager::Publish(LevelSetEvent{7});
    // Ropes follow a schedule of their own, from 7 to 17, and are not affected by the enemy
    // target.
    EXPECT_TRUE(GameDataManager::CheckLevelForSpecialRopeSkin());
    EXPECT_EQ(GameDataManager::TargetLevelForSpecialRopeSkin(), 17);
    GameDataManager::ActivateSpecialRopeSkin();
    const int rope = GameDataManager::CurrentSpecialRopeSkinIndex();
    ASSERT_GE(rope, 0);
    // The last entry is used because the enemy skin was recorded before it.
    EXPECT_EQ(recorder.analytics.back().parameters.at("skin_type"), "special_rope");
    EXPECT_EQ(recorder.analytics.back().parameters.at("skin_name"), "skin_" + std::to_string(rope + 1));
    GameDataManager::LevelComplete();
    EXPECT_EQ(GameDataManager::CurrentSpecialRopeSkinIndex(), -1);

    PubSubManager::Publish(LevelSetEvent{15});
    EXPECT_TRUE(GameDataManager::CheckLevelForSpecialEnemySkin());
    EXPECT_EQ(GameDataManager::TargetLevelForSpecialEnemySkin(), 25);
}

TEST_F(Skins, EverySpecialSkinCanBeDrawn) {
    std::set<int> enemies, ropes;
    // Enough draws to make a miss practically impossible for a short list: with five equally
    // likely skins, a given one stays undrawn with a probability of 0.8 to the power of 200, about
    // 4 in 10^20.
    for (int i = 0; i < 200; ++i) {
        GameDataManager::ActivateSpecialEnemySkin();
        GameDataManager::ActivateSpecialRopeSkin();
        enemies.insert(GameDataManager::CurrentSpecialEnemySkinIndex());
        ropes.insert(GameDataManager::CurrentSpecialRopeSkinIndex());
    }
    EXPECT_EQ(enemies.size(), GameDataManager::SpecialEnemySkins.size());
    EXPECT_EQ(ropes.size(), GameDataManager::SpecialRopeSkins.size());
    // std::set keeps its elements sorted, so begin is the smallest index drawn and rbegin the
    // largest; both ends of the range must be reachable.
    EXPECT_EQ(*enemies.begin(), 0);
    EXPECT_EQ(*ropes.rbegin(), static_cast<int>(GameDataManager::SpecialRopeSkins.size()) - 1);
}

TEST_F(Skins, WithNoSpecialSkinsAuthoredTakingTheOfferChangesNothing) {
    // Emptying the list leaves nothing to draw from. The index must stay at -1, and no analytics
    // entry may be sent for a skin that was not given.
    GameDataManager::SpecialEnemySkins.clear();
    QuilloTest::LogCapture logs;
    GameDataManager::ActivateSpecialEnemySkin();
    EXPECT_EQ(GameDataManager::CurrentSpecialEnemySkinIndex(), -1);
    EXPECT_TRUE(recorder.analytics.empty());
    EXPECT_TRUE(logs.Contains("\"Special Enemy Skins\" holds no skin"));
}

TEST_F(Skins, FirstSetupOfSpecialSkinsSchedulesFromTheCurrentBlock) {
    struct Case { int level, enemyTarget, ropeTarget; };
    // The targets are the start of the current block of ten plus 5 or 7: level 23 lies in the
    // block from 20 and gives 25 and 27. The target may already be behind the player, as 96 gives
    // 95.
    const Case cases[] = {{1, 5, 7}, {9, 5, 7}, {10, 15, 17}, {23, 25, 27}, {96, 95, 97}};
    for (const Case& c : cases) {
        SaveManager::Save<int>("CurrentLevel", c.level);
        // With all four keys gone, the next launch sets up the schedule as if for the first time.
        for (const char* key : {"CurrentSpecialEnemySkinIndex", "TargetLevelForSpecialEnemySkin",
                                "CurrentSpecialRopeSkinIndex", "TargetLevelForSpecialRopeSkin"})
            SaveManager::Delete(key);
        RelaunchWithScene();
        EXPECT_EQ(GameDataManager::TargetLevelForSpecialEnemySkin(), c.enemyTarget) << c.level;
        EXPECT_EQ(GameDataManager::TargetLevelForSpecialRopeSkin(), c.ropeTarget) << c.level;
        EXPECT_EQ(SaveManager::Load<int>("TargetLevelForSpecialEnemySkin", 0), c.enemyTarget) << c.level;
        EXPECT_EQ(GameDataManager::CurrentSpecialRopeSkinIndex(), -1);
    }
    // Once set up, a later launch leaves the schedule alone.
    SaveManager::Save<int>("CurrentLevel", 40);
    // A fresh setup at level 40 would give 45; the 95 left by the last case must stay.
    RelaunchWithScene();
    EXPECT_EQ(GameDataManager::TargetLevelForSpecialEnemySkin(), 95);
}

TEST_F(Skins, OwnershipAndTheEquippedSkinSurviveARestart) {
    const int rare = GameDataManager::LockedRareSkins.front();
    const int epic = GameDataManager::OpenedAndLockedEpicSkins.front();
    // The order matters: the skin bought last is the one equipped, so the Rare is expected after
    // the restart.
    GameDataManager::UnlockSkin(epic);
    GameDataManager::UnlockSkin(rare);
    RelaunchWithScene();
    EXPECT_EQ(GameDataManager::CurrentSkinIndex(), rare);
    EXPECT_TRUE(GameDataManager::Hands[static_cast<std::size_t>(rare)].Unlocked());
    EXPECT_TRUE(GameDataManager::Hands[static_cast<std::size_t>(epic)].Unlocked());
    // The starting skin and the Rare make 2, with the Epic left out, and the Rare price is
    // therefore 2 x 200.
    EXPECT_EQ(GameDataManager::UnlockedSkinsCount(), 2);
    EXPECT_EQ(GameDataManager::GetPriceForRareSkin(), 400);
    ExpectListsMatchOwnership();
    // Ownership is stored under "Unlocked" followed by the skin's name, so renaming a skin would
    // lose it for existing players.
    EXPECT_TRUE(SaveManager::Load<bool>("Unlocked" + GameDataManager::Hands[static_cast<std::size_t>(rare)].name(), false));
}

}  // namespace
