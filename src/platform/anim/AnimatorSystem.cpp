/*
 * Holds plain, non-owning pointers to animators and evaluates them in the order they were added.
 * Evaluating one can raise events that add or remove others, so Remove only blanks a slot during a
 * pass, and Update closes the gaps afterwards.
 */
#include "platform/anim/AnimatorSystem.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <exception>

namespace Engine {

void AnimatorSystem::Add(Animator* animator) {
    // The search makes a repeated Add harmless; a duplicate would be evaluated twice a frame.
    if (std::find(animators_.begin(), animators_.end(), animator) == animators_.end()) animators_.push_back(animator);
}

void AnimatorSystem::Remove(Animator* animator) {
    auto it = std::find(animators_.begin(), animators_.end(), animator);
    if (it == animators_.end()) return;
    // While stepping, leave a hole so the indices of the loop stay valid.
    if (iterating_) {
        *it = nullptr;
        holes_ = true;
    } else {
        animators_.erase(it);
    }
}

std::size_t AnimatorSystem::count() const {
    return static_cast<std::size_t>(std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a != nullptr; }));
}

void AnimatorSystem::Update() {
    iterating_ = true;
    // Animators enabled by an event this frame start next frame.
    const std::size_t n = animators_.size();
    // Indexing, rather than iterators, survives a push_back that reallocates the vector mid-pass.
    for (std::size_t i = 0; i < n; ++i) {
        Animator* a = animators_[i];
        if (!a || !a->isActiveAndEnabled()) continue;
        const float dt = a->updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
        // Caught per animator, so one failure neither skips the rest nor leaves iterating_ set.
        try {
            a->Evaluate(dt);
        } catch (const std::exception& e) {
            Log::Error("Animator on '" + a->gameObject()->Path() + "' failed: " + e.what());
        } catch (...) {
            Log::Error("Animator on '" + a->gameObject()->Path() + "' failed");
        }
    }
    iterating_ = false;
    if (holes_) {
        animators_.erase(std::remove(animators_.begin(), animators_.end(), nullptr), animators_.end());
        holes_ = false;
    }
}

}  // namespace Engine
