/*
 * Keeps the list of registered particle systems and steps those that are enabled and have
 * something to do, once per Update. Systems enter through Add and leave through Remove, and either
 * can happen while the loop runs, so entries keep their index until the loop has ended.
 */
#include "platform/fx/FxSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/fx/ParticleSystem.h"

#include <algorithm>
#include <exception>

namespace Engine {

void FxSystem::Add(ParticleSystem* system) {
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void FxSystem::Remove(ParticleSystem* system) {
    auto it = std::find(systems_.begin(), systems_.end(), system);
    if (it == systems_.end()) return;
    // A stop action may switch a system off mid-loop: leave a hole, close it after.
    if (iterating_) {
        *it = nullptr;
        holes_ = true;
    } else {
        systems_.erase(it);
    }
}

std::size_t FxSystem::count() const {
    return static_cast<std::size_t>(std::count_if(systems_.begin(), systems_.end(), [](ParticleSystem* s) { return s != nullptr; }));
}

void FxSystem::Update() {
    iterating_ = true;
    // The count is taken up front: a system added mid-loop waits for the next frame, and growth of
    // the vector is harmless because access is by index.
    const std::size_t n = systems_.size();
    for (std::size_t i = 0; i < n; ++i) {
        ParticleSystem* ps = systems_[i];
        if (!ps || ps->Idle() || !ps->isActiveAndEnabled()) continue;
        const float dt = (ps->main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * ps->main.simulationSpeed;
        // One throwing system is logged and the rest still step.
        try {
            ps->Step(dt);
        } catch (const std::exception& e) {
            Log::Error("ParticleSystem on '" + ps->gameObject()->Path() + "' failed: " + e.what());
        } catch (...) {
            Log::Error("ParticleSystem on '" + ps->gameObject()->Path() + "' failed");
        }
    }
    iterating_ = false;
    if (holes_) {
        systems_.erase(std::remove(systems_.begin(), systems_.end(), nullptr), systems_.end());
        holes_ = false;
    }
}

}  // namespace Engine
