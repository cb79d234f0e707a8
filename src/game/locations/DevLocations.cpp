/*
 * Swaps a chosen template in as the current location and restarts the game scene on it, either
 * from code or through the "location" automation command. Load reports failure by its return value
 * and the error text, which the command turns into a CommandError.
 */
#include "game/locations/DevLocations.h"
#include "framework/bus/PubSubManager.h"
#include "game/GameComponents.h"
#include "game/events/BusEvents.h"
#include "game/managers/GameDataManager.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/automation/Automation.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"

namespace Quillo::Scripts::Game::Locations {

bool DevLocations::Load(const std::string& path, std::string& error, int level) {
    RegisterGameComponents();
    auto r = Engine::Resources::Load<Engine::Template>(path);
    if (!r) {
        error = "no location template \"" + path + "\": " + r.error;
        return false;
    }
    // Both checks come before the level, the location or the scene is touched, so a refused call
    // leaves the running game on its current location.
    if (level <= 0) {
        error = "level " + std::to_string(level) + " is not a level number";
        return false;
    }
    // The level's own location is read here too; ours takes its place just after.
    if (Managers::GameDataManager::CurrentLevel() != level)
        Vantor::Scripts::Systems::PubSub::PubSubManager::Publish(Events::LevelSetEvent{level});
    Managers::GameDataManager::CurrentLocation = r.value;
    // Running tweens are ended before the scene holding their targets is replaced.
    Engine::Tweens::KillAll();
    Engine::World::Current().LoadScene(0);
    return true;
}

void DevLocations::RegisterAutomation() {
    Engine::Automation::RegisterCommand("location", [](const Engine::Automation::Json& cmd) {
        const std::string path = cmd.value("path", std::string());
        if (path.empty()) throw Engine::Automation::CommandError{"location: \"path\" names the location template"};
        std::string error;
        // A missing "level" falls back to DefaultLevel, 3, while an explicit 0 reaches Load and is
        // refused.
        if (!Load(path, error, cmd.value("level", DefaultLevel))) throw Engine::Automation::CommandError{"location: " + error};
        return Engine::Automation::Json{{"path", path}};
    });
}

}  // namespace Quillo::Scripts::Game::Locations
