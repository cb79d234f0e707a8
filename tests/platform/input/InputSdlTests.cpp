// SDL events built by hand (no SDL_Init needed): the translation into screen pixels and
// the removal of SDL's mouse/finger twins.
#include "platform/input/Input.h"
#include "platform/render/Screen.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Input and Screen keep static state, so both are reset before and after each test to keep one
// from affecting the next.
class InputSdlTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); Screen::Reset(); }
    void TearDown() override { Input::Reset(); Screen::Reset(); }
};

// A which of 0 stands for an ordinary mouse; the twin test passes SDL's touch marker instead.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

TEST_F(InputSdlTest, MouseClickIsFlippedToBottomLeftOrigin) {
    const SDL_Event down = MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200);
    EXPECT_TRUE(Input::HandleSdlEvent(&down));
    // The event is only queued until BeginFrame takes it in.
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // SDL counts y from the top, so 200 on a 1280 high screen becomes 1080 from the bottom.
    EXPECT_EQ(Input::mousePosition(), Vector3(100, 1280 - 200, 0));
    Input::EndFrame();
}

// SDL can turn touches into mouse events and the reverse, marking them by these ids; counting both
// would report one press twice.
TEST_F(InputSdlTest, SynthesisedTwinsAreIgnored) {
    const SDL_Event fakeMouse = MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10, SDL_TOUCH_MOUSEID);
    SDL_Event fakeFinger{};
    fakeFinger.type = SDL_FINGERDOWN;
    fakeFinger.tfinger.touchId = SDL_MOUSE_TOUCHID;
    fakeFinger.tfinger.x = 0.5f;
    fakeFinger.tfinger.y = 0.5f;
    Input::HandleSdlEvent(&fakeMouse);
    Input::HandleSdlEvent(&fakeFinger);
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
    Input::EndFrame();
}

TEST_F(InputSdlTest, RealFingerUsesNormalisedWindowCoordinates) {
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.touchId = 3;
    f.tfinger.fingerId = 9;
    f.tfinger.x = 0.25f;
    f.tfinger.y = 0.75f;  // from the top
    Input::HandleSdlEvent(&f);
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    // On a 720 by 1280 screen, 0.25 × 720 = 180 and (1 - 0.75) × 1280 = 320.
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 180.f);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 320.f);
    Input::EndFrame();
}

// The right button reports under index 1 and creates neither a touch nor a press of button 0.
TEST_F(InputSdlTest, RightButtonIsNotAPointer) {
    const SDL_Event down = MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1);
    Input::HandleSdlEvent(&down);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);
    Input::EndFrame();
}

}  // namespace
