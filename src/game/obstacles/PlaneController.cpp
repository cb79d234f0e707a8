/*
 * Sends up to four planes round their own closed paths with endless tweens, all set up once in
 * Start. Missing references are first filled in from the children, then each plane with enough way
 * points gets its tween; no per-frame code is needed.
 */
#include "game/obstacles/PlaneController.h"
#include "platform/assets/FieldReaders.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

namespace Quillo::Scripts::Game::Obstacles {

const Engine::FieldTable<PlaneController>& PlaneController::Fields() {
    using C = PlaneController;
    static const Engine::FieldTable<C> t{{"wayPoints1", &C::wayPoints1}, {"wayPoints2", &C::wayPoints2}, {"wayPoints3", &C::wayPoints3},
                                         {"wayPoints4", &C::wayPoints4}, {"plane1", &C::plane1},         {"plane2", &C::plane2},
                                         {"plane3", &C::plane3},         {"plane4", &C::plane4}};
    return t;
}

void PlaneController::Start() {
    // Left empty, the builder's "Plane N" and the children of "Way Points N".
    std::vector<Engine::Ref<Engine::Transform>>* lists[] = {&wayPoints1, &wayPoints2, &wayPoints3, &wayPoints4};
    // Pointers to the fields, so the loop fills the members themselves. A plane and its way points
    // are looked up separately, and either may come from the editor.
    Engine::Ref<Engine::Transform>* planes[] = {&plane1, &plane2, &plane3, &plane4};
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i + 1);
        if (!*planes[i]) *planes[i] = transform()->Find("Plane " + n);
        if (lists[i]->empty())
            if (Engine::Transform* points = transform()->Find("Way Points " + n))
                for (Engine::Transform* p : points->children()) lists[i]->push_back(p);
    }
    // Built only after the lookups, because it copies the raw plane pointers: taken earlier, they
    // would miss the planes found by name.
    const std::pair<const std::vector<Engine::Ref<Engine::Transform>>*, Engine::Transform*> routes[] = {
        {&wayPoints1, plane1.get()}, {&wayPoints2, plane2.get()}, {&wayPoints3, plane3.get()}, {&wayPoints4, plane4.get()}};
    int index = 0;
    for (const auto& [points, plane] : routes) {
        // Counted before any continue, so the number in the error matches the field names even
        // when an earlier plane is missing.
        ++index;
        if (!plane) continue;
        // Way point positions are read once, in list order, with null entries skipped; moving a
        // way point later does not change the path.
        std::vector<Engine::Vector3> path;
        for (const auto& p : *points)
            if (p) path.push_back(p->position());
        if (path.size() < 2) {
            Engine::Log::Error("PlaneController on \"" + gameObject()->Path() + "\": wayPoints" + std::to_string(index) +
                               " needs at least two way points; plane" + std::to_string(index) + " stays where it is");
            continue;
        }
        plane->SetPosition(path.front());
        Engine::PathOptions o;
        o.closed = true;
        o.subdivisions = 10;
        o.lookAhead = 0.01f;
        Engine::Tweens::Path(plane, path, CircuitTime, o).SetEase(Engine::Ease::Linear).SetLoops(-1, Engine::LoopType::Incremental);
    }
}

}  // namespace Quillo::Scripts::Game::Obstacles
