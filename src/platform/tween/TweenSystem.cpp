/*
 * Owns a world's tweens in a table of slots and finds them again by slot and serial, so an
 * outdated handle resolves to null. Update steps the tweens that were listed when the frame's pass
 * began. Ending a tween only marks it killed and sets dirty_; Compact frees the marked ones after
 * the pass, so pointers stay valid while callbacks add, kill or nest tweens. A nested tween keeps
 * its slot but leaves the active list, and is freed with its sequence.
 */
#include "platform/tween/TweenSystem.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/tween/SequenceTween.h"

#include <algorithm>
#include <exception>

namespace Engine {
namespace {
// Process-wide, so a handle kept from an earlier world never matches a tween of a later one.
std::uint64_t g_nextSerial = 1;
}  // namespace

TweenSystem::TweenSystem() { slots_.emplace_back(); }
TweenSystem::~TweenSystem() = default;

TweenSystem* TweenSystem::Find() {
    World* w = World::CurrentOrNull();
    return w ? w->FindSystem<TweenSystem>() : nullptr;
}

// The last freed slot is reused before the table grows, and the new serial tells the tenants
// apart. If slot 5 held serial 40 and is reused with serial 97, Resolve(5, 40) gives null while
// Resolve(5, 97) finds the tween.
TweenBase* TweenSystem::Add(std::unique_ptr<TweenBase> tween) {
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    TweenBase* raw = tween.get();
    raw->slot = slot;
    raw->serial = g_nextSerial++;
    slots_[slot] = std::move(tween);
    active_.push_back(raw);
    return raw;
}

TweenBase* TweenSystem::Resolve(std::uint32_t slot, std::uint64_t serial) const {
    if (slot == 0 || slot >= slots_.size()) return nullptr;
    TweenBase* t = slots_[slot].get();
    return t && t->serial == serial ? t : nullptr;
}

bool TweenSystem::Nest(TweenBase* child, TweenBase* sequence) {
    if (!child || child == sequence) return false;
    if (child->parent || child->started || child->killed) {
        Log::Error("A tween can join a sequence only once and before it starts: " + child->Describe());
        return false;
    }
    // Walks up from the sequence so that a tween cannot end up inside itself; a cycle would make
    // the parent walk in Kill endless.
    for (const TweenBase* p = sequence; p; p = p->parent)
        if (p == child) return false;
    if (child->Infinite()) {
        Log::Warning(child->Describe() + " loops forever and cannot sit in a sequence; it plays once");
        child->loops = 1;
    }
    if (child->speedBased) {
        Log::Warning(child->Describe() + " is speed-based and cannot sit in a sequence; its value is taken as seconds");
        child->speedBased = false;
    }
    child->parent = sequence;
    dirty_ = true;  // leaves the top-level list at the next compaction
    return true;
}

// Marks the tween and leaves its memory alone until the next compaction. With complete it first
// jumps to the end, which can run callbacks, so the caller's tween list may grow during this call.
void TweenSystem::Kill(TweenBase* t, bool complete) {
    if (!t || t->killed) return;
    // Completing a tween that is mid-step (a callback completing its own tween) would
    // re-enter it; it just ends.
    bool busy = false;
    // The whole parent chain counts, because a nested tween's callback runs while its sequence is
    // being stepped.
    for (TweenBase* p = t; p; p = p->parent) busy = busy || p->busy;
    if (complete && !busy && !t->complete && t->Alive()) {
        t->busy = true;
        try {
            t->delayElapsed = t->delay;
            if (t->Infinite() && t->started) {
                // An endless tween ends with the loop it is in.
                t->loops = t->completedLoops + 1;
            } else if (t->Infinite()) {
                // An endless tween that never started has no current loop to finish, so it plays
                // exactly one.
                t->loops = 1;
            }
            t->GotoPosition(t->FullDuration(), true);
        } catch (const std::exception& e) {
            Log::Error("Completing " + t->Describe() + " failed: " + e.what());
        } catch (...) {
            Log::Error("Completing " + t->Describe() + " failed");
        }
        t->busy = false;
    }
    // Reached even when completing threw, so a failing tween still ends.
    t->killed = true;
    dirty_ = true;
}

int TweenSystem::Kill(const void* key, bool complete) {
    if (!key) return 0;
    int n = 0;
    // By index: completing one may create tweens.
    for (std::size_t i = 0; i < active_.size(); ++i) {
        TweenBase* t = active_[i];
        // Nested tweens are passed over because their sequence decides for them; it is the
        // sequence that gets matched, killed and counted.
        if (t->killed || t->parent || !t->Targets(key)) continue;
        Kill(t, complete);
        ++n;
    }
    return n;
}

int TweenSystem::KillAll(bool complete) {
    int n = 0;
    for (std::size_t i = 0; i < active_.size(); ++i) {
        TweenBase* t = active_[i];
        if (t->killed || t->parent) continue;
        Kill(t, complete);
        ++n;
    }
    return n;
}

// The count covers each matching top-level tween, including those already in the requested state.
int TweenSystem::SetPaused(const void* key, bool paused) {
    int n = 0;
    for (TweenBase* t : active_) {
        if (t->killed || t->parent || !t->Targets(key)) continue;
        t->paused = paused;
        ++n;
    }
    return n;
}

int TweenSystem::SetPausedAll(bool paused) {
    int n = 0;
    for (TweenBase* t : active_) {
        if (t->killed || t->parent) continue;
        t->paused = paused;
        ++n;
    }
    return n;
}

// A paused tween does not count as tweening, although ActiveCount includes it.
bool TweenSystem::IsTweening(const void* key) const {
    for (const TweenBase* t : active_)
        if (!t->killed && !t->parent && !t->paused && t->Targets(key)) return true;
    return false;
}

int TweenSystem::ActiveCount() const {
    int n = 0;
    for (const TweenBase* t : active_) n += (!t->killed && !t->parent) ? 1 : 0;
    return n;
}

void TweenSystem::Step(TweenBase* t, float dt) {
    if (t->killed || t->paused || t->parent) return;
    if (!t->Alive()) {  // the target was destroyed: end quietly
        t->killed = true;
        dirty_ = true;
        return;
    }
    double advance = dt;
    if (t->InDelay()) {
        t->delayElapsed += dt;
        if (t->InDelay()) return;
        // Only the time left over after the delay moves the tween. With a delay of 0.5, 0.4375
        // already elapsed and a dt of 0.125, the elapsed delay becomes 0.5625 and the tween
        // advances by 0.0625.
        advance = t->delayElapsed - t->delay;
    }
    // While this is set, a callback that completes its own tween only marks it killed.
    t->busy = true;
    StepResult r;
    try {
        r = t->GotoPosition(t->position + advance, true);
    } catch (const std::exception& e) {
        Log::Error(t->Describe() + " failed and was stopped: " + e.what());
        r = StepResult::Dead;
    } catch (...) {
        Log::Error(t->Describe() + " failed and was stopped");
        r = StepResult::Dead;
    }
    t->busy = false;
    if (r != StepResult::Running) {
        t->killed = true;
        dirty_ = true;
    }
}

void TweenSystem::Update() {
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    updating_ = true;
    // Tweens created by callbacks during this pass wait for the next frame.
    const std::size_t n = active_.size();
    // Goes by index because a callback may add a tween, and the growing vector would invalidate
    // iterators.
    for (std::size_t i = 0; i < n; ++i) {
        TweenBase* t = active_[i];
        Step(t, t->unscaled ? unscaled : scaled);
    }
    // Must be cleared before Compact, which returns at once while it is set.
    updating_ = false;
    Compact();
}

void TweenSystem::Release(TweenBase* t) {
    // Children go first: resetting the sequence's slot destroys the item list that names them.
    if (auto* seq = dynamic_cast<SequenceTween*>(t))
        for (const auto& it : seq->items())
            if (it.tween) Release(it.tween);
    const std::uint32_t slot = t->slot;
    slots_[slot].reset();
    free_.push_back(slot);
}

void TweenSystem::Compact() {
    if (!dirty_ || updating_) return;
    dirty_ = false;
    std::vector<TweenBase*>& dead = scratch_;
    dead.clear();
    // The stable form keeps the surviving tweens in creation order, which is also the order they
    // are stepped in.
    auto keep = std::stable_partition(active_.begin(), active_.end(), [](TweenBase* t) { return !t->killed && !t->parent; });
    for (auto it = keep; it != active_.end(); ++it)
        if (!(*it)->parent) dead.push_back(*it);  // nested ones go with their sequence
    // Trimmed before anything is released, so active_ holds no freed pointers when destructors
    // run.
    active_.erase(keep, active_.end());
    for (TweenBase* t : dead) Release(t);
}

}  // namespace Engine
