#pragma once
// The game launched in a benchmark's process as `quillo --headless` runs it (a new empty
// data folder, seed 7, the protocol's tables, output dropped), and a real 720x1280 GL
// window wired to its world, for the benchmarks that play levels.
#include "app/GameSceneRegistration.h"
#include "framework/composition/AppProcess.h"
#include "framework/composition/FrameworkAutomation.h"
#include "game/GameScene.h"
#include "game/managers/GameDataAutomation.h"
#include "game/managers/ManagerRegistry.h"
#include "platform/app/SystemInfo.h"
#include "platform/automation/Automation.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/render/GLES3Renderer.h"
#include "platform/render/GLWindow.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace QuilloBench {

inline std::string FreshFolder() {
    char folder[] = "/tmp/quillo-bench-XXXXXX";
    return mkdtemp(folder) ? folder : "/tmp";
}

// The data folder of the game LaunchGame started; removed when that game ends, so a run
// of thousands of launches leaves nothing behind in /tmp.
inline std::string& LaunchedFolder() {
    static std::string folder;
    return folder;
}

inline void RemoveLaunchedFolder() {
    std::string& folder = LaunchedFolder();
    // Only a folder FreshFolder made; its fallback is /tmp itself.
    if (folder.rfind("/tmp/quillo-bench-", 0) == 0) {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    folder.clear();
}

inline void LaunchGame() {
    namespace Core = Vantor::Scripts::Systems::Core;
    if (Core::AppProcess::Running()) Core::AppProcess::End();
    RemoveLaunchedFolder();
    Engine::Log::SetSink([](Engine::LogLevel, std::string_view) {});
    Engine::Automation::Reset();
    Engine::Automation::RegisterEngineCommands();
    Core::RegisterFrameworkAutomation();
    Quillo::Scripts::Game::Managers::RegisterGameDataAutomation();
    Engine::Automation::SetWorldProvider([] { return Core::AppProcess::Running() ? &Core::AppProcess::World() : nullptr; });
    Engine::Automation::SetWriter([](const std::string&) {});
    Engine::Random::InitState(7);
    Core::AppProcess::Options o;
    o.dataDir = LaunchedFolder() = FreshFolder();
    o.assetsDir = std::string(QUILLO_SOURCE_DIR) + "/assets";
    o.registry = Quillo::Scripts::Game::Managers::ManagerRegistry::Declarations();
    o.registerScenes = [](Engine::World& w) { Quillo::Scripts::App::RegisterGameScene(w); };
    o.firstScene = Quillo::Scripts::Game::GameScene::BuildIndex;
    Core::AppProcess::Launch(std::move(o));
}

inline void EndGame() {
    namespace Core = Vantor::Scripts::Systems::Core;
    if (Core::AppProcess::Running()) Core::AppProcess::End();
    RemoveLaunchedFolder();
    Engine::Automation::Reset();
}

// A visible 720x1280 window whose renderer draws the running game's world, letterboxed as
// the windowed loop does, and the GL device named to the game. The caller then tells the
// game the window exists (AppHooks::windowCreated), after any tier override.
struct GameWindow {
    std::unique_ptr<Engine::GLWindow> window;
    std::unique_ptr<Engine::GLES3Renderer> renderer;

    bool Open(std::string& error) {
        Engine::WindowDesc desc;
        window = Engine::GLWindow::Create(desc, error);
        if (window) renderer = Engine::GLES3Renderer::Create(window->isES(), error);
        if (!renderer) return false;
        Engine::World& world = Vantor::Scripts::Systems::Core::AppProcess::World();
        Engine::Screen::SetSize(720, 1280);
        int w = 0, h = 0;
        window->DrawableSize(w, h);
        Engine::Screen::SetViewportInWindow(Engine::Screen::Letterbox(w, h, 720, 1280), w, h);
        world.SetRendering(true);
        world.GetSystem<Engine::RenderSystem>().SetRenderer(renderer.get());
        Engine::SystemInfo::SetGraphicsDeviceName(window->glRenderer());
        return true;
    }
    void Close() {
        renderer.reset();
        window.reset();
    }
};

}  // namespace QuilloBench
