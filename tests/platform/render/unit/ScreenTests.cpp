#include "platform/render/Screen.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

TEST(ScreenLetterbox, KeepsTheGameAspectCentred) {
    struct Case { int ww, wh; ScreenRect expected; };
    const Case cases[] = {
        {720, 1280, {0, 0, 720, 1280}},     // exact shape: no bars
        {1440, 2560, {0, 0, 1440, 2560}},   // same shape, larger
        {800, 800, {175, 0, 450, 800}},     // square: bars left and right
        {1920, 1080, {656, 0, 607, 1080}},  // landscape monitor
        {720, 1600, {0, 160, 720, 1280}},   // taller phone: bars top and bottom
        {0, 100, {0, 0, 0, 0}},             // minimised
    };
    for (const Case& c : cases)
        EXPECT_EQ(Screen::Letterbox(c.ww, c.wh, 720, 1280), c.expected) << c.ww << "x" << c.wh;
}

TEST(ScreenLetterbox, WindowPointsMapIntoGamePixels) {
    Screen::Reset();
    // An 800x800 window showing the 720x1280 game in a 450x800 letterbox at x=175.
    Screen::SetViewportInWindow(Screen::Letterbox(800, 800, 720, 1280), 800, 800);
    struct Case { float wx, wy; Vector2 expected; };
    const Case cases[] = {
        {175, 800, {0, 0}},        // bottom-left of the game area (SDL's y runs down)
        {625, 0, {720, 1280}},     // top-right
        {400, 400, {360, 640}},    // centre
        {100, 400, {-120, 640}},   // in the left bar: outside the game
    };
    for (const Case& c : cases) {
        const Vector2 p = Screen::WindowToScreenPoint(c.wx, c.wy);
        EXPECT_NEAR(p.x, c.expected.x, 1e-3f) << c.wx << "," << c.wy;
        EXPECT_NEAR(p.y, c.expected.y, 1e-3f) << c.wx << "," << c.wy;
    }
    Screen::Reset();
    // Headless: the window is the game area, only y flips.
    const Vector2 p = Screen::WindowToScreenPoint(10, 20);
    EXPECT_NEAR(p.x, 10, 1e-4f);
    EXPECT_NEAR(p.y, 1260, 1e-4f);
}

}  // namespace
