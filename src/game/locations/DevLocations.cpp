#include "game/locations/DevLocations.h"
#include "game/GameComponents.h"
#include "game/managers/GameDataManager.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/automation/Automation.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"

namespace Quillo::Scripts::Game::Locations {

bool DevLocations::Load(const std::string& path, std::string& error) {
    RegisterGameComponents();
    auto r = Engine::Resources::Load<Engine::Template>(path);
    if (!r) {
        error = "no location template \"" + path + "\": " + r.error;
        return false;
    }
    Managers::GameDataManager::CurrentLocation = r.value;
    Engine::Tweens::KillAll();
    Engine::World::Current().LoadScene(0);
    return true;
}

void DevLocations::RegisterAutomation() {
    Engine::Automation::RegisterCommand("location", [](const Engine::Automation::Json& cmd) {
        const std::string path = cmd.value("path", std::string());
        if (path.empty()) throw Engine::Automation::CommandError{"location: \"path\" names the location template"};
        std::string error;
        if (!Load(path, error)) throw Engine::Automation::CommandError{"location: " + error};
        return Engine::Automation::Json{{"path", path}};
    });
}

}  // namespace Quillo::Scripts::Game::Locations
