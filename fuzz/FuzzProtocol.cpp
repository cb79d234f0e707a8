// Fuzzes the automation protocol's line reader: every input is a script of command lines
// run against a small live scene (a camera, a canvas with a button, an object to tap, a
// console variable and action), as `quillo --headless` would run them.
#include "platform/automation/Automation.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/services/console/DebugConsole.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

struct Clicks : Engine::Behaviour {
    const char* TypeName() const override { return "Clicks"; }
    void OnPlayButtonClick() { ++count; }
    int count = 0;
};

void BuildScene(Engine::World& w) {
    using namespace Engine;
    auto* cam = w.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    cam->transform()->SetPosition({0, 0, -10});
    w.CreateObject("Robot")->transform()->SetPosition({0, 1, 0});
    w.CreateObject("Off", nullptr, false);
    auto* canvas = w.CreateObject("Canvas");
    canvas->AddComponent<UI::Canvas>();
    auto* play = w.CreateObject("Play", canvas->transform());
    play->AddComponent<UI::Image>();
    auto* clicks = play->AddComponent<Clicks>();
    play->AddComponent<UI::Button>()->onClick.AddListener(clicks, &Clicks::OnPlayButtonClick, "OnPlayButtonClick");
    play->GetComponent<UI::RectTransform>()->SetSizeDelta({200, 100});
}

// One world for the whole run, rebuilt when a script has made it too large to stay quick.
// Never destroyed at exit: the engine's own statics may already be gone by then.
Engine::World* g_world = nullptr;
int g_level = 1;

void Setup() {
    Engine::Log::SetSink([](Engine::LogLevel, std::string_view) {});
    Engine::Automation::Reset();
    Engine::Automation::RegisterEngineCommands();
    Engine::Automation::SetWriter([](const std::string& line) {
        // Every line written must be one JSON object: a reply or an event, never both.
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object() || (j.contains("ok") == j.contains("event"))) __builtin_trap();
    });
    auto& console = Engine::DebugConsole::Current();
    console.RegisterInt("Level", [] { return g_level; }, [](int v) { g_level = v; }, 1, 1000);
    console.RegisterAction("Reset", [] { g_level = 1; });
}

void FreshWorld() {
    delete g_world;
    g_world = new Engine::World();
    g_world->RegisterScene(0, &BuildScene);
    g_world->LoadSceneImmediate(0);
}

// Frame time is bounded so that one input stays quick; everything else is as sent.
std::string Bounded(const std::string& line) {
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_object() || j.value("cmd", nlohmann::json()) != "advance") return line;
    auto s = j.find("seconds");
    if (s != j.end() && s->is_number() && s->get<double>() > 0.25) {
        *s = 0.25;
        return j.dump();
    }
    return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = (Setup(), true);
    (void)ready;
    if (!g_world || g_world->ObjectCount() > 64) FreshWorld();
    Engine::Clock::UseSystemTime();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    int lines = 0;
    while (start <= text.size() && lines < 32) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        Engine::Automation::RunLine(Bounded(text.substr(start, end - start)));
        start = end + 1;
        ++lines;
    }
    return 0;
}
