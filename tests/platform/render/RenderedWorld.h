#pragma once
// A world drawn into a hidden GL window: the renderer installed, the interface's draw list
// handed to it and a main camera. For rendered tests that look at a whole frame.
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/OffscreenGL.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

namespace QuilloTest {

struct RenderedWorld {
    OffscreenGL gl;
    std::unique_ptr<Engine::World> world;

    // False with the reason when no GL context could be made.
    bool Open(std::string& error) {
        if (!gl.Open(error)) return false;
        world = std::make_unique<Engine::World>();
        world->SetRendering(true);
        world->GetSystem<Engine::RenderSystem>().SetRenderer(gl.renderer.get());
        Engine::UI::UISystem::drawListReady.Add(Engine::HandlerKey::Token(this, 0), [this](const Engine::DrawList2D& l) {
            world->GetSystem<Engine::RenderSystem>().SubmitOverlay(l);
        });
        Engine::GameObject* cam = world->CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Engine::Camera>();
        return true;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world->Frame(1.0 / 60.0);
            gl.window->Swap();
        }
    }
    ~RenderedWorld() {
        Engine::UI::UISystem::drawListReady.Remove(Engine::HandlerKey::Token(this, 0));
        world.reset();
        gl.Close();
    }
};

// Pixels of a window-sized rectangle (origin bottom-left) that the predicate accepts.
inline int CountPixels(const Engine::Image& img, int x0, int y0, int w, int h, bool (*pred)(const std::uint8_t*)) {
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(img.height, y0 + h); ++y)
        for (int x = std::max(0, x0); x < std::min(img.width, x0 + w); ++x)
            n += pred(&img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4]) ? 1 : 0;
    return n;
}

}  // namespace QuilloTest
