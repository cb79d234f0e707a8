// Draws the console through Dear ImGui on a real GL ES 3.0 context from SDL's offscreen
// driver (Mesa). Skips when this machine cannot make such a context.
#include "support/Skip.h"
#include "platform/services/console/ConsoleImGui.h"
#include "support/WorldFixture.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace Engine;

namespace {

// Brings up SDL video, a hidden window, a GL context and then the console's renderer, each needing
// the one before. Googletest runs TearDown even when SetUp skips or fails partway, so the flag and
// null pointers record how far it got.
class ConsoleImGuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The final 0 keeps a value already in the environment, so a run can choose another
        // driver. Both variables must be set before SDL starts its video.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 0);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) QUILLO_SKIP_UNLESS_CI("no SDL video: " << SDL_GetError());
        videoUp = true;
        // SDL reads these attributes when the window and context are created, so they have to be
        // set first.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        window = SDL_CreateWindow("console", 0, 0, 720, 1280, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window) QUILLO_SKIP_UNLESS_CI("no GL window: " << SDL_GetError());
        gl = SDL_GL_CreateContext(window);
        if (!gl) QUILLO_SKIP_UNLESS_CI("no GL ES 3.0 context: " << SDL_GetError());
        ASSERT_TRUE(gui.Init(window, gl));
    }
    void TearDown() override {
        // Goes first, while the GL context its resources belong to still exists.
        gui.Shutdown();
        if (gl) SDL_GL_DeleteContext(gl);
        if (window) SDL_DestroyWindow(window);
        if (videoUp) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // One frame: clear to black, draw the console over it.
    void Frame() {
        glViewport(0, 0, 720, 1280);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        gui.Draw();
        glFinish();
    }
    // Lit pixels in a horizontal band (GL rows count from the bottom).
    int LitPixelsInRow(int yFromTop) {
        std::vector<unsigned char> px(720 * 4);
        // Flips the row: 200 from the top is GL row 1280 - 1 - 200 = 1079.
        glReadPixels(0, 1280 - 1 - yFromTop, 720, 1, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        int lit = 0;
        // A pixel is lit when red, green and blue add up to more than 30, so (10, 10, 10) is not
        // and (11, 10, 10) is. Alpha is left out because the clear sets it to full.
        for (int i = 0; i < 720; ++i) lit += (px[i * 4] + px[i * 4 + 1] + px[i * 4 + 2]) > 30 ? 1 : 0;
        return lit;
    }
    void Click(float x, float y) {
        // Move, press and release each get their own frame, because ImGui compares the mouse with
        // the frame before and a button acts on the release.
        gui.InjectMouse(x, y, false);
        Frame();
        gui.InjectMouse(x, y, true);
        Frame();
        gui.InjectMouse(x, y, false);
        Frame();
    }

    bool videoUp = false;
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    DebugConsole console{false};
    FpsOverlay overlay;
    // Declared last because it is built from the console and the overlay, which must be
    // constructed before it and destroyed after it.
    ConsoleImGui gui{console, overlay};
};

TEST_F(ConsoleImGuiTest, DrawsNothingUntilOpenedThenTheWindow) {
    Frame();
    EXPECT_EQ(gui.lastVertexCount(), 0);
    EXPECT_EQ(LitPixelsInRow(200), 0);

    console.RegisterAction("Unlock All Skins", [] {});
    console.RegisterInt("Level", 0);
    console.RegisterEnum("Task Type", {"CompleteLevel", "KillEnemies"});
    console.log().Add(LogLevel::Info, "关卡 1");
    console.Open();
    Frame();
    EXPECT_GT(gui.lastVertexCount(), 100);
    EXPECT_GT(LitPixelsInRow(200), 300) << "the console window covers the upper screen";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ConsoleImGuiTest, AnInjectedClickRunsTheAction) {
    int ran = 0;
    console.RegisterAction("Unlock All Skins", [&] { ++ran; });
    console.Open();
    Frame();
    // Asked for after a frame has drawn the button, and checked before it is dereferenced.
    auto centre = gui.ActionButtonCentre("Unlock All Skins");
    ASSERT_TRUE(centre);
    Click(centre->first, centre->second);
    EXPECT_EQ(ran, 1);
    Click(5, 1270);  // outside the window: nothing
    EXPECT_EQ(ran, 1);
}

TEST_F(ConsoleImGuiTest, OverlayShowsAloneWhenTheConsoleIsClosed) {
    overlay.SetMode(FpsOverlayMode::Shown);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_GT(gui.lastVertexCount(), 0);
    EXPECT_EQ(LitPixelsInRow(400), 0) << "only the small corner readout";
}

}  // namespace

namespace {

TEST_F(ConsoleImGuiTest, ClicksOnTheConsoleAreTakenAndOthersLeftToTheGame) {
    console.RegisterAction("Unlock All Skins", [] {});
    // The event carries no position of its own; the injected mouse decides what the press lands
    // on.
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;

    console.Open();
    gui.InjectMouse(360, 200, false);  // over the console window
    Frame();
    Frame();  // hovering is decided from the windows of the frame before
    EXPECT_TRUE(gui.ProcessSdlEvent(&press));
    bool handled = false;
    gui.OnSdlEvent(&press, handled);  // the loop's hook form
    EXPECT_TRUE(handled);

    gui.InjectMouse(360, 1200, false);  // below it, over the game
    Frame();
    Frame();
    EXPECT_FALSE(gui.ProcessSdlEvent(&press));
    // Still true from the first press, so without the reset the check below could not show that
    // this press was left alone.
    handled = false;
    gui.OnSdlEvent(&press, handled);
    EXPECT_FALSE(handled);

    console.Close();
    // The same point where a press was taken earlier, so only closing the console can change the
    // answer.
    gui.InjectMouse(360, 200, false);
    Frame();
    EXPECT_FALSE(gui.ProcessSdlEvent(&press)) << "a closed console takes nothing";
}

}  // namespace
