/*
 * Forwards a component's requests to its game object and world: switching goes to the world's
 * enable and disable steps, routines and delayed calls to its scheduler with this component as
 * owner.
 */
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace Engine {

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
World* Component::world() const { return gameObject_ ? gameObject_->world() : nullptr; }
bool Component::CompareTag(const std::string& tag) const { return gameObject_ && gameObject_->CompareTag(tag); }

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // Without an active object only the flag changes; Attach reads it later. Switching off inside
    // Awake during Attach therefore means OnEnable is skipped.
    if (!gameObject_ || destroyPending_ || !gameObject_->activeInHierarchy()) return;
    if (value && !live_) world()->EnableComponent(this);
    else if (!value && live_) world()->DisableComponent(this);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    // A disabled component is refused as well as one on an inactive object; the caller gets a
    // default handle.
    if (!live_) {
        Log::Error("Coroutine couldn't be started because the game object '" + (gameObject_ ? gameObject_->name() : std::string()) +
                   "' is inactive!");
        return {};
    }
    return world()->scheduler().Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) { if (world()) world()->scheduler().Stop(handle); }
void Component::StopAllCoroutines() { if (world()) world()->scheduler().StopAll(this); }

std::uint64_t Component::Invoke(std::function<void()> fn, float delaySeconds, bool unscaled) {
    // Needs an attached component, since world() is not tested for null, unlike in the cancelling
    // calls.
    return world()->scheduler().Invoke(this, std::move(fn), delaySeconds, unscaled);
}
std::uint64_t Component::InvokeRepeating(std::function<void()> fn, float delaySeconds, float repeatSeconds, bool unscaled) {
    // A repeat of 0 or less becomes 0.0001 s, so the interval passed is positive.
    return world()->scheduler().Invoke(this, std::move(fn), delaySeconds, unscaled, repeatSeconds > 0 ? repeatSeconds : 0.0001f);
}
void Component::CancelInvoke(std::uint64_t id) { if (world()) world()->scheduler().CancelInvoke(id); }
void Component::CancelInvoke() { if (world()) world()->scheduler().CancelInvokes(this); }

}  // namespace Engine
