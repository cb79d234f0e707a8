// A camera marked drawOverInterface draws after the frame's interface lists; the others
// before them, each group in depth order.
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

// Writes down what it is asked to draw, in order.
class RecordingRenderer : public Renderer {
public:
    const char* name() const override { return "recording"; }
    bool hasPixels() const override { return false; }
    // Emptying the record at each frame start leaves only the latest frame's calls to compare at
    // the end.
    void BeginFrame(int, int) override { calls.clear(); }
    void DrawScene(const SceneView& v) override { calls.push_back("scene " + std::to_string(v.pixelRect.width)); }
    void DrawOverlay(const DrawList2D&) override { calls.push_back("interface"); }
    void EndFrame(const ScreenRect&, int, int) override {}
    bool ReadPixels(Image&, std::string& error) override {
        error = "no pixels";
        return false;
    }
    std::vector<std::string> calls;
};

class CameraOverInterface : public QuilloTest::WorldFixture {};

TEST_F(CameraOverInterface, DrawsAfterTheInterfaceAndTheOthersBefore) {
    Screen::Reset();
    world->SetRendering(true);
    RecordingRenderer rec;
    world->GetSystem<RenderSystem>().SetRenderer(&rec);
    // Told apart by their widths: 10 %, 20 %, 30 % of the screen.
    auto add = [&](float width, float depth, bool over) {
        auto* c = world->CreateObject("Camera")->AddComponent<Camera>();
        c->rect.width = width;
        c->depth = depth;
        c->drawOverInterface = over;
        // Returning the width the camera itself works out keeps the expected strings free of any
        // rounding rule of their own.
        return c->pixelRect().width;
    };
    // Creation order gives depths 5, 0, 1, so drawing in creation order would fail. On the default
    // 720 pixel wide screen the widths come to about 216, 144 and 72.
    const int overLate = add(0.3f, 5, true), main = add(0.2f, 0, false), overEarly = add(0.1f, 1, true);
    world->Frame(1.0 / 60.0);
    DrawList2D list;
    const Vertex2D q[4] = {};
    list.AddQuad(nullptr, false, q);
    // The list goes in after Frame and right before Render, because one submitted ahead of a Frame
    // is dropped when that frame runs.
    world->GetSystem<RenderSystem>().SubmitOverlay(list);
    world->GetSystem<RenderSystem>().Render();
    const std::vector<std::string> want = {"scene " + std::to_string(main), "interface", "scene " + std::to_string(overEarly),
                                           "scene " + std::to_string(overLate)};
    EXPECT_EQ(rec.calls, want);
    // rec is a local and the fixture's world outlives it, so the render system must let go of the
    // pointer before this body ends.
    world->GetSystem<RenderSystem>().SetRenderer(nullptr);
}

}  // namespace
