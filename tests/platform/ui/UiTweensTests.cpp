/*
 * Runs the UI tweens against the world's clock and compares the widgets partway and after the end.
 * It covers the end values, stopping a tween by its target, and a target that is destroyed or
 * null.
 */
#include "UiFixture.h"

#include "platform/ui/UiTweens.h"

namespace UiTest {
namespace {

class UiTweensTest : public UiFixture {};

TEST_F(UiTweensTest, EachKindReachesItsEndValue) {
    RectTransform* r = MakeCentred("Bar", canvas->transform(), {0, 0}, {100, 20});
    UiImage* img = AddImage(r);
    auto* group = r->gameObject()->AddComponent<CanvasGroup>();
    img->SetFillMethod(UiImage::FillMethod::Horizontal);
    img->SetFillAmount(0);
    UI::UiTweens::FillAmount(img, 0.4f, 0.5f);
    UI::UiTweens::Color(img, {1, 0, 0, 1}, 0.5f);
    UI::UiTweens::AnchorPos(r, {160, 10}, 0.5f);
    UI::UiTweens::SizeDelta(r, {400, 92}, 0.5f);
    UI::UiTweens::Fade(group, 0.f, 0.5f);
    // Half of the 0.5 seconds: the fill must have left 0 without reaching 0.4. The next step
    // brings the total to 0.55, past the end, where the values must have stopped at their targets.
    Advance(0.25);
    EXPECT_GT(img->fillAmount(), 0.f);
    EXPECT_LT(img->fillAmount(), 0.4f);
    Advance(0.3);
    EXPECT_FLOAT_EQ(img->fillAmount(), 0.4f);
    EXPECT_EQ(img->color(), Color(1, 0, 0, 1));
    EXPECT_EQ(r->anchoredPosition(), Vector2(160, 10));
    EXPECT_EQ(r->sizeDelta(), Vector2(400, 92));
    EXPECT_FLOAT_EQ(group->alpha(), 0.f);
    // The layout follows the tweened position.
    EXPECT_EQ(ui().Raycast({360 + 160, 640 + 10}), img);
}

TEST_F(UiTweensTest, FadeKeepsTheColourAndKillStopsIt) {
    UiImage* img = AddImage(MakeCentred("Hp", canvas->transform(), {0, 0}, {10, 10}));
    img->SetColor({1, 1, 1, 0});
    UI::UiTweens::Fade(img, 1.f, 0.3f);
    Advance(0.1);
    const float mid = img->alpha();
    EXPECT_GT(mid, 0.f);
    // Kill finds tweens by their target and returns how many it ended. The time that follows would
    // have carried the fade past its end, so an unchanged alpha proves that it stopped.
    EXPECT_EQ(Tweens::Kill(img), 1);
    Advance(0.3);
    EXPECT_FLOAT_EQ(img->alpha(), mid);
    EXPECT_EQ(img->color().r, 1.f);
}

TEST_F(UiTweensTest, DestroyedTargetEndsItsTweenQuietly) {
    UiImage* img = AddImage(MakeCentred("Gone", canvas->transform(), {0, 0}, {10, 10}));
    bool completed = false;
    UI::UiTweens::FillAmount(img, 0.f, 0.5f).OnComplete([&] { completed = true; });
    Advance(0.1);
    world->Destroy(img->gameObject());
    Advance(0.6);  // would touch freed memory if the tween outlived its image
    // A tween cut off by the loss of its target does not count as completed, so its callback must
    // stay silent.
    EXPECT_FALSE(completed);
    EXPECT_FALSE(UI::UiTweens::FillAmount(nullptr, 1.f, 1.f).IsActive());
}

}  // namespace
}  // namespace UiTest
