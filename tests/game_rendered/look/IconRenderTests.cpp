// The end screens' marks are painted icons, not font glyphs: the win badge shows a white
// tick and the failure badge a white cross, each drawn where its Image stands, in the
// shape it should have (a tick's strokes meet low, a cross's in the middle).
#include "framework/advertising/AdvertisingManager.h"
#include "framework/state/GameStateManager.h"
#include "game/session/GameManager.h"
#include "game_rendered/ui/RenderedGameFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/common/IconImage.h"
#include "ui/endscreens/EndScreenServices.h"
#include "ui/rateus/RateUsPopup.h"

#include <gtest/gtest.h>

using namespace Vantor::Scripts::Systems;
using Quillo::Scripts::Game::Session::GameManager;
using Quillo::Scripts::UI::IconImage;

namespace {

class IconRender : public QuilloTest::RenderedGame {
protected:
    // Waits for the advert network (its local test mode) to have an advert ready, as it
    // mostly has: the offers then show their active look.
    void AdvertReady() {
        using Vantor::Scripts::Systems::Advertising::AdvertisingManager;
        for (int i = 0; i < 8 * 60 && !AdvertisingManager::IsRewardedAdAvailable(); ++i) Frames(1);
        ASSERT_TRUE(AdvertisingManager::IsRewardedAdAvailable()) << "no advert loaded within 8 s";
    }
    void Show(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
    void End(State::GameState state) {
        State::GameStateManager::SetCurrentState(State::GameState::Game);
        GameManager::EnemiesDead = 2;
        State::GameStateManager::SetCurrentState(state);
    }
    // The shown icon with that texture, and its square on the screen (pixels, origin bottom-left).
    Engine::UI::RectTransform* Shown(const std::string& icon) {
        for (IconImage* i : world().FindObjectsOfType<IconImage>())
            if (i->icon.path() == icon && i->gameObject()->activeInHierarchy()) {
                auto* image = i->GetComponent<Engine::UI::Image>();
                EXPECT_NE(image, nullptr);
                if (image) {
                    EXPECT_EQ(image->sprite(), i->icon.get()) << "the Image does not show the icon";
                }
                return i->GetComponent<Engine::UI::RectTransform>();
            }
        ADD_FAILURE() << "no " << icon << " is shown";
        return nullptr;
    }
    // White at a point given in the icon's own square, u and v from 0 to 1 (v up).
    static bool WhiteAt(const Engine::Image& img, const Engine::Vector3 corners[4], float u, float v) {
        const Engine::Vector3 p = corners[0] + (corners[3] - corners[0]) * u + (corners[1] - corners[0]) * v;
        const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
        if (x < 0 || y < 0 || x >= img.width || y >= img.height) return false;
        const auto* px = &img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4];
        return px[0] > 235 && px[1] > 235 && px[2] > 235;
    }
};

struct MarkCase {
    const char* name;
    State::GameState state;
    const char* icon;
    const char* file;
    // Points in the icon's square that must be white, and ones that must not.
    std::vector<std::pair<float, float>> stroke, clear;
};

class IconMarks : public IconRender, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(IconMarks, TheBadgeShowsItsPaintedMark) {
    const MarkCase& c = GetParam();
    Consent();
    AdvertReady();
    Show(1.2);
    End(c.state);
    Show(1.5);
    if (c.state == State::GameState::LevelComplete) {
        // The first win asks for a rating over the badge; answer it.
        if (auto* go = world().Find("Game/Interface/Level Complete/Rate Us Popup"))
            if (auto* popup = go->GetComponent<Quillo::Scripts::UI::RateUsPopup>(); popup && go->activeInHierarchy()) {
                popup->OnStarButtonClick(4);
                popup->OnActiveRateUsButtonClick();
            }
    }
    Show(4);
    const Engine::Image img = Shoot(c.file);
    ASSERT_EQ(img.width, 720);
    Engine::UI::RectTransform* rect = Shown(c.icon);
    ASSERT_NE(rect, nullptr);
    Engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    EXPECT_GT(corners[3].x - corners[0].x, 100) << "the mark is too small to read";
    for (auto [u, v] : c.stroke) EXPECT_TRUE(WhiteAt(img, corners, u, v)) << "no stroke at " << u << ", " << v;
    for (auto [u, v] : c.clear) EXPECT_FALSE(WhiteAt(img, corners, u, v)) << "paint where the mark has none, " << u << ", " << v;
}

// In the painted square (y down, 128 units): the tick runs (28, 66) - (52, 90) - (100, 38),
// the cross (34, 34) - (94, 94) and (94, 34) - (34, 94). Here v runs up: v = 1 - y / 128.
INSTANTIATE_TEST_SUITE_P(
    EndScreens, IconMarks,
    ::testing::Values(MarkCase{"Tick", State::GameState::LevelComplete, "Textures/UI Tick", "look_icon_tick.png",
                               {{40 / 128.f, 1 - 78 / 128.f}, {52 / 128.f, 1 - 88 / 128.f}, {76 / 128.f, 1 - 64 / 128.f}},
                               {{40 / 128.f, 1 - 40 / 128.f}, {64 / 128.f, 1 - 106 / 128.f}, {100 / 128.f, 1 - 100 / 128.f}}},
                      MarkCase{"Cross", State::GameState::LevelFailed, "Textures/UI Cross", "look_icon_cross.png",
                               {{0.5f, 0.5f}, {40 / 128.f, 40 / 128.f}, {88 / 128.f, 40 / 128.f}, {40 / 128.f, 88 / 128.f}},
                               {{0.5f, 1 - 20 / 128.f}, {0.5f, 20 / 128.f}, {20 / 128.f, 0.5f}, {108 / 128.f, 0.5f}}}),
    [](const auto& tp) { return tp.param.name; });

}  // namespace
