/*
 * Each frame multiplies a small turn onto the right of the local rotation, so the axis is taken in
 * the object's own space; at 360 degrees per second a 0.25 s frame turns it 90 degrees.
 */
#include "game/builders/Spinner.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace Quillo::Scripts::Game::Builders {

void Spinner::Update() {
    // A near-zero axis has no direction, and normalizing it would put NaNs into the rotation.
    if (glm::length(axis) < 1e-6f) return;
    Engine::Transform* t = transform();
    const float angle = glm::radians(degreesPerSecond * Engine::Time::deltaTime());
    t->SetLocalRotation(t->localRotation() * glm::angleAxis(angle, glm::normalize(axis)));
}

}  // namespace Quillo::Scripts::Game::Builders
