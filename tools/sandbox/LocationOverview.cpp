/*
 * Launches the full game process on a hidden GL window, publishes the wanted level, lets the scene
 * run until it settles, then photographs it twice: once through the game's own camera and once
 * through a temporary camera hung overhead. The mesh bounds of the location decide both whether
 * there is anything to photograph and how high the overhead camera hangs. Window and renderer are
 * created before the process starts and destroyed after it ends, because the render system works
 * through a raw renderer pointer in between. Saved data goes to a temporary folder that is removed
 * at the end.
 */
#include "LocationOverview.h"

#include "framework/bus/PubSubManager.h"
#include "framework/composition/AppProcess.h"
#include "app/GameSceneRegistration.h"
#include "game/GameScene.h"
#include "game/events/BusEvents.h"
#include "game/locations/LocationManager.h"
#include "game/managers/ManagerRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/GLES3Renderer.h"
#include "platform/render/GLWindow.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

namespace Sandbox {
namespace {

namespace Core = Vantor::Scripts::Systems::Core;
using Engine::Vector3;

// The location's extent: every drawn mesh under it, less the sea and sky planes that
// stretch far beyond the platforms (anything wider than 200 units).
bool LocationBounds(Engine::GameObject* location, Vector3& lo, Vector3& hi) {
    // The corners start inverted so that the first mesh sets both. If no mesh counts, lo.x stays
    // above hi.x and the result is false; testing one axis is enough because all three are updated
    // together.
    lo = Vector3(1e9f);
    hi = Vector3(-1e9f);
    for (auto* r : location->GetComponentsInChildren<Engine::MeshRenderer>()) {
        if (!r->mesh()) continue;
        const Engine::Bounds b = r->worldBounds();
        // The largest side decides, so a plane 300 wide and 0 thick is left out, while a mesh of
        // exactly 200 still counts.
        if (glm::compMax(b.size()) > 200.f) continue;
        lo = glm::min(lo, b.min());
        hi = glm::max(hi, b.max());
    }
    return lo.x <= hi.x;
}

// Taking a picture also advances the game by three frames, 0.05 s, so the second picture shows a
// slightly later moment than the first. A failed save prints the renderer's message and returns
// false.
bool Shoot(Engine::World& world, Engine::GLWindow& window, Engine::GLES3Renderer& renderer, const std::string& path) {
    for (int i = 0; i < 3; ++i) {  // the transforms just set reach the picture
        world.Frame(1.0 / 60.0);
        window.Swap();
    }
    std::string error;
    if (!renderer.SaveScreenshot(path, &error)) {
        std::cerr << "quillo-sandbox: " << error << "\n";
        return false;
    }
    return true;
}

}  // namespace

int RunLocationOverview(const OverviewOptions& o) {
    std::error_code ec;
    std::filesystem::create_directories(o.outDir, ec);
    // mkdtemp overwrites the X's in place, so this must be a writable array; afterwards it holds
    // the real path, which is used as the data folder and deleted at the end.
    char folder[] = "/tmp/quillo-overview-XXXXXX";
    if (!mkdtemp(folder)) {
        std::cerr << "quillo-sandbox: cannot make a data folder\n";
        return 1;
    }
    // The last argument, 0, keeps a value already in the environment, so a caller can pick another
    // driver. Both must be set before the window is created.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 0);
    Engine::Screen::Reset();
    std::string error;
    Engine::WindowDesc desc;
    desc.hidden = true;
    std::unique_ptr<Engine::GLWindow> window = Engine::GLWindow::Create(desc, error);
    // Without a window the renderer stays null, so the single check below covers both failures and
    // prints the message of whichever step failed.
    std::unique_ptr<Engine::GLES3Renderer> renderer = window ? Engine::GLES3Renderer::Create(window->isES(), error) : nullptr;
    if (!renderer) {
        std::cerr << "quillo-sandbox: no GL context for the pictures: " << error << "\n";
        return 1;
    }

    Core::AppProcess::Options options;
    options.dataDir = folder;
    options.assetsDir = QUILLO_ASSETS_DIR;
    options.registry = Quillo::Scripts::Game::Managers::ManagerRegistry::Declarations();
    options.registerScenes = [](Engine::World& w) { Quillo::Scripts::App::RegisterGameScene(w); };
    options.firstScene = Quillo::Scripts::Game::GameScene::BuildIndex;
    Core::AppProcess::Launch(std::move(options));
    // The level is chosen as the console does it: saved level and location, then the scene again.
    Vantor::Scripts::Systems::PubSub::PubSubManager::Publish(Quillo::Scripts::Game::Events::LevelSetEvent{o.level});
    Engine::World& world = Core::AppProcess::World();
    world.SetRendering(true);
    world.GetSystem<Engine::RenderSystem>().SetRenderer(renderer.get());
    for (int i = 0; i < o.settleFrames; ++i) world.Frame(1.0 / 60.0);

    int rc = 0;
    auto* manager = world.FindObjectOfType<Quillo::Scripts::Game::Locations::LocationManager>();
    Engine::Camera* main = Engine::Camera::main();
    Vector3 lo, hi;
    // The order matters: LocationBounds may only run once the manager is known to exist, and lo
    // and hi hold usable values only when it returns true.
    if (!manager || !main || !LocationBounds(manager->gameObject(), lo, hi)) {
        std::cerr << "quillo-sandbox: level " << o.level << " has no location with anything drawn\n";
        rc = 1;
    }
    const std::string base = (std::filesystem::path(o.outDir) / ("level_" + std::to_string(o.level))).string();
    nlohmann::json line;
    if (rc == 0) {
        line = {{"level", o.level}, {"location", manager->gameObject()->name()}};
        // The player's view from the start: the game's camera as the menu shows the level.
        if (!Shoot(world, *window, *renderer, base + "_start.png")) rc = 1;
        // From above: a camera looking straight down with the level's forward (+Z) up the
        // picture, high enough for the portrait frame to hold the whole location.
        const Vector3 centre = (lo + hi) * 0.5f, size = hi - lo;
        const float vertical = glm::radians(main->fieldOfView) * 0.5f;
        const float aspect = static_cast<float>(Engine::Screen::width()) / static_cast<float>(Engine::Screen::height());
        // The horizontal half-angle follows from the vertical one and the aspect: 30 degrees at an
        // aspect of 0.5 gives atan(0.577 * 0.5), about 16 degrees.
        const float horizontal = std::atan(std::tan(vertical) * aspect);
        // Distance at which both depth and width fit, plus 8 percent margin. With those angles, a
        // location 20 wide and 100 long needs 34.6 for its width and 86.6 for its length, so the
        // camera goes 93.5 above the highest point.
        const float height = 1.08f * std::max(size.z * 0.5f / std::tan(vertical), size.x * 0.5f / std::tan(horizontal));
        // A camera of its own: the player's rig keeps putting the game's camera back.
        Engine::GameObject* above = world.CreateObject("Overview Camera");
        auto* cam = above->AddComponent<Engine::Camera>();
        cam->fieldOfView = main->fieldOfView;
        cam->nearClipPlane = 0.5f;
        // The lowest point lies hi.y - lo.y + height below the camera; the far plane must reach
        // beyond that or the bottom of a tall location is cut off.
        cam->farClipPlane = std::max(main->farClipPlane, hi.y - lo.y + height + 50.f);
        cam->backgroundColor = main->backgroundColor;
        above->transform()->SetPositionAndRotation(Vector3(centre.x, hi.y + height, centre.z), Engine::EulerDegrees({90, 0, 0}));
        // Done only after the start picture, which needs this camera. From here the overhead
        // camera draws the view.
        main->SetEnabled(false);
        if (!Shoot(world, *window, *renderer, base + "_top.png")) rc = 1;
        line["start"] = base + "_start.png";
        line["top"] = base + "_top.png";
        line["bounds"] = {{"min", {lo.x, lo.y, lo.z}}, {"max", {hi.x, hi.y, hi.z}}};
        std::cout << line.dump() << "\n";
    }
    // The render system must let go of the raw pointer before the renderer is destroyed, and the
    // renderer goes before the window whose GL context it was created on.
    world.GetSystem<Engine::RenderSystem>().SetRenderer(nullptr);
    Core::AppProcess::End();
    renderer.reset();
    window.reset();
    std::filesystem::remove_all(folder, ec);
    return rc;
}

}  // namespace Sandbox
