#pragma once
// Scenes drawn on a real GL stack (Mesa), portrait 720x1280, for the rendered tests;
// pictures go to <build>/screenshots for people to look at.
#include "support/Skip.h"
#include "game/GameComponents.h"
#include "game/builders/MaterialLibrary.h"
#include "game_rendered/PixelCount.h"

#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/OffscreenGL.h"
#include "platform/render/RenderedWorld.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace QuilloTest {

using namespace Engine;

// A fresh world drawn on GL, with the game's components and assets registered, and the
// helpers the pictures are checked with.
class GlSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        if (!scene.Open(error)) QUILLO_SKIP_UNLESS_CI("no GL context could be created: " << error);
        Quillo::Scripts::Game::RegisterGameComponents();
        Resources::SetRoot(SourcePath("assets"));
        std::filesystem::create_directories(std::string(QUILLO_BINARY_DIR) + "/screenshots");
    }
    void TearDown() override {
        world.reset();
        RenderSettings::Reset();
    }
    // The port location's sky, fog and ambient light.
    static void UsePortLook() {
        RenderSettings::SetSkybox(Quillo::Scripts::Game::Builders::MaterialLibrary::Get("Sky Port"));
        RenderSettings::SetFog(true);
        RenderSettings::SetFogMode(FogMode::Linear);
        RenderSettings::SetFogColor({0.9f, 0.82f, 0.72f, 1});
        RenderSettings::SetFogStartDistance(12);
        RenderSettings::SetFogEndDistance(60);
        RenderSettings::SetAmbientLight({0.45f, 0.45f, 0.5f, 1});
    }
    void Sun() {
        GameObject* sun = world->CreateObject("Sun");
        sun->AddComponent<Light>()->intensity = 1.0f;
        sun->transform()->SetEulerAngles({45, 30, 0});
    }
    GameObject* Spawn(const std::string& prefab, Vector3 at, float yaw = 0) {
        auto r = InstantiateResource(prefab);
        EXPECT_TRUE(r.ok()) << r.error;
        if (r.value) r.value->transform()->SetPositionAndRotation(at, EulerDegrees({0, yaw, 0}));
        return r.value;
    }
    void Frames(int n) { scene.Frames(n); }
    // Frames that are not looked at: simulated, not drawn, so waiting costs nothing on GL.
    void Idle(int n) {
        world->SetRendering(false);
        for (int i = 0; i < n; ++i) world->Frame(1.0 / 60.0);
        world->SetRendering(true);
    }
    // The current frame, not kept.
    Image Pixels() {
        Image img;
        std::string error;
        EXPECT_TRUE(gl.renderer->ReadPixels(img, error)) << error;
        return img;
    }
    Image Shot(const std::string& name) {
        Image img;
        std::string error;
        EXPECT_TRUE(gl.renderer->SaveScreenshot(std::string(QUILLO_BINARY_DIR) + "/screenshots/" + name + ".png", &error)) << error;
        EXPECT_TRUE(gl.renderer->ReadPixels(img, error)) << error;
        return img;
    }
    Vector3 OnScreen(const Vector3& point) { return Camera::main()->WorldToScreenPoint(point); }
    // Pixels within half pixels of a screen point that pass pred.
    static int Count(const Image& img, Vector3 at, int half, const std::function<bool(const std::uint8_t*)>& pred) {
        return CountPixels(img, at.x, at.y, half, pred);
    }
    // Pixels around a point that differ clearly between two frames.
    static int Changed(const Image& a, const Image& b, Vector3 at, int half) {
        int n = 0;
        for (int y = static_cast<int>(at.y) - half; y < static_cast<int>(at.y) + half; ++y)
            for (int x = static_cast<int>(at.x) - half; x < static_cast<int>(at.x) + half; ++x) {
                if (x < 0 || y < 0 || x >= a.width || y >= a.height) continue;
                const std::size_t i = (static_cast<std::size_t>(y) * a.width + x) * 4;
                const int d = std::abs(a.rgba[i] - b.rgba[i]) + std::abs(a.rgba[i + 1] - b.rgba[i + 1]) + std::abs(a.rgba[i + 2] - b.rgba[i + 2]);
                n += d > 60 ? 1 : 0;
            }
        return n;
    }

    // How much the luminance varies around a point: texture and detail, not a flat fill.
    static double Spread(const Image& img, Vector3 at, int half) {
        double sum = 0, sq = 0;
        int n = 0;
        for (int y = static_cast<int>(at.y) - half; y < static_cast<int>(at.y) + half; ++y)
            for (int x = static_cast<int>(at.x) - half; x < static_cast<int>(at.x) + half; ++x) {
                const auto* p = &img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4];
                const double l = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
                sum += l;
                sq += l * l;
                ++n;
            }
        const double mean = sum / n;
        return std::sqrt(std::max(0.0, sq / n - mean * mean));
    }

    // The world comes with its main camera; each test places it.
    RenderedWorld scene;
    OffscreenGL& gl = scene.gl;
    std::unique_ptr<World>& world = scene.world;
};

// The player's camera as the game places it: over the right shoulder of a character
// standing at the fight point, pitched 18 degrees down along the path, on a port platform.
class GameCameraTest : public GlSceneTest {
protected:
    void SetUp() override {
        GlSceneTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        UsePortLook();
        Camera* cam = Camera::main();
        cam->farClipPlane = 200;
        cam->transform()->SetPositionAndRotation({0.7f, 2.4f, -4.4f}, EulerDegrees({18, 0, 0}));
        Sun();
        Spawn("Prefabs/Platform", {0, 0, 1});
    }
};

}  // namespace QuilloTest
