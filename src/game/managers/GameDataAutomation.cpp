/*
 * Feeds the automation state reply with live progression values and a list of robots. The fields
 * are registered as functions, so each call reads the manager's statics or searches the world
 * afresh. SolutionPlayer and DevLocations then register their own parts.
 */
#include "game/managers/GameDataAutomation.h"

#include "game/enemy/EnemyController.h"
#include "game/locations/DevLocations.h"
#include "game/managers/GameDataManager.h"
#include "game/solution/SolutionPlayer.h"
#include "platform/core/Exists.h"
#include "platform/automation/Automation.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#include <algorithm>

namespace Quillo::Scripts::Game::Managers {
namespace {
using Json = Engine::Automation::Json;

// Every robot of the level, switched-off platforms included, in path order.
Json Enemies() {
    Json out = Json::array();
    Engine::World* w = Engine::Automation::TargetWorld();
    // Without a target world the field is still an array, just an empty one.
    if (!w) return out;
    for (Enemy::EnemyController* e : w->FindObjectsOfType<Enemy::EnemyController>(true)) {
        if (!Engine::Exists(e)) continue;
        out.push_back({{"path", e->gameObject()->Path()},
                       {"alive", !e->IsDead()},
                       {"standing", !e->PhysicIsActive()},
                       {"isBoss", e->IsBoss()}});
    }
    // Sorting makes replies comparable, whatever order the search returns. Paths compare as text,
    // so "Robot 10" comes before "Robot 2".
    std::sort(out.begin(), out.end(), [](const Json& a, const Json& b) { return a["path"] < b["path"]; });
    return out;
}
}  // namespace

void RegisterGameDataAutomation() {
    Engine::Automation::RegisterStateField("level", [] { return Json(GameDataManager::CurrentLevel()); });
    Engine::Automation::RegisterStateField("locationIndex", [] { return Json(GameDataManager::CurrentLocationIndex()); });
    Engine::Automation::RegisterStateField("enemies", &Enemies);
    Solution::SolutionPlayer::RegisterAutomation();
    Locations::DevLocations::RegisterAutomation();
}

}  // namespace Quillo::Scripts::Game::Managers
