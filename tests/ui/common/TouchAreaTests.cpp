// The interface's smallest buttons take a touch of at least 48 dp (96 px of the 720-wide
// canvas) around their centre, while their pictures keep their sizes.
#include "platform/ui/Graphic.h"
#include "platform/ui/UISystem.h"
#include "ui/UiFixture.h"
#include "ui/menu/MainMenuScreen.h"

#include <gtest/gtest.h>

namespace {

class TouchArea : public QuilloTest::UiFixture {};

TEST_F(TouchArea, SmallButtonsTakeAFingerSizedTouchWithoutGrowingTheirPictures) {
    struct Case {
        const char* screen;  // the template
        const char* button;  // below the template's root
        float picture;       // its drawn width and height, unchanged
    };
    const Case cases[] = {
        {"UI/MainMenu", "Settings/Panel/Vibration", 76},
        {"UI/MainMenu", "Settings/Panel/Sound", 76},
        {"UI/MainMenu", "Settings/Panel/Privacy Policy", 76},
        {"UI/Hud", "Restart", 84},
        {"UI/RateUsPopup", "Close", 92},
    };
    constexpr float kHalf = 47.5f;  // just inside a 96 px square
    for (const Case& c : cases) {
        Engine::GameObject* root = Add(c.screen);
        ASSERT_NE(root, nullptr) << c.screen;
        root->SetActive(true);
        if (auto* menu = root->GetComponent<Quillo::Scripts::UI::MainMenuScreen>()) menu->ShowSettings();
        Seconds(1.5);  // the settings bar's and the popup's entrances
        Engine::Transform* t = root->transform()->Find(c.button);
        ASSERT_NE(t, nullptr) << c.button;
        auto& ui = Engine::UI::UISystem::Of(world());
        auto* rect = t->gameObject()->GetComponent<Engine::UI::RectTransform>();
        const Engine::Vector2 centre = ui.ScreenCenterOf(rect);
        EXPECT_EQ(rect->rect().size, Engine::Vector2(c.picture, c.picture)) << c.button << ": the picture changed";
        for (float dx : {-kHalf, 0.f, kHalf})
            for (float dy : {-kHalf, 0.f, kHalf}) {
                Engine::UI::Graphic* hit = ui.Raycast(centre + Engine::Vector2(dx, dy));
                const bool onButton = hit && (hit->transform() == t || hit->transform()->IsChildOf(t));
                EXPECT_TRUE(onButton) << c.button << " at (" << dx << ", " << dy << ") from its centre: "
                                      << (hit ? hit->gameObject()->Path() : std::string("nothing"));
            }
        world().DestroyImmediate(root);
    }
}

}  // namespace
