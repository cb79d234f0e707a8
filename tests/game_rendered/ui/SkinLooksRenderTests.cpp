// The hand skins drawn by the whole game on Mesa: the shop's 3D model of every skin (one
// contact sheet), the shop's tabs with owned skins showing their icons, the hand in play in
// three skins, and the rope skin offer's cards. Pictures go to artefacts/; the checks make
// sure each thing is drawn where it should be and that the skins do not look alike.
#include "framework/bus/PubSubManager.h"
#include "framework/currency/GameCurrencyManager.h"
#include "game/builders/Spinner.h"
#include "game/events/BusEvents.h"
#include "game/managers/GameDataManager.h"
#include "game/preview/PreviewSkinForShop.h"
#include "game_rendered/PixelCount.h"
#include "game_rendered/ui/RenderedGameFixture.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/RectTransform.h"
#include "ui/menu/MainMenuScreen.h"
#include "ui/offers/SpecialSkinPanel.h"
#include "ui/shop/ShopManager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Quillo::Scripts::Game::Managers::GameDataManager;
using Quillo::Scripts::UI::ShopManager;

class SkinLooksRender : public QuilloTest::RenderedGame {
protected:
    void Wait(double seconds) {
        world().SetRendering(false);
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) world().Frame(1.0 / 60.0);
        world().SetRendering(true);
        Frames(3);
    }
    static int IndexOf(const std::string& name) {
        for (int i = 0; i < static_cast<int>(GameDataManager::Hands.size()); ++i)
            if (GameDataManager::Hands[static_cast<std::size_t>(i)].name() == name) return i;
        return -1;
    }
    Quillo::Scripts::UI::MainMenuScreen* Menu() {
        return world().Find("Game/Interface/Main Menu")->GetComponent<Quillo::Scripts::UI::MainMenuScreen>();
    }
    ShopManager* Shop() { return world().Find("Game/Interface/Shop")->GetComponent<ShopManager>(); }
    Engine::Vector2 Centre(const std::string& path) {
        auto* r = world().Find(path)->GetComponent<Engine::UI::RectTransform>();
        return r ? r->ScreenCenter() : Engine::Vector2(-100, -100);
    }
};

// The average colour of a square of pixels, and how many differ from a background colour.
struct Patch {
    float r = 0, g = 0, b = 0;
    int differing = 0;
};
Patch Measure(const Engine::Image& img, int x0, int y0, int size, const std::uint8_t* background) {
    Patch p;
    int n = 0;
    for (int y = y0; y < y0 + size; ++y)
        for (int x = x0; x < x0 + size; ++x) {
            if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
            const std::uint8_t* px = &img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4];
            const int d = std::abs(px[0] - background[0]) + std::abs(px[1] - background[1]) + std::abs(px[2] - background[2]);
            if (d > 60) {
                p.r += px[0], p.g += px[1], p.b += px[2];
                ++p.differing;
            }
            ++n;
        }
    if (p.differing)
        p.r /= static_cast<float>(p.differing), p.g /= static_cast<float>(p.differing), p.b /= static_cast<float>(p.differing);
    return p;
}

TEST_F(SkinLooksRender, TheShopsModelOfEverySkin) {
    Consent();
    Wait(1.2);
    Menu()->OnShopButtonClick();
    Wait(0.3);
    auto* preview = Shop()->Preview();
    ASSERT_NE(preview, nullptr);
    // Hold the stand still, at an angle that shows the back of the hand and the knuckles.
    if (auto* spin = preview->rotForSkinPreview->gameObject()->GetComponent<Quillo::Scripts::Game::Builders::Spinner>())
        spin->SetEnabled(false);
    preview->rotForSkinPreview->SetLocalRotation(Engine::EulerDegrees({0, 25, 0}));
    const Engine::Vector2 c = Centre("Game/Interface/Shop/Preview");
    const int size = 340, cols = 5;
    const int n = static_cast<int>(GameDataManager::Hands.size());
    Engine::Image sheet;
    sheet.Resize(size * cols, size * ((n + cols - 1) / cols));
    std::fill(sheet.rgba.begin(), sheet.rgba.end(), std::uint8_t{255});
    std::vector<Patch> patches;
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(GameDataManager::Hands[static_cast<std::size_t>(i)].name());
        preview->UpdateSkinPreview(i);
        Frames(3);
        Engine::Image img;
        std::string error;
        ASSERT_TRUE(gl.renderer->ReadPixels(img, error)) << error;
        const int x0 = static_cast<int>(c.x) - size / 2, y0 = static_cast<int>(c.y) - size / 2;
        // The shop's backdrop at the frame's corner, where no model reaches.
        const std::uint8_t* bg = &img.rgba[(static_cast<std::size_t>(y0 + 4) * img.width + x0 + 4) * 4];
        const std::uint8_t background[3] = {bg[0], bg[1], bg[2]};
        patches.push_back(Measure(img, x0 + 50, y0 + 50, size - 100, background));
        EXPECT_GT(patches.back().differing, 6000) << "no model in the frame";
        // Rows run bottom to top in both images: the sheet's first row of cells is its top.
        const int cx = (i % cols) * size, cy = sheet.height - (i / cols + 1) * size;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                for (int k = 0; k < 4; ++k)
                    sheet.rgba[(static_cast<std::size_t>(cy + y) * sheet.width + cx + x) * 4 + k] =
                        img.rgba[(static_cast<std::size_t>(y0 + y) * img.width + x0 + x) * 4 + k];
    }
    std::string error;
    EXPECT_TRUE(Engine::WritePng(sheet, std::string(QUILLO_BINARY_DIR) + "/artefacts/shop-hand-models.png", error)) << error;
    // No two models come out the same colour.
    for (int a = 0; a < n; ++a)
        for (int b = a + 1; b < n; ++b) {
            const float d = std::abs(patches[a].r - patches[b].r) + std::abs(patches[a].g - patches[b].g) +
                            std::abs(patches[a].b - patches[b].b);
            EXPECT_GT(d, 12.f) << GameDataManager::Hands[static_cast<std::size_t>(a)].name() << " and "
                               << GameDataManager::Hands[static_cast<std::size_t>(b)].name() << " look alike";
        }
}

TEST_F(SkinLooksRender, TheShopsTabsWithOwnedSkins) {
    Consent();
    Wait(1.2);
    for (const char* name : {"Coral", "Mint", "Slate", "Jade", "Ember", "Gold", "Neon"})
        GameDataManager::Hands[static_cast<std::size_t>(IndexOf(name))].Unlock();
    GameDataManager::ChangeSkin(IndexOf("Ember"));
    Vantor::Scripts::Systems::Currency::GameCurrencyManager::SetCurrencyAmount(450);
    Menu()->OnShopButtonClick();
    Wait(0.8);
    const auto colourful = [](const std::uint8_t* p) {
        const int hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
        return hi - lo > 70;
    };
    const Engine::Image common = Shoot("shop-owned-common.png");
    const auto coral = Centre("Game/Interface/Shop/Common Page/Grid");
    EXPECT_GT(QuilloTest::CountPixels(common, coral.x, coral.y - 100, 300, colourful), 8000) << "the owned skins show no icons";
    Shop()->OnRareSkinsButtonClick();
    Wait(0.6);
    const Engine::Image rare = Shoot("shop-owned-rare.png");
    EXPECT_GT(QuilloTest::CountPixels(rare, coral.x, coral.y - 100, 300, colourful), 5000);
    Shop()->OnEpicSkinsButtonClick();
    Wait(0.6);
    Shoot("shop-owned-epic.png");
}

// The hand in play: three skins, each its own, the menu gone.
TEST_F(SkinLooksRender, TheHandInPlayInThreeSkins) {
    Consent();
    Wait(1.2);
    std::vector<Patch> seen;
    for (const char* name : {"Coral", "Amethyst", "Magma"}) {
        SCOPED_TRACE(name);
        GameDataManager::ChangeSkin(IndexOf(name));
        Menu()->PlayGame();
        Wait(0.4);
        const Engine::Image img = Shoot(std::string("hands-play-") + name + ".png");
        auto* camera = world().Find("Game/Player/Look/Main Camera")->GetComponent<Engine::Camera>();
        const Engine::Vector3 palm = camera->WorldToScreenPoint(
            world().Find("Game/Player/Look/Main Camera/Hands/Right Hand/Palm")->transform()->position());
        // Against a plain grey, the hand's average colour.
        const std::uint8_t grey[3] = {128, 128, 128};
        seen.push_back(Measure(img, static_cast<int>(palm.x) - 30, static_cast<int>(palm.y) - 30, 60, grey));
        EXPECT_GT(seen.back().differing, 1500) << "no hand at the bottom right";
        Vantor::Scripts::Systems::PubSub::PubSubManager::Publish(Quillo::Scripts::Game::Events::LevelSetEvent{1});
        Wait(1.2);
    }
    for (std::size_t a = 0; a < seen.size(); ++a)
        for (std::size_t b = a + 1; b < seen.size(); ++b)
            EXPECT_GT(std::abs(seen[a].r - seen[b].r) + std::abs(seen[a].g - seen[b].g) + std::abs(seen[a].b - seen[b].b), 40.f)
                << a << " and " << b << " look alike in play";
}

TEST_F(SkinLooksRender, TheRopeSkinOffersCards) {
    Consent();
    Wait(1.2);
    Vantor::Scripts::Systems::PubSub::PubSubManager::Publish(Quillo::Scripts::Game::Events::LevelSetEvent{7});
    Wait(1.2);
    Menu()->OnPlayButtonClick();
    Wait(0.3);
    auto* panel = world().Find("Game/Interface/Special Skin Offer")->GetComponent<Quillo::Scripts::UI::SpecialSkinPanel>();
    ASSERT_TRUE(panel->gameObject()->activeSelf()) << "no rope offer on level 7";
    Shoot("special-offer-rope.png");
    panel->OnGetSkinButtonClick();
    Wait(4.0);
    const Engine::Image done = Shoot("special-offer-rope-chosen.png");
    const auto at = Centre("Game/Interface/Special Skin Offer/Carousel");
    // Face up, the cards show their ropes: warm, icy, electric and wooden colours, not the
    // plain colour of a card without a picture. Which card stops in front is the draw's, and
    // the wooden dart is the palest, so the three cards in view are counted together.
    const auto lit = [](const std::uint8_t* p) { return std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > 90; };
    int seen = 0;
    for (const float dx : {-210.f, 0.f, 210.f}) seen += QuilloTest::CountPixels(done, at.x + dx, at.y, 100, lit);
    EXPECT_GT(seen, 6000) << "the cards show no rope pictures";
}

}  // namespace
