#pragma once
// A level played as the level tests play it, drawn on a real GL stack: frames drawn and
// swapped, pictures kept under <build>/artefacts and read back for checks.
#include "game/levels/LevelFixture.h"
#include "game/locations/LocationManager.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/OffscreenGL.h"
#include "platform/render/RenderSystem.h"
#include "support/Skip.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace QuilloTest {

class DrawnLevelFixture : public LevelFixture {
protected:
    void SetUp() override {
        std::string error;
        if (!gl.Open(error)) QUILLO_SKIP_UNLESS_CI("no GL context could be created: " << error);
        LevelFixture::SetUp();
        world().SetRendering(true);
        world().GetSystem<Engine::RenderSystem>().SetRenderer(gl.renderer.get());
    }
    void TearDown() override {
        LevelFixture::TearDown();
        gl.Close();
    }
    void DrawFrames(int n) {
        for (int i = 0; i < n; ++i) {
            world().Frame(1.0 / 60.0);
            gl.window->Swap();
        }
    }
    // The last frame, kept as artefacts/<file> and handed back.
    Engine::Image Keep(const std::string& file) {
        const std::string path = std::string(QUILLO_BINARY_DIR) + "/artefacts/" + file;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::string error;
        EXPECT_TRUE(gl.renderer->SaveScreenshot(path, &error)) << error;
        Engine::Image img;
        EXPECT_TRUE(gl.renderer->ReadPixels(img, error)) << error;
        return img;
    }
    // Distinct colours (to 4 bits a channel) in a box around a screen point.
    static int Colours(const Engine::Image& img, Engine::Vector3 at, int half) {
        std::set<int> seen;
        for (int y = static_cast<int>(at.y) - half; y < static_cast<int>(at.y) + half; ++y)
            for (int x = static_cast<int>(at.x) - half; x < static_cast<int>(at.x) + half; ++x) {
                if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
                const auto* p = &img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4];
                seen.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
            }
        return static_cast<int>(seen.size());
    }
    // An object of the location by its path there (null when there is none).
    Engine::GameObject* InLocation(const std::string& relative) {
        auto* location = world().FindObjectOfType<Quillo::Scripts::Game::Locations::LocationManager>();
        if (!location) return nullptr;
        return world().Find(location->gameObject()->Path() + "/" + relative);
    }
    OffscreenGL gl;
};

}  // namespace QuilloTest
