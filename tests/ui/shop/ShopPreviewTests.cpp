// The hand as the shop and the game show it: the shop's 3D model is the equipped skin's and
// follows every equip and purchase, steps aside while an advert plays and goes with the
// shop; the player's hand re-dresses at once on the menu and keeps its skin in play.
#include "framework/advertising/AdvertisingManager.h"
#include "framework/currency/GameCurrencyManager.h"
#include "framework/state/GameStateManager.h"
#include "game/managers/GameDataManager.h"
#include "game/preview/HandLooks.h"
#include "game/preview/PreviewSkinForShop.h"
#include "game/tasks/DailyTasksEventsManager.h"
#include "game/tasks/DailyTasksManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "ui/shop/ShopFixture.h"
#include "ui/shop/ShopManager.h"
#include "ui/shop/SkinPreview.h"

#include <gtest/gtest.h>

namespace {

using Quillo::Scripts::Game::Data::HandsRarityType;
using Quillo::Scripts::Game::Managers::GameDataManager;
using Quillo::Scripts::Game::Preview::HandLooks;
using Quillo::Scripts::Game::Preview::PreviewSkinForShop;
using Quillo::Scripts::Game::Tasks::DailyTasksEventsManager;
using Quillo::Scripts::Game::Tasks::DailyTasksManager;
using Quillo::Scripts::UI::ShopManager;
using Vantor::Scripts::Systems::Advertising::AdvertisingManager;
using Vantor::Scripts::Systems::Currency::GameCurrencyManager;

class ShopPreview : public QuilloTest::ShopFixture {
protected:
    static int IndexOf(const std::string& name) {
        for (int i = 0; i < static_cast<int>(GameDataManager::Hands.size()); ++i)
            if (GameDataManager::Hands[static_cast<std::size_t>(i)].name() == name) return i;
        return -1;
    }
    // The renderers of the model on show, and whether one wears the skin's first material.
    static bool Wears(Engine::GameObject* go, int skin) {
        const auto* look = HandLooks::Material(GameDataManager::Hands[static_cast<std::size_t>(skin)].asset().materials.at(0));
        for (auto* r : go->GetComponentsInChildren<Engine::MeshRenderer>())
            if (r->material() == look) return true;
        return false;
    }
    // Models under the stand, the one being destroyed included.
    static int Models(PreviewSkinForShop* p) { return static_cast<int>(p->rotForSkinPreview->children().size()); }
};

TEST_F(ShopPreview, TheModelIsTheEquippedSkinsAndFollowsEveryEquipAndPurchase) {
    Open();
    PreviewSkinForShop* preview = Manager()->Preview();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->Drawn());
    EXPECT_EQ(preview->CurrentSkinIndexForPreview(), GameDataManager::CurrentSkinIndex());
    ASSERT_NE(preview->CurrentSkinPreview(), nullptr);
    EXPECT_TRUE(Wears(preview->CurrentSkinPreview(), GameDataManager::CurrentSkinIndex()));
    EXPECT_TRUE(preview->previewCamera->drawOverInterface);

    // Equipping an owned skin by a tap: the model changes at once, one model stays.
    const int cobalt = IndexOf("Cobalt");
    ASSERT_GE(cobalt, 0);
    GameDataManager::Hands[static_cast<std::size_t>(cobalt)].Unlock();
    Manager()->UpdateShop();
    Engine::GameObject* before = preview->CurrentSkinPreview();
    Manager()->AllSkins()[static_cast<std::size_t>(cobalt)]->OnSkinButtonClick();
    EXPECT_EQ(preview->CurrentSkinIndexForPreview(), cobalt);
    EXPECT_TRUE(Wears(preview->CurrentSkinPreview(), cobalt));
    EXPECT_NE(preview->CurrentSkinPreview(), before);
    Run(R"({"cmd":"advance","seconds":0.05})");
    EXPECT_EQ(Models(preview), 1) << "the old model is still there";
    // A refresh that changes nothing keeps the model it has.
    before = preview->CurrentSkinPreview();
    Manager()->UpdateShop();
    EXPECT_EQ(preview->CurrentSkinPreview(), before);

    // A purchase equips the won skin, and the model shows it when the highlight stops.
    GameCurrencyManager::SetCurrencyAmount(1000);
    Run(R"({"cmd":"advance","seconds":0.05})");
    Run(R"({"cmd":"click","button":"Game/Interface/Shop/Common Page/Buy"})");
    Run(R"({"cmd":"advance","seconds":4})");
    EXPECT_NE(GameDataManager::CurrentSkinIndex(), cobalt);
    EXPECT_EQ(preview->CurrentSkinIndexForPreview(), GameDataManager::CurrentSkinIndex());
    EXPECT_TRUE(Wears(preview->CurrentSkinPreview(), GameDataManager::CurrentSkinIndex()));

    Close();
    EXPECT_FALSE(preview->Drawn()) << "the model stays over the menu";
    Open();
    EXPECT_TRUE(preview->Drawn());
}

TEST_F(ShopPreview, TheModelStepsAsideWhileATaskPopupOrAnAdvertIsOverIt) {
    Open();
    PreviewSkinForShop* preview = Manager()->Preview();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(preview->Drawn());
    // A task completed while the shop is open: its pop-up comes down over the model's frame.
    const auto type = DailyTasksManager::ActiveTasksTypes()[0];
    DailyTasksEventsManager::Invoke(type, DailyTasksManager::Task(type)->TargetAmount());
    Run(R"({"cmd":"advance","seconds":0.6})");
    EXPECT_FALSE(preview->Drawn()) << "the model is drawn over the task's pop-up";
    Run(R"({"cmd":"advance","seconds":2.5})");
    EXPECT_TRUE(preview->Drawn()) << "the model does not come back after the pop-up";
    Close();

    ASSERT_FALSE(GameDataManager::OpenedAndLockedEpicSkins.empty());
    const int epic = GameDataManager::OpenedAndLockedEpicSkins[0];
    Run(R"({"cmd":"ads","next":"watch"})");
    for (int i = 0; i < 20 && !AdvertisingManager::IsRewardedAdAvailable(); ++i) Run(R"({"cmd":"advance","seconds":1})");
    ASSERT_TRUE(AdvertisingManager::IsRewardedAdAvailable());
    Open();
    Run(R"({"cmd":"click","button":"Game/Interface/Shop/Tabs/Epic"})");
    Manager()->AllSkins()[static_cast<std::size_t>(epic)]->OnSkinButtonClick();
    Run(R"({"cmd":"advance","seconds":0.05})");
    Run(R"({"cmd":"click","button":"Game/Interface/Shop/Epic Page/Unlock"})");
    Run(R"({"cmd":"advance","seconds":0.5})");
    ASSERT_TRUE(AdvertisingManager::HasPendingRewardedCallback()) << "no advert is playing";
    EXPECT_FALSE(preview->Drawn()) << "the model is drawn over the advert";
    Run(R"({"cmd":"advance","seconds":12})");
    EXPECT_FALSE(AdvertisingManager::HasPendingRewardedCallback());
    EXPECT_TRUE(preview->Drawn());
    EXPECT_EQ(preview->CurrentSkinIndexForPreview(), epic) << "the Epic skin won is on show";
}

TEST_F(ShopPreview, ThePlayersHandReDressesAtOnceOnTheMenuAndKeepsItsSkinInPlay) {
    Engine::GameObject* palm = Object("Game/Player/Look/Main Camera/Hands/Right Hand/Palm");
    ASSERT_NE(palm, nullptr);
    EXPECT_TRUE(Wears(palm, GameDataManager::CurrentSkinIndex()));
    for (const char* name : {"Gold", "Slate", "Neon"}) {
        SCOPED_TRACE(name);
        const int i = IndexOf(name);
        ASSERT_GE(i, 0);
        GameDataManager::ChangeSkin(i);
        EXPECT_TRUE(Wears(palm, i)) << "not at once";
        const auto* mesh = HandLooks::Mesh(GameDataManager::Hands[static_cast<std::size_t>(i)].asset().handsMesh);
        int shown = 0;
        for (auto* r : palm->GetComponentsInChildren<Engine::MeshRenderer>()) shown += r->isActiveAndEnabled();
        EXPECT_EQ(shown, static_cast<int>(mesh->parts.size())) << "parts of the last skin are left on";
    }
    const int neon = GameDataManager::CurrentSkinIndex();
    Run(R"({"cmd":"click","handler":"OnPlayButtonClick"})");
    Run(R"({"cmd":"advance","seconds":0.2})");
    ASSERT_EQ(Vantor::Scripts::Systems::State::GameStateManager::CurrentState(),
              Vantor::Scripts::Systems::State::GameState::Game);
    GameDataManager::ChangeSkin(IndexOf("Classic"));
    EXPECT_TRUE(Wears(palm, neon)) << "the hand changed during play";

    // The hand and the shop's stage take no part in physics.
    Engine::GameObject* hands = Object("Game/Player/Look/Main Camera/Hands");
    EXPECT_TRUE(hands->GetComponentsInChildren<Engine::Collider>(true).empty());
    EXPECT_TRUE(hands->GetComponentsInChildren<Engine::RigidBody>(true).empty());
}

}  // namespace
