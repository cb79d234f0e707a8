// The meta-game's screens drawn by the whole game on Mesa: the login reward over the
// menu, the task list and a task's completion pop-up. The pictures go to artefacts/; the
// checks make sure each piece is drawn where its layout puts it.
#include "game/tasks/DailyTasksEventsManager.h"
#include "game/tasks/DailyTasksManager.h"
#include "game_rendered/PixelCount.h"
#include "game_rendered/ui/RenderedGameFixture.h"
#include "platform/core/GameObject.h"
#include "framework/currency/GameCurrencyManager.h"
#include "ui/menu/MainMenuScreen.h"
#include "ui/shop/ShopManager.h"
#include "ui/shop/SkinPreview.h"
#include "game/managers/GameDataManager.h"
#include "platform/render/Camera.h"
#include "framework/bus/PubSubManager.h"
#include "game/events/BusEvents.h"
#include "ui/offers/SpecialSkinPanel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Quillo::Scripts::Game::Tasks::DailyTasksEventsManager;
using Quillo::Scripts::Game::Tasks::DailyTasksManager;

// Each test takes the first byte of a pixel in red, green, blue order. They are plain functions so
// that they fit the function pointer Count takes. Gold and Orange overlap: 240, 160, 40 passes
// both, so a Gold count does not rule out an orange piece.
bool Green(const std::uint8_t* p) { return p[1] > 150 && p[0] < 120 && p[2] < 140; }
bool Gold(const std::uint8_t* p) { return p[0] > 200 && p[1] > 150 && p[2] < 110; }
bool Orange(const std::uint8_t* p) { return p[0] > 220 && p[1] > 130 && p[1] < 190 && p[2] < 80; }
// The upper limit on green and the low red keep white and pale pixels out: 255, 255, 255 fails on
// both.
bool Blue(const std::uint8_t* p) { return p[2] > 200 && p[1] > 130 && p[1] < 190 && p[0] < 90; }
bool White(const std::uint8_t* p) { return p[0] > 220 && p[1] > 220 && p[2] > 220; }

// Pieces are found by their path in the scene, and the pixels around them are counted by colour,
// so a moved layout needs no change here while the paths stay the same.
class MetaRender : public QuilloTest::RenderedGame {
protected:
    // The position of an interface object is used directly as a pixel position in the picture. A
    // missing path marks the test failed and yields a point outside the picture, so the remaining
    // checks still run instead of dereferencing null.
    Engine::Vector2 At(const std::string& path) {
        Engine::GameObject* go = world().Find(path);
        EXPECT_NE(go, nullptr) << path;
        if (!go) return {-100, -100};
        const Engine::Vector3 p = go->transform()->position();
        return {p.x, p.y};
    }
    // The piece is looked up when the count is made, not when the picture was taken. Check a
    // picture before running more frames, or a piece that has moved since is looked for in the
    // wrong place.
    int Count(const Engine::Image& img, const std::string& path, int half, bool (*pred)(const std::uint8_t*)) {
        const auto at = At(path);
        return QuilloTest::CountPixels(img, at.x, at.y, half, pred);
    }
    // Seconds of undrawn frames, then a few drawn ones.
    void Wait(double seconds) {
        // Skipping the drawing makes long waits cheap. Wait(1.5) runs 90 undrawn frames and 3
        // drawn ones, so the game moves on by 1.55 s in all.
        world().SetRendering(false);
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) world().Frame(1.0 / 60.0);
        // Drawing has to be back on before the last frames: Shoot reads what the renderer drew
        // last, which would otherwise date from before the wait.
        world().SetRendering(true);
        Frames(3);
    }
};

class DailyRewardRender : public MetaRender {
protected:
    void SetUp() override {
        // The base SetUp passes this flag to the scene launch, so setting it after that call would
        // have no effect.
        dailyRewardDue = true;
        MetaRender::SetUp();
    }
};

TEST_F(DailyRewardRender, TheDayOnePopupOverTheMenu) {
    Consent();
    Wait(1.5);
    const Engine::Image img = Shoot("daily-reward.png");
    EXPECT_GT(Count(img, "Game/Interface/Daily Reward/Popup/Header", 60, Orange), 4000) << "no header";
    EXPECT_GT(Count(img, "Game/Interface/Daily Reward/Popup/Stage/Money Reward/Coin", 50, Gold), 3000) << "no coin";
    EXPECT_GT(Count(img, "Game/Interface/Daily Reward/Popup/Get", 40, Green), 2500) << "no claim button";
    EXPECT_GT(Count(img, "Game/Interface/Daily Reward/Popup/Days/Day 3/Coin", 20, Gold), 400) << "no day markers";
    // The menu's button must still exist under the pop-up, since At fails on a missing path; only
    // its green must not reach the picture.
    EXPECT_EQ(Count(img, "Game/Interface/Main Menu/Main/Play", 40, Green), 0) << "the menu's Play shows through";
}

TEST_F(MetaRender, TheTaskListAndACompletionPopup) {
    Consent();
    Wait(1.2);
    // The second active task is taken, and the tick check at the end of this test looks at the
    // place of that task's row. Change the index and that offset has to change too.
    const auto type = DailyTasksManager::ActiveTasksTypes()[1];
    // The whole target is reported in a single event, so the task completes at once, whatever its
    // type or amount.
    DailyTasksEventsManager::Invoke(type, DailyTasksManager::Task(type)->TargetAmount());
    world().Find("Game/Interface/Main Menu")->GetComponent<Quillo::Scripts::UI::MainMenuScreen>()->OnDailyTasksButtonClick();
    // The pop-up is caught 57 frames after the event. The next wait brings that to 150 frames, or
    // 2.5 s, by which time it must have gone.
    Wait(0.9);
    const Engine::Image popup = Shoot("task-complete.png");
    EXPECT_GT(Count(popup, "Game/Interface/Task Notification/Popup/Tick", 30, Green), 1200) << "no tick";
    EXPECT_GT(Count(popup, "Game/Interface/Task Notification/Popup/Reward/Coin", 18, Gold), 300) << "no reward";

    Wait(1.5);
    const Engine::Image list = Shoot("daily-tasks.png");
    EXPECT_GT(Count(list, "Game/Interface/Daily Tasks/Window/Header", 60, Blue), 4000) << "no header";
    EXPECT_GT(Count(list, "Game/Interface/Daily Tasks/Window/Rows", 200, White), 1500) << "no row texts";
    // The larger half size widens the search beyond the one used for the texts, to take in the
    // rewards.
    EXPECT_GT(Count(list, "Game/Interface/Daily Tasks/Window/Rows", 280, Gold), 1000) << "no rewards";
    EXPECT_EQ(Count(list, "Game/Interface/Task Notification/Popup/Tick", 30, Green), 0) << "the pop-up has gone";
    // Measured from the position of Rows: 280 to the right and 80 up, as y grows upwards in these
    // pictures.
    EXPECT_GT(QuilloTest::CountPixels(list, At("Game/Interface/Daily Tasks/Window/Rows").x + 280,
                                      At("Game/Interface/Daily Tasks/Window/Rows").y + 80, 40, Green), 300)
        << "the done task's row has no tick";
}

TEST_F(MetaRender, TheShopOnEachTabAndTheRandomOpen) {
    Consent();
    Wait(1.2);
    // The amount is chosen to fall between two prices: 150 must give a green button on the Common
    // page and too little on the Rare page, checked below.
    Vantor::Scripts::Systems::Currency::GameCurrencyManager::SetCurrencyAmount(150);
    world().Find("Game/Interface/Main Menu")->GetComponent<Quillo::Scripts::UI::MainMenuScreen>()->OnShopButtonClick();
    Wait(0.6);
    auto* shop = world().Find("Game/Interface/Shop")->GetComponent<Quillo::Scripts::UI::ShopManager>();
    const Engine::Image common = Shoot("shop-common.png");
    EXPECT_GT(Count(common, "Game/Interface/Shop/Tabs/Common", 30, Orange), 1500) << "the Common tab is not lit";
    EXPECT_GT(Count(common, "Game/Interface/Shop/Common Page/Buy", 60, Green), 3000) << "no buy button";
    EXPECT_GT(Count(common, "Game/Interface/Shop/Common Page/Grid", 280, White), 500) << "no skins";
    shop->OnRareSkinsButtonClick();
    Wait(0.5);
    const Engine::Image rare = Shoot("shop-rare.png");
    EXPECT_GT(Count(rare, "Game/Interface/Shop/Tabs/Rare", 30, Orange), 1500) << "the Rare tab is not lit";
    EXPECT_EQ(Count(rare, "Game/Interface/Shop/Rare Page/Buy Short", 60, Green), 0) << "short money shows a green button";
    shop->OnEpicSkinsButtonClick();
    Wait(0.5);
    Shoot("shop-epic.png");
    // Back to the Common tab first, as the random open below is the one for common skins.
    shop->OnCommonSkinsButtonClick();
    Wait(0.5);
    shop->OnOpenRandomCommonSkinButtonClick();
    // Short enough to land inside the draw: 21 frames after the click it must still be running,
    // and after the later wait, 204 frames in, it must be over.
    Wait(0.3);
    const Engine::Image spin = Shoot("shop-random-open.png");
    EXPECT_TRUE(shop->IsAnimating());
    int outlined = 0;
    // Entries in the list may be null, so each is tested before its outline is read.
    for (const auto& b : shop->AllSkins()) outlined += b && b->OutlineShown();
    EXPECT_EQ(outlined, 1) << "one skin carries the highlight";
    Wait(3);
    Shoot("shop-opened.png");
    EXPECT_FALSE(shop->IsAnimating());
}

// The hand in the game wears the equipped skin, and changes at once on the menu.
TEST_F(MetaRender, TheHandsInThreeSkins) {
    using Quillo::Scripts::Game::Managers::GameDataManager;
    Consent();
    Wait(1.2);
    // The hand stands in the 3D scene, so its position is not a pixel position as for the
    // interface; the camera has to project it.
    auto* camera = world().Find("Game/Player/Look/Main Camera")->GetComponent<Engine::Camera>();
    ASSERT_NE(camera, nullptr);
    for (const char* name : {"Classic", "Cobalt", "Gold"}) {
        // Skins are looked up by name, so reordering the list does not break the test. An unknown
        // name leaves -1, and the assertion stops the test before it is used as an index.
        int index = -1;
        for (int i = 0; i < static_cast<int>(GameDataManager::Hands.size()); ++i)
            if (GameDataManager::Hands[static_cast<std::size_t>(i)].name() == name) index = i;
        ASSERT_GE(index, 0) << name;
        GameDataManager::ChangeSkin(index);
        Frames(3);
        const Engine::Image img = Shoot(std::string("hands-") + name + ".png");
        const Engine::Vector3 palm = camera->WorldToScreenPoint(world().Find("Game/Player/Look/Main Camera/Hands/Right Hand/Palm")->transform()->position());
        const Engine::Color want = GameDataManager::Hands[static_cast<std::size_t>(index)].ropeColor();
        // Lit and shaded, the fist's pixels keep the skin's hue: the channel order of its colour.
        const auto near = [&](const std::uint8_t* p) {
            const float r = p[0] / 255.f, g = p[1] / 255.f, b = p[2] / 255.f;
            // Dividing by the sum removes brightness: 0.2, 0.4, 0.8 and its half-lit 0.1, 0.2, 0.4
            // both give shares of about 0.14, 0.29, 0.57, while any grey gives 0.33 for each. The
            // wanted colour must not be pure black, whose sum is zero.
            const float sum = r + g + b, wantSum = want.r + want.g + want.b;
            // In nearly black pixels the shares are mostly rounding noise, so those whose three
            // bytes add up to 38 or less are left out.
            if (sum < 0.15f) return false;
            return std::abs(r / sum - want.r / wantSum) < 0.08f && std::abs(g / sum - want.g / wantSum) < 0.08f &&
                   std::abs(b / sum - want.b / wantSum) < 0.08f;
        };
        // CountPixels is called directly because this test captures the wanted colour, and a
        // capturing lambda cannot become the function pointer that Count takes.
        EXPECT_GT(QuilloTest::CountPixels(img, palm.x, palm.y, 40, near), 800) << name << ": the hand does not wear its skin";
    }
}

bool Purple(const std::uint8_t* p) { return p[0] > 150 && p[2] > 180 && p[1] < 140; }

TEST_F(MetaRender, TheSpecialSkinOfferAndItsCarousel) {
    Consent();
    Wait(1.2);
    // Setting the level comes before pressing Play, which then brings up the offer instead of
    // going straight into the level.
    Vantor::Scripts::Systems::PubSub::PubSubManager::Publish(Quillo::Scripts::Game::Events::LevelSetEvent{5});
    Wait(1.2);
    world().Find("Game/Interface/Main Menu")->GetComponent<Quillo::Scripts::UI::MainMenuScreen>()->OnPlayButtonClick();
    Wait(0.3);
    const Engine::Image offer = Shoot("special-offer.png");
    EXPECT_GT(Count(offer, "Game/Interface/Special Skin Offer/Title/New Skin", 60, Purple), 3000) << "no title";
    EXPECT_GT(Count(offer, "Game/Interface/Special Skin Offer/Free/Take", 60, Green), 3000) << "no take button";
    EXPECT_GT(Count(offer, "Game/Interface/Special Skin Offer/Carousel", 200, White), 1500) << "no cards";
    world().Find("Game/Interface/Special Skin Offer")->GetComponent<Quillo::Scripts::UI::SpecialSkinPanel>()->OnGetSkinButtonClick();
    Wait(1.0);
    Shoot("special-offer-spin.png");
    // With the second before it, this makes 246 frames, or 4.1 s, from the click to the check for
    // Next.
    Wait(3.0);
    const Engine::Image done = Shoot("special-offer-chosen.png");
    EXPECT_GT(Count(done, "Game/Interface/Special Skin Offer/Next", 60, Green), 3000) << "no Next after the reveal";
}

}  // namespace
