// The meta-game's costs: opening the shop (its first opening builds the grid of 13 skin
// buttons, the preview's stage and the equipped hand's model) up to and including the
// first frame that shows it, headless and drawn on the GL stack (Mesa), a later opening, and
// planning the week of reminders when the player leaves (seven notifications handed to
// the device service, which keeps them in a file of the data folder). The data folder is
// ./bench-meta-data (or $QUILLO_BENCH_DIR).
#include "app/GameSceneRegistration.h"
#include "framework/composition/AppProcess.h"
#include "framework/currency/GameCurrencyManager.h"
#include "game/GameScene.h"
#include "game/managers/ManagerRegistry.h"
#include "game/notifications/GameNotificationsManager.h"
#include "game/preview/PreviewSkinForShop.h"
#include "ui/shop/ShopManager.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/GLES3Renderer.h"
#include "platform/render/GLWindow.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/services/notifications/NotificationService.h"
#include "platform/ui/UISystem.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using Vantor::Scripts::Systems::Core::AppProcess;

// The whole game on the menu, launched once.
Engine::World& Game() {
    static bool launched = [] {
        Engine::Log::SetSink([](Engine::LogLevel, std::string_view) {});
        const char* base = std::getenv("QUILLO_BENCH_DIR");
        const fs::path dir = fs::path(base && *base ? base : "bench-meta-data") / "meta";
        fs::remove_all(dir);
        fs::create_directories(dir);
        Engine::Clock::Set(*Engine::DateTime::ParseIso("2026-12-22T10:00:00"));
        AppProcess::Options o;
        o.dataDir = dir.string();
        o.assetsDir = std::string(QUILLO_SOURCE_DIR) + "/assets";
        o.registry = Quillo::Scripts::Game::Managers::ManagerRegistry::Declarations();
        o.registerScenes = [](Engine::World& w) { Quillo::Scripts::App::RegisterGameScene(w); };
        o.firstScene = Quillo::Scripts::Game::GameScene::BuildIndex;
        AppProcess::Launch(std::move(o));
        for (int i = 0; i < 120; ++i) AppProcess::World().Frame(1.0 / 60.0);
        return true;
    }();
    (void)launched;
    return AppProcess::World();
}

void BM_ShopFirstOpenToFirstFrame(benchmark::State& state) {
    Engine::World& world = Game();
    auto shop = Engine::Resources::Load<Engine::Template>("UI/Shop");
    if (!shop) return state.SkipWithError(shop.error.c_str());
    Engine::Transform* interface = world.Find("Game/Interface")->transform();
    for (auto _ : state) {
        state.PauseTiming();
        Engine::GameObject* go = Engine::Instantiate(*shop.value, interface);  // inactive, as in the scene
        state.ResumeTiming();
        go->SetActive(true);
        world.Frame(1.0 / 60.0);
        state.PauseTiming();
        world.DestroyImmediate(go);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShopFirstOpenToFirstFrame)->Unit(benchmark::kMicrosecond);

// The game drawn on a hidden GL window (Mesa) while it lives; every frame is waited for
// (glFinish).
struct DrawnGame {
    std::unique_ptr<Engine::GLWindow> window;
    std::unique_ptr<Engine::GLES3Renderer> renderer;
    Engine::World* world = nullptr;
    bool Open(Engine::World& w, std::string& error) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 0);
        Engine::WindowDesc desc;
        desc.hidden = true;
        window = Engine::GLWindow::Create(desc, error);
        if (window) renderer = Engine::GLES3Renderer::Create(window->isES(), error);
        if (!renderer) return false;
        world = &w;
        auto& rs = w.GetSystem<Engine::RenderSystem>();
        rs.SetRenderer(renderer.get());
        w.SetRendering(true);
        Engine::UI::UISystem::drawListReady.Add(Engine::HandlerKey::Token(this, 0),
                                                [&rs](const Engine::DrawList2D& l) { rs.SubmitOverlay(l); });
        return true;
    }
    void Frame() {
        world->Frame(1.0 / 60.0);
        renderer->Finish();
    }
    ~DrawnGame() {
        if (!world) return;
        Engine::UI::UISystem::drawListReady.Remove(Engine::HandlerKey::Token(this, 0));
        world->SetRendering(false);
        world->GetSystem<Engine::RenderSystem>().SetRenderer(nullptr);
        renderer.reset();
        window.reset();
        Engine::Screen::Reset();
    }
};

// The first opening again, drawn: the menu's scene, the interface and the hand's model over
// it. GPU copies of meshes and textures stay from a warm-up opening, as they do after the
// first opening of a session.
void BM_ShopFirstOpenToFirstDrawnFrame(benchmark::State& state) {
    Engine::World& world = Game();
    DrawnGame gl;
    std::string error;
    if (!gl.Open(world, error)) return state.SkipWithError(("no GL context: " + error).c_str());
    auto shop = Engine::Resources::Load<Engine::Template>("UI/Shop");
    if (!shop) return state.SkipWithError(shop.error.c_str());
    Engine::Transform* interface = world.Find("Game/Interface")->transform();
    auto open = [&] {
        Engine::GameObject* go = Engine::Instantiate(*shop.value, interface);
        go->SetActive(true);
        gl.Frame();
        return go;
    };
    world.DestroyImmediate(open());
    for (auto _ : state) {
        state.PauseTiming();
        gl.Frame();
        state.ResumeTiming();
        Engine::GameObject* go = open();
        state.PauseTiming();
        world.DestroyImmediate(go);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShopFirstOpenToFirstDrawnFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// A drawn frame of the menu alone, to set the one above against.
void BM_MenuDrawnFrame(benchmark::State& state) {
    Engine::World& world = Game();
    DrawnGame gl;
    std::string error;
    if (!gl.Open(world, error)) return state.SkipWithError(("no GL context: " + error).c_str());
    for (int i = 0; i < 3; ++i) gl.Frame();
    for (auto _ : state) gl.Frame();
}
BENCHMARK(BM_MenuDrawnFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ShopReopenToFirstFrame(benchmark::State& state) {
    Engine::World& world = Game();
    Engine::GameObject* go = world.Find("Game/Interface/Shop");
    if (!go) return state.SkipWithError("no shop in the scene");
    go->SetActive(true);
    world.Frame(1.0 / 60.0);
    for (auto _ : state) {
        state.PauseTiming();
        go->SetActive(false);
        world.Frame(1.0 / 60.0);
        state.ResumeTiming();
        go->SetActive(true);
        world.Frame(1.0 / 60.0);
    }
    go->SetActive(false);
}
BENCHMARK(BM_ShopReopenToFirstFrame)->Unit(benchmark::kMicrosecond);

// Equipping another skin in the open shop: the old model goes, the new one is built from its
// template (the "Hand Model" builder), and the frame that shows it.
void BM_ShopModelChangeToFirstFrame(benchmark::State& state) {
    Engine::World& world = Game();
    Engine::GameObject* go = world.Find("Game/Interface/Shop");
    if (!go) return state.SkipWithError("no shop in the scene");
    go->SetActive(true);
    world.Frame(1.0 / 60.0);
    auto* preview = go->GetComponent<Quillo::Scripts::UI::ShopManager>()->Preview();
    if (!preview) return state.SkipWithError("no preview");
    int skin = 0;
    for (auto _ : state) {
        skin = (skin + 1) % 13;
        preview->UpdateSkinPreview(skin);
        world.Frame(1.0 / 60.0);
    }
    go->SetActive(false);
    world.Frame(1.0 / 60.0);
}
BENCHMARK(BM_ShopModelChangeToFirstFrame)->Unit(benchmark::kMicrosecond);

// One frame of the menu alone, to set the two above against.
void BM_MenuFrame(benchmark::State& state) {
    Engine::World& world = Game();
    for (auto _ : state) world.Frame(1.0 / 60.0);
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

void BM_ScheduleTheWeekOfReminders(benchmark::State& state) {
    Game();
    using Quillo::Scripts::Game::Notifications::GameNotificationsManager;
    for (auto _ : state) {
        GameNotificationsManager::CalculateNotifications();
        state.PauseTiming();
        if (Engine::NotificationService::Current().Pending().size() != 7) state.SkipWithError("not seven reminders");
        Engine::NotificationService::Current().CancelAll();
        GameNotificationsManager::ClearNotifications();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ScheduleTheWeekOfReminders)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
