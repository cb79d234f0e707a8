#pragma once
#include "platform/core/World.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class TweenBase;

// Runs a world's tweens once per frame, after Update, routines and delayed calls, on
// scaled or unscaled frame time per tween. Game code goes through Tweens; this is the
// storage behind the handles.
class TweenSystem final : public WorldSystem {
public:
    TweenSystem();
    ~TweenSystem() override;

    int Order() const override { return -100; }  // before animators and other late systems
    void Update() override;

    // The current world's system, or null when there is no world.
    static TweenSystem* Find();

    // Takes ownership and schedules it; returns the stored tween.
    TweenBase* Add(std::unique_ptr<TweenBase> tween);
    TweenBase* Resolve(std::uint32_t slot, std::uint64_t serial) const;

    // Hands a fresh top-level tween to a sequence; false (and a log line) if it is not fresh.
    bool Nest(TweenBase* child, TweenBase* sequence);

    void Kill(TweenBase* t, bool complete);
    int Kill(const void* key, bool complete);
    int KillAll(bool complete);
    int SetPaused(const void* key, bool paused);
    int SetPausedAll(bool paused);
    bool IsTweening(const void* key) const;
    // Top-level tweens still running (paused ones included).
    int ActiveCount() const;

    // One step of a top-level tween; exceptions from kinds are logged and end it.
    void Step(TweenBase* t, float dt);

private:
    void Compact();
    void Release(TweenBase* t);

    std::vector<std::unique_ptr<TweenBase>> slots_;  // slot 0 stays empty: a zero handle is null
    std::vector<std::uint32_t> free_;
    std::vector<TweenBase*> active_;                  // top-level tweens in creation order
    std::vector<TweenBase*> scratch_;                 // reused by Compact
    bool updating_ = false;
    bool dirty_ = false;
};

}  // namespace Engine
