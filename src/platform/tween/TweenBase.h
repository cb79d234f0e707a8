#pragma once
// The timing core every tween kind shares: delay, loops, easing, callbacks. Kinds only
// capture their start values and apply an eased progress. Internal to the tween module.
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

namespace Engine {

enum class StepResult { Running, Completed, Dead };

class TweenBase {
public:
    virtual ~TweenBase() = default;
    virtual const char* KindName() const = 0;

    // ---- settings ----
    float delay = 0;
    float duration = 0;  // one loop; a speed until a speed-based tween starts
    int loops = 1;       // < 0: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float easeParam = -1.f, easePeriod = 0.f;
    EaseFunction customEase;
    bool unscaled = false;
    bool speedBased = false;
    bool relative = false;
    const void* targetKey = nullptr;
    Ref<Object> owner;   // set when the target is an engine object
    bool owned = false;  // the tween ends once owner is destroyed
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete;

    // ---- state ----
    std::uint64_t serial = 0;
    std::uint32_t slot = 0;
    TweenBase* parent = nullptr;  // the sequence that drives it
    double delayElapsed = 0;
    double position = 0;  // seconds since the delay ended, loops included
    int completedLoops = 0;
    bool started = false;
    bool complete = false;
    bool killed = false;
    bool paused = false;
    bool busy = false;  // a step of this tween (or its sequence) is on the stack

    bool Infinite() const { return loops < 0; }
    double FullDuration() const {
        return Infinite() ? std::numeric_limits<double>::infinity() : static_cast<double>(duration) * loops;
    }
    bool Alive() const { return !owned || owner.get() != nullptr; }
    bool InDelay() const { return delayElapsed < delay; }
    // Killed itself or through the sequence that holds it.
    bool Gone() const;
    std::string Describe() const;

    // Moves to `pos` seconds after the delay. Moving forward runs callbacks (end of
    // loops, completion); moving backward (a sequence rewinding) runs none.
    StepResult GotoPosition(double pos, bool callbacks);
    // Back to the start values, no callbacks (a sequence starting a new loop).
    void Rewind();

    // Runs a callback; a throw is logged, never passed on.
    void Fire(std::function<void()>& fn, const char* which);

    // ---- what a kind supplies ----
    // Captures start values when the delay ends; false if the target is gone.
    virtual bool Startup() { return true; }
    // Applies eased progress (0 = start, 1 = end) in loop `loopIndex`.
    virtual void Apply(float eased, int loopIndex) = 0;
    // The distance a speed-based tween covers in one loop; negative if it has none.
    virtual float Distance() const { return -1.f; }
    // Swaps start and end now (From); false if the kind cannot.
    virtual bool MakeFrom(bool /*relativeFrom*/) { return false; }
    virtual bool Targets(const void* key) const { return key && key == targetKey; }

protected:
    int Increment(int loopIndex) const { return loopType == LoopType::Incremental ? loopIndex : 0; }

private:
    void EvaluateLoop(int loopIndex, double progress);
    float Eased(float t) const;
};

// Identity of an object as a kill key: always through its Object base.
inline const void* KeyOf(const Object* o) { return static_cast<const void*>(o); }

}  // namespace Engine
