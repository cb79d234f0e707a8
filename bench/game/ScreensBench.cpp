// The interface's costs in every load of the game scene: making the menu, HUD, money
// display, touch blocker and loading cover from their templates with one frame of layout;
// and one frame of the money count and of the settings bar's opening tweens.
#include "framework/composition/FrameworkComponents.h"
#include "framework/currency/GameCurrencyManager.h"
#include "game/GameComponents.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "ui/ScreenComponents.h"
#include "ui/menu/MainMenuScreen.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

const char* const kScreens[] = {"UI/MainMenu", "UI/Hud", "UI/MoneyPanel", "UI/TouchBlocker", "UI/LoadingScreen"};

std::vector<const Engine::Template*> Prepare() {
    Engine::Log::SetSink([](Engine::LogLevel, std::string_view) {});
    Engine::Resources::SetRoot(std::string(QUILLO_SOURCE_DIR) + "/assets");
    Vantor::Scripts::Systems::Core::RegisterFrameworkComponents();
    Quillo::Scripts::Game::RegisterGameComponents();
    Quillo::Scripts::UI::RegisterScreenComponents();
    std::vector<const Engine::Template*> out;
    for (const char* path : kScreens)
        if (auto t = Engine::Resources::Load<Engine::Template>(path)) out.push_back(t.value);
        else std::fprintf(stderr, "%s\n", t.error.c_str());
    return out;
}

Engine::GameObject* BuildInterface(Engine::World& world, const std::vector<const Engine::Template*>& screens) {
    auto* root = world.CreateObject("Interface");
    root->AddComponent<Engine::UI::Canvas>();
    for (const auto* t : screens) Engine::Instantiate(*t, root->transform());
    return root;
}

void BM_InterfaceBuildAndFirstFrame(benchmark::State& state) {
    const auto screens = Prepare();
    if (screens.size() != std::size(kScreens)) return state.SkipWithError("an interface template did not load");
    Engine::World world;
    for (auto _ : state) {
        Engine::GameObject* root = BuildInterface(world, screens);
        world.Frame(1.0 / 60.0);
        world.DestroyImmediate(root);
    }
}
BENCHMARK(BM_InterfaceBuildAndFirstFrame)->Unit(benchmark::kMicrosecond);

void BM_FrameWhileMoneyCountsAndTheBarOpens(benchmark::State& state) {
    const auto screens = Prepare();
    if (screens.size() != std::size(kScreens)) return state.SkipWithError("an interface template did not load");
    Engine::World world;
    BuildInterface(world, screens);
    world.Frame(1.0 / 60.0);
    auto* menu = world.FindObjectOfType<Quillo::Scripts::UI::MainMenuScreen>();
    float money = 0;
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 30 == 0) {  // a new count and a new opening or folding twice a second
            money += 50;
            Vantor::Scripts::Systems::Currency::GameCurrencyManager::SetCurrencyAmount(money);
            menu->OnSettingsButtonClick();
        }
        world.Frame(1.0 / 60.0);
    }
}
BENCHMARK(BM_FrameWhileMoneyCountsAndTheBarOpens)->Unit(benchmark::kMicrosecond);

}  // namespace
