// Fuzzes the template loader: every input is read as a template file; one that loads is
// instantiated into a world (every component it names wakes with its fields) and
// destroyed again. Nested templates resolve against a small folder of real ones.
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/drawing/EngineComponents.h"
#include "platform/ui/UiComponents.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include <unistd.h>

namespace {

void Setup() {
    Engine::Log::SetSink([](Engine::LogLevel, std::string_view) {});
    Engine::RegisterEngineComponents();
    Engine::UI::RegisterUiComponents();
    // The nested templates an input may name: "Parts/Box", "Parts/Panel".
    static const auto root = std::filesystem::temp_directory_path() / ("quillo-fuzz-template-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Parts");
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    });
    std::ofstream(root / "Parts/Box.json") << R"({"children": [{"name": "Lid", "id": "lid", "position": [0, 1, 0]}]})";
    std::ofstream(root / "Parts/Panel.json")
        << R"({"components": [{"type": "RectTransform"}, {"type": "Image"}], "children": [{"name": "Label"}]})";
    Engine::Resources::SetRoot(root.string());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = (Setup(), true);
    (void)ready;
    Engine::World world;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto loaded = Engine::Template::Parse(text, "Fuzz.json");
    if (loaded) {
        Engine::GameObject* go = Engine::Instantiate(*loaded.value);
        world.Frame(1.0 / 60.0);
        if (go) world.Destroy(go);
        world.Frame(1.0 / 60.0);
    }
    return 0;
}
