#pragma once
// Handles to running tweens. A handle is a weak, generation-checked id: once the tween
// has finished or was killed, every call on it is a harmless no-op and IsActive() is false.
#include "platform/core/Types.h"
#include "platform/tween/Ease.h"

#include <cstdint>
#include <functional>

namespace Engine {

class Object;
class TweenBase;

enum class LoopType {
    Restart,      // each loop starts again from the start value
    Yoyo,         // every other loop plays backwards
    Incremental,  // each loop continues from where the last one ended
};

enum class RotateMode {
    Shortest,      // the shortest turn to the end orientation (never more than 180 degrees)
    Beyond360,     // Euler angles run from the current to the given values, so 720 is two turns
    LocalAxisAdd,  // the given angles are added about the object's own axes
    WorldAxisAdd,  // the given angles are added about the world (or parent) axes
};

template <class Self>
class TweenHandle {
public:
    TweenHandle() = default;

    // ---- options (set them before the tween starts; they chain) ----
    // param: overshoot for Back eases, amplitude for Elastic ones (negative = default).
    Self SetEase(Ease ease, float param = -1.f, float period = 0.f);
    Self SetEase(EaseFunction curve);
    Self SetDelay(float seconds);
    // count -1 loops forever; 0 counts as 1.
    Self SetLoops(int count, LoopType type = LoopType::Restart);
    // The end value is an offset from the start value.
    Self SetRelative(bool relative = true);
    // Plays from the given value to the current one; the target jumps there at once.
    Self From(bool relative = false);
    // The duration given at creation is a speed (units, or degrees, per second).
    Self SetSpeedBased(bool speedBased = true);
    // true: runs on unscaled time, so a time scale of 0 does not freeze it.
    Self SetUnscaled(bool unscaled = true);
    // The object the tween is killed by; the tween also ends quietly when it is destroyed.
    Self SetTarget(Object* target);
    // A kill key only (a material, a plain struct): no lifetime tracking.
    Self SetTarget(const void* key);

    Self OnStart(std::function<void()> fn);         // when the delay has passed
    Self OnUpdate(std::function<void()> fn);        // after every step
    Self OnStepComplete(std::function<void()> fn);  // at the end of every loop
    Self OnComplete(std::function<void()> fn);      // at the end of the last loop

    // ---- control ----
    Self Pause();
    Self Play();
    // Ends the tween; with complete it first jumps to the end and runs the callbacks.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

    // ---- state ----
    bool IsActive() const;
    bool IsPlaying() const;  // active, not paused, past its delay
    // Seconds played since the delay ended, loops included.
    float Elapsed() const;
    // One loop's duration (known once a speed-based tween has started).
    float Duration() const;
    int CompletedLoops() const;

    explicit operator bool() const { return IsActive(); }
    bool operator==(const TweenHandle& o) const { return slot_ == o.slot_ && serial_ == o.serial_; }

    // Used by the tween system to hand out handles.
    static Self FromId(std::uint32_t slot, std::uint64_t serial) { Self s; s.slot_ = slot; s.serial_ = serial; return s; }
    std::uint32_t slot() const { return slot_; }
    std::uint64_t serial() const { return serial_; }

protected:
    TweenBase* Get() const;
    Self& self() { return static_cast<Self&>(*this); }

    std::uint32_t slot_ = 0;
    std::uint64_t serial_ = 0;
};

class Tween : public TweenHandle<Tween> {};

// A timeline of tweens and callbacks. A tween put in a sequence is driven by it: its own
// delay places it later on the timeline, and it no longer runs on its own.
class Sequence : public TweenHandle<Sequence> {
public:
    // After everything added so far.
    Sequence Append(Tween t);
    Sequence Append(Sequence s) { return Append(s.AsTween()); }
    // At the same time as the last appended (or joined) tween.
    Sequence Join(Tween t);
    Sequence Join(Sequence s) { return Join(s.AsTween()); }
    // At a fixed time from the sequence's start.
    Sequence Insert(float atSeconds, Tween t);
    Sequence Insert(float atSeconds, Sequence s) { return Insert(atSeconds, s.AsTween()); }
    Sequence AppendInterval(float seconds);
    Sequence AppendCallback(std::function<void()> fn);
    Sequence InsertCallback(float atSeconds, std::function<void()> fn);

    Tween AsTween() const { return Tween::FromId(slot_, serial_); }
    operator Tween() const { return AsTween(); }
};

// How a path tween follows its points.
struct PathOptions {
    bool closed = false;       // returns to the start position at the end
    int subdivisions = 10;     // samples per segment for constant-speed travel
    float lookAhead = -1.f;    // >= 0: face along the path, looking this far ahead (0..1)
    Vector3 up{0, 1, 0};       // up direction when facing along the path
};

extern template class TweenHandle<Tween>;
extern template class TweenHandle<Sequence>;

}  // namespace Engine
