/*
 * Plays the shop as a customer would and checks what each way of getting a skin costs, unlocks and
 * equips: money, adverts, and taps on skins already owned. Input goes in as protocol clicks or
 * straight to a skin button's OnSkinButtonClick, and advance commands then give the game time to
 * react. Results are read from the static state of GameDataManager and GameCurrencyManager and
 * from which buttons are active. A purchase is settled before its highlight walk plays, so
 * ownership can be checked early, but the next buy has to wait until the walk is over.
 */
#include "framework/advertising/AdvertisingManager.h"
#include "framework/currency/GameCurrencyManager.h"
#include "game/managers/GameDataManager.h"
#include "platform/ui/Text.h"
#include "ui/shop/ShopFixture.h"
#include "ui/shop/ShopManager.h"
#include "ui/shop/SkinPreview.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Quillo::Scripts::Game::Data::HandsRarityType;
using Quillo::Scripts::Game::Managers::GameDataManager;
using Quillo::Scripts::UI::ShopManager;
using Vantor::Scripts::Systems::Advertising::AdvertisingManager;
using Vantor::Scripts::Systems::Currency::GameCurrencyManager;

class Shop : public QuilloTest::ShopFixture {
protected:
    // The path is relative to the shop's root: "Tabs/Rare" clicks "Game/Interface/Shop/Tabs/Rare".
    // It is pasted into the JSON unescaped, so it must hold no quotes or backslashes.
    Json Click(const std::string& rest) { return Run(R"({"cmd":"click","button":")" + At(rest) + R"("})"); }
    // A buy, and the whole highlight walk after it.
    void Buy(const char* page) {
        Click(std::string(page) + "/Buy");
        Run(R"({"cmd":"advance","seconds":4})");
    }
    // Counts by the Unlocked flag of each hand and not by the locked lists, which can lag behind
    // the flags until the next launch.
    static int Owned(HandsRarityType r) {
        int n = 0;
        for (const auto& h : GameDataManager::Hands) n += h.handsRarityType() == r && h.Unlocked();
        return n;
    }
    void WaitForAdvert() {
        Run(R"({"cmd":"ads","next":"watch"})");
        // Loading takes game time, so this steps a second at a time, stops as soon as an advert is
        // ready and gives up after 20 steps.
        for (int i = 0; i < 20 && !AdvertisingManager::IsRewardedAdAvailable(); ++i) Run(R"({"cmd":"advance","seconds":1})");
        ASSERT_TRUE(AdvertisingManager::IsRewardedAdAvailable());
    }
};

TEST_F(Shop, ABuyTakesThePriceOwnsEquipsAndSavesARandomLockedSkinAndPricesRiseWithEachOwned) {
    Open();
    ASSERT_TRUE(Object(Root)->activeSelf());
    // Prices by the number of Common and Rare skins owned (one from the start).
    struct Step { const char* page; int commonBefore, rareBefore; } steps[] = {
        {"Common Page", 100, 200}, {"Rare Page", 200, 400}, {"Common Page", 300, 600},
    };
    float spent = 0;
    // Each pass starts from what the last one left. Both prices follow the same count, 100 and 200
    // times the skins owned, so the Rare purchase in the second pass also lifts the Common price
    // from 200 to 300.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.page);
        EXPECT_EQ(GameDataManager::GetPriceForCommonSkin(), s.commonBefore);
        EXPECT_EQ(GameDataManager::GetPriceForRareSkin(), s.rareBefore);
        const bool rare = std::string(s.page) == "Rare Page";
        if (rare) Click("Tabs/Rare");
        else Click("Tabs/Common");
        const int price = rare ? s.rareBefore : s.commonBefore;
        GameCurrencyManager::SetCurrencyAmount(static_cast<float>(price));  // exactly the price
        // The buttons are read only after a short advance, which lets the shop take in the new
        // amount.
        Run(R"({"cmd":"advance","seconds":0.05})");
        ASSERT_TRUE(ActiveSelf(At(std::string(s.page) + "/Buy"))) << "money equal to the price shows the buy button";
        EXPECT_FALSE(ActiveSelf(At(std::string(s.page) + "/Buy Short")));
        EXPECT_EQ(Object(At(std::string(s.page) + "/Buy/Price"))->GetComponent<Engine::UI::Text>()->text(), std::to_string(price));
        const int ownedBefore = Owned(rare ? HandsRarityType::Rare : HandsRarityType::Common);
        Buy(s.page);
        spent += static_cast<float>(price);
        EXPECT_EQ(GameCurrencyManager::CurrencyAmount(), 0);
        EXPECT_EQ(Owned(rare ? HandsRarityType::Rare : HandsRarityType::Common), ownedBefore + 1);
        // The draw is random, so the test can fix the rarity of the equipped skin but not its
        // index.
        const auto& equipped = GameDataManager::Hands[static_cast<std::size_t>(GameDataManager::CurrentSkinIndex())];
        EXPECT_EQ(equipped.handsRarityType(), rare ? HandsRarityType::Rare : HandsRarityType::Common);
        EXPECT_FALSE(Manager()->IsAnimating());
        EXPECT_FALSE(ActiveSelf(At(std::string(s.page) + "/Buy"))) << "no money left";
        EXPECT_TRUE(ActiveSelf(At(std::string(s.page) + "/Buy Short"))) << "short money greys the button";
    }
    // Four Common and Rare skins are owned after the three purchases: 4 * 100.
    EXPECT_EQ(GameDataManager::GetPriceForCommonSkin(), 400);
    int unlocks = 0;
    for (const auto& a : analytics) unlocks += a.name == "skin_unlock" && a.parameters["unlock_type"] == "random_currency";
    EXPECT_EQ(unlocks, 3);

    const int equipped = GameDataManager::CurrentSkinIndex();
    // From here on the values come from the save, not from what the purchases left in memory.
    Relaunch();
    EXPECT_EQ(GameDataManager::CurrentSkinIndex(), equipped);
    EXPECT_EQ(GameCurrencyManager::CurrencyAmount(), 0) << "the money paid was saved with the skin";
    // One skin from the start and three bought.
    EXPECT_EQ(Owned(HandsRarityType::Common) + Owned(HandsRarityType::Rare), 4);
}

TEST_F(Shop, TheHighlightVisitsEveryLockedSkinOnceAndStopsOnTheOneWon) {
    // Two Common skins left locked: the highlight rests 0.1 s on the first, 0.15 s more
    // and it stops on the second, which was won.
    std::vector<int> locked = GameDataManager::LockedCommonSkins;
    // With three or more locked, the loop below makes at least one purchase before the two skins
    // the test needs are left.
    ASSERT_GE(locked.size(), 3u);
    Open();
    GameCurrencyManager::SetCurrencyAmount(100000);
    Run(R"({"cmd":"advance","seconds":0.05})");
    // Buys all but two: with 5 locked it runs for k = 0, 1 and 2. The test is written as k + 2 <
    // size because size - 2 would wrap round for an unsigned size below 2.
    for (std::size_t k = 0; k + 2 < locked.size(); ++k) {
        Click("Common Page/Buy");
        Run(R"({"cmd":"advance","seconds":4})");
    }
    ASSERT_EQ(GameDataManager::LockedCommonSkins.size(), 2u);
    // A copy, since the next purchase changes the list and both indices are needed after it.
    const std::vector<int> left = GameDataManager::LockedCommonSkins;
    Click("Common Page/Buy");
    Run(R"({"cmd":"advance","seconds":0.05})");
    const int won = GameDataManager::CurrentSkinIndex();
    ASSERT_TRUE(won == left[0] || won == left[1]);
    EXPECT_TRUE(GameDataManager::Hands[static_cast<std::size_t>(won)].Unlocked()) << "owned before the animation plays";
    const int other = won == left[0] ? left[1] : left[0];
    // Now 0.15 s after the click: the outline is on the skin that was not won, and the walk still
    // blocks another buy.
    Run(R"({"cmd":"advance","seconds":0.1})");
    EXPECT_TRUE(Manager()->AllSkins()[static_cast<std::size_t>(other)]->OutlineShown());
    EXPECT_FALSE(Manager()->AllSkins()[static_cast<std::size_t>(won)]->OutlineShown());
    EXPECT_TRUE(Manager()->IsAnimating());
    EXPECT_FALSE(Manager()->CanClickOnOpenButton());
    // At 0.35 s the walk has ended, the outlines are cleared and buying is open again.
    Run(R"({"cmd":"advance","seconds":0.2})");
    EXPECT_FALSE(Manager()->IsAnimating());
    EXPECT_TRUE(Manager()->CanClickOnOpenButton());
    for (int i : left) EXPECT_FALSE(Manager()->AllSkins()[static_cast<std::size_t>(i)]->OutlineShown());

    // The last one: no Common skin is left and none of the three Common buy objects shows.
    Click("Common Page/Buy");
    Run(R"({"cmd":"advance","seconds":1})");
    // With a single locked skin the random draw has one possible result, so the index can be
    // checked exactly.
    EXPECT_EQ(GameDataManager::CurrentSkinIndex(), other);
    for (const char* o : {"Common Page/Buy", "Common Page/Buy Short", "Common Page/Advert"}) EXPECT_FALSE(ActiveSelf(At(o))) << o;
}

TEST_F(Shop, TheFourthVisitWithAnAdvertReadyOffersAdvertsAndLeavingResetsTheCount) {
    // The advert is made ready and the money plentiful first, so that the number of visits alone
    // decides between the Buy and Advert buttons.
    WaitForAdvert();
    GameCurrencyManager::SetCurrencyAmount(1000);
    for (int visit = 1; visit <= 3; ++visit) {
        Open();
        EXPECT_TRUE(ActiveSelf(At("Common Page/Buy"))) << visit;
        EXPECT_FALSE(ActiveSelf(At("Common Page/Advert"))) << visit;
        Close();
    }
    Open();
    EXPECT_EQ(GameDataManager::OpenShopCounter(), 4);
    EXPECT_TRUE(ActiveSelf(At("Common Page/Advert")));
    EXPECT_FALSE(ActiveSelf(At("Common Page/Buy")));
    Close();
    // Closing after visits 1 to 3 kept the count. Closing after the fourth clears it, so the next
    // visit is a first one again and sells for money.
    EXPECT_EQ(GameDataManager::OpenShopCounter(), 0);
    Open();
    EXPECT_TRUE(ActiveSelf(At("Common Page/Buy")));

    // The advert's skin costs nothing and resets the count.
    for (int visit = 2; visit <= 4; ++visit) {
        // The shop is already open on its first visit, so three rounds of close and open bring the
        // count to 4.
        Close();
        Open();
    }
    ASSERT_TRUE(ActiveSelf(At("Common Page/Advert")));
    const int owned = Owned(HandsRarityType::Common);
    Click("Common Page/Advert");
    Run(R"({"cmd":"advance","seconds":12})");
    EXPECT_EQ(Owned(HandsRarityType::Common), owned + 1);
    EXPECT_EQ(GameCurrencyManager::CurrencyAmount(), 1000);
    // The shop has not been closed since the advert, so this zero comes from the advert's skin and
    // not from leaving.
    EXPECT_EQ(GameDataManager::OpenShopCounter(), 0);
    bool placement = false, randomAds = false;
    // One matching line anywhere is enough. The empty defaults let lines that lack these keys
    // count as no match.
    for (const auto& l : lines) placement |= l.value("event", "") == "ads" && l.value("placement", "") == "open_common_skin";
    for (const auto& a : analytics) randomAds |= a.name == "skin_unlock" && a.parameters["unlock_type"] == "random_ads";
    EXPECT_TRUE(randomAds);
    EXPECT_TRUE(placement) << "the advert was asked for with the placement open_common_skin";
}

TEST_F(Shop, EpicSkinsAreSelectedByTapAndUnlockedForAnAdvert) {
    ASSERT_FALSE(GameDataManager::OpenedAndLockedEpicSkins.empty());
    const int epic = GameDataManager::OpenedAndLockedEpicSkins[0];
    Open();
    Click("Tabs/Epic");
    EXPECT_TRUE(ActiveSelf(At("Epic Page/Hint")));
    // The pointer is used across the tab switches below, so the test relies on the shop keeping
    // the same button objects.
    auto* button = Manager()->AllSkins()[static_cast<std::size_t>(epic)].get();
    button->OnSkinButtonClick();
    EXPECT_EQ(ShopManager::CurrentSelectedOpenedEpicSkinIndex, epic);
    EXPECT_TRUE(button->OutlineShown());
    button->OnSkinButtonClick();
    EXPECT_EQ(ShopManager::CurrentSelectedOpenedEpicSkinIndex, -1) << "a second tap deselects";
    // Selects the skin again, so that the change of tabs has a selection to clear.
    button->OnSkinButtonClick();
    Click("Tabs/Rare");
    Click("Tabs/Epic");
    EXPECT_EQ(ShopManager::CurrentSelectedOpenedEpicSkinIndex, -1) << "the Epic tab starts with no selection";

    button->OnSkinButtonClick();
    Run(R"({"cmd":"advance","seconds":0.05})");
    // Either button will do here, because an advert may or may not have loaded yet. Once
    // WaitForAdvert returns, it has to be Unlock.
    EXPECT_TRUE(ActiveSelf(At("Epic Page/Unlock Waiting")) || ActiveSelf(At("Epic Page/Unlock")));
    WaitForAdvert();
    ASSERT_TRUE(ActiveSelf(At("Epic Page/Unlock")));
    Click("Epic Page/Unlock");
    // Twelve seconds let the advert play to its end, and the reward comes after that.
    Run(R"({"cmd":"advance","seconds":12})");
    EXPECT_TRUE(GameDataManager::Hands[static_cast<std::size_t>(epic)].Unlocked());
    EXPECT_EQ(GameDataManager::CurrentSkinIndex(), epic);
    EXPECT_EQ(ShopManager::CurrentSelectedOpenedEpicSkinIndex, -1);
    bool specific = false;
    for (const auto& a : analytics)
        specific |= a.name == "skin_unlock" && a.parameters["unlock_type"] == "specific_ads" && a.parameters["skin_rarity"] == "epic";
    EXPECT_TRUE(specific);
}

TEST_F(Shop, TappingAnOwnedSkinEquipsItAndASkinOwnedThroughTheRewardIsNotSoldAgain) {
    // Every Common skin but one owned through their flags alone (as the day-5 reward does):
    // the locked list still names them until the next launch.
    std::vector<int> locked = GameDataManager::LockedCommonSkins;
    // Unlock sets the flag and leaves LockedCommonSkins as it was. The last index is skipped and
    // stays the one skin still for sale.
    for (std::size_t k = 0; k + 1 < locked.size(); ++k) GameDataManager::Hands[static_cast<std::size_t>(locked[k])].Unlock();
    std::vector<int> sequence;
    GameCurrencyManager::SetCurrencyAmount(100);
    // The draw has to pass over the stale entries by their flags. One candidate remains, so it is
    // the result and also the whole highlight sequence.
    EXPECT_EQ(ShopManager::OpenRandomSkin(100, HandsRarityType::Common, sequence), locked.back());
    EXPECT_EQ(sequence, std::vector<int>{locked.back()});

    Open();
    auto* first = Manager()->AllSkins()[static_cast<std::size_t>(locked[0])].get();
    first->OnSkinButtonClick();
    EXPECT_EQ(GameDataManager::CurrentSkinIndex(), locked[0]);
    const int before = GameDataManager::CurrentSkinIndex();
    first->OnSkinButtonClick();  // the equipped one: nothing more
    EXPECT_EQ(GameDataManager::CurrentSkinIndex(), before);
}

}  // namespace
