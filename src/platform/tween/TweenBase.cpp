/*
 * Moves one tween along its timeline: GotoPosition turns seconds since the delay into finished
 * loops plus progress within the current one, EvaluateLoop passes that through yoyo and easing,
 * and the kind's Apply writes the result. The first successful GotoPosition runs Startup, so later
 * steps and Rewind reuse the captured start values. Callbacks run user code in the middle of a
 * step, so Gone() is checked before more progress is applied.
 */
#include "platform/tween/TweenBase.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace Engine {

bool TweenBase::Gone() const {
    // A sequence can sit inside another, so a killed ancestor at any depth counts.
    for (const TweenBase* t = this; t; t = t->parent)
        if (t->killed) return true;
    return false;
}

std::string TweenBase::Describe() const {
    std::string s = std::string(KindName()) + " tween";
    if (Object* o = owner.get()) {
        std::string name = o->name();
        if (auto* c = dynamic_cast<Component*>(o); c && c->gameObject()) name = c->gameObject()->name();
        s += " on '" + name + "'";
    }
    return s;
}

void TweenBase::Fire(std::function<void()>& fn, const char* which) {
    if (!fn) return;
    // Moved out while it runs, so a callback that replaces itself does not destroy
    // the function that is executing.
    std::function<void()> local = std::move(fn);
    // A moved-from std::function is in an unspecified state; clearing it lets the test after the
    // call tell whether the callback installed a replacement, which is then kept.
    fn = nullptr;
    try {
        local();
    } catch (const std::exception& e) {
        Log::Error(std::string(which) + " of " + Describe() + " failed: " + e.what());
    } catch (...) {
        Log::Error(std::string(which) + " of " + Describe() + " failed");
    }
    if (!fn) fn = std::move(local);
}

float TweenBase::Eased(float t) const {
    return customEase ? customEase(t) : EaseValue(ease, t, easeParam, easePeriod);
}

void TweenBase::EvaluateLoop(int loopIndex, double progress) {
    float p = static_cast<float>(std::clamp(progress, 0.0, 1.0));
    // Flipped before easing, so the way back retraces the same curve: 0.25 into loop 1 is eased as
    // 0.75.
    if (loopType == LoopType::Yoyo && (loopIndex & 1)) p = 1.f - p;
    Apply(Eased(p), loopIndex);
}

void TweenBase::Rewind() {
    if (!started) return;
    // started stays true, so Startup does not run again and a relative end is not offset twice.
    position = 0;
    completedLoops = 0;
    complete = false;
    if (Alive()) EvaluateLoop(0, 0.0);
}

StepResult TweenBase::GotoPosition(double pos, bool callbacks) {
    if (!started) {
        if (!Alive() || !Startup()) return StepResult::Dead;
        started = true;
        if (speedBased && !parent) {
            const float d = Distance();
            // Turns speed into time: 20 units at speed 5 become 4 seconds.
            if (d >= 0) duration = duration > 0 ? d / duration : 0.f;
        }
        if (!(duration > 0)) {
            duration = 0;
            if (Infinite()) loops = 1;  // an endless loop of nothing would spin forever
        }
        if (callbacks) {
            Fire(onStart, "OnStart");
            if (Gone()) return StepResult::Dead;
        }
    }
    if (!Alive()) return StepResult::Dead;

    const double full = FullDuration();
    pos = std::clamp(pos, 0.0, full);
    const bool forward = pos >= position;

    // Loops finished at pos. The small slack absorbs float steps that land a hair short.
    int target;
    if (duration <= 0) {
        target = loops;
    } else {
        // With duration 0.1, a pos of 0.29999999 counts as three loops; the slightly negative
        // progress left over is clamped to 0 in EvaluateLoop.
        const double q = std::floor(pos / duration + 1e-6);
        // Converting a double outside int's range is undefined, hence the cap.
        target = q > 2e9 ? 2000000000 : static_cast<int>(q);
        if (!Infinite()) target = std::min(target, loops);
    }

    if (forward && callbacks) {
        // One long step may cross several loops, and each gets its end value and callbacks. With
        // duration 1 and 4 loops, going from 0 to 2.5 finishes loops 0 and 1 here, then sets loop
        // 2 half way below.
        while (completedLoops < target) {
            EvaluateLoop(completedLoops, 1.0);
            ++completedLoops;
            const bool last = !Infinite() && completedLoops >= loops;
            if (last) {
                position = full;
                complete = true;
                Fire(onUpdate, "OnUpdate");
            }
            Fire(onStepComplete, "OnStepComplete");
            if (Gone()) return StepResult::Dead;
            if (last) {
                Fire(onComplete, "OnComplete");
                return StepResult::Completed;
            }
            if (!Alive()) return StepResult::Dead;
        }
        position = pos;
        if (complete) return StepResult::Completed;
        EvaluateLoop(completedLoops, (pos - completedLoops * static_cast<double>(duration)) / duration);
        Fire(onUpdate, "OnUpdate");
        return Gone() ? StepResult::Dead : StepResult::Running;
    }

    // Backward or silent moves take the loop count directly, without visiting the loops between.
    completedLoops = target;
    position = pos;
    if (!Infinite() && target >= loops) {
        complete = true;
        EvaluateLoop(loops - 1, 1.0);
        return StepResult::Completed;
    }
    complete = false;
    EvaluateLoop(target, (pos - target * static_cast<double>(duration)) / duration);
    return StepResult::Running;
}

}  // namespace Engine
