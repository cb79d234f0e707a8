/*
 * Fills the platform's four lists from its active contents, by itself at most once and again on
 * request.
 */
#include "game/locations/PlatformManager.h"
#include "game/locations/ActiveContents.h"

namespace Quillo::Scripts::Game::Locations {
namespace {
// Wraps plain pointers in Refs, keeping their order.
template <class T>
std::vector<Engine::Ref<T>> Refs(const std::vector<T*>& components) {
    return {components.begin(), components.end()};
}
}  // namespace

void PlatformManager::Awake() {
    if (!collected) CollectContents();
}

void PlatformManager::CollectContents() {
    collected = true;
    PathPoints = Refs(ActiveContents<PathPoint>(gameObject()));
    Enemies = Refs(ActiveContents<Enemy::EnemyController>(gameObject()));
    // Stays a list of plain pointers, so unlike the Refs these entries don't turn null.
    Obstacles = ActiveContents<IActivable>(gameObject());
    DangerousObstacles = Refs(ActiveContents<Obstacles::DangerousObstacleController>(gameObject()));
}

}  // namespace Quillo::Scripts::Game::Locations
