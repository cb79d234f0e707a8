/*
 * Implements the chainable handles through which callers configure tweens and build sequences. A
 * handle holds only a slot and a serial; each call looks the tween up again through TweenSystem,
 * and on a handle that no longer resolves the setters do nothing and the queries return false or
 * zero. Settings that shape the timeline are accepted only before the start, while easing,
 * callbacks and pausing can change at any time. Sequence calls go through PlaceOn or the
 * SequenceTween itself, which refuse edits once the sequence is locked.
 */
#include "platform/tween/Tween.h"

#include "platform/core/Log.h"
#include "platform/tween/SequenceTween.h"
#include "platform/tween/TweenSystem.h"

#include <cmath>

namespace Engine {

template <class Self> TweenBase* TweenHandle<Self>::Get() const {
    // Serial 0 marks a handle that refers to no tween, so the system is not even asked.
    if (serial_ == 0) return nullptr;
    TweenSystem* sys = TweenSystem::Find();
    return sys ? sys->Resolve(slot_, serial_) : nullptr;
}

template <class Self> Self TweenHandle<Self>::SetEase(Ease ease, float param, float period) {
    if (TweenBase* t = Get()) {
        t->ease = ease;
        t->easeParam = param;
        t->easePeriod = period;
        // Drops an earlier custom curve, so that the two kinds of ease are not both set after this
        // call.
        t->customEase = nullptr;
    }
    return self();
}

template <class Self> Self TweenHandle<Self>::SetEase(EaseFunction curve) {
    if (TweenBase* t = Get()) t->customEase = std::move(curve);
    return self();
}

template <class Self> Self TweenHandle<Self>::SetDelay(float seconds) {
    // Negative, infinite and NaN delays become 0.
    if (TweenBase* t = Get(); t && !t->started) t->delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0.f;
    return self();
}

template <class Self> Self TweenHandle<Self>::SetLoops(int count, LoopType type) {
    if (TweenBase* t = Get(); t && !t->started) {
        // A sequence adds each part's full duration to its own length, so a part must have an end.
        if (t->parent && count < 0) {
            Log::Warning(t->Describe() + " sits in a sequence and cannot loop forever; it plays once");
            count = 1;
        }
        // Any negative count is stored as -1, and 0 is raised to 1: a tween plays at least once.
        t->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
        t->loopType = type;
    }
    return self();
}

template <class Self> Self TweenHandle<Self>::SetRelative(bool relative) {
    if (TweenBase* t = Get(); t && !t->started) t->relative = relative;
    return self();
}

template <class Self> Self TweenHandle<Self>::From(bool relative) {
    if (TweenBase* t = Get(); t && !t->started) {
        if (!t->MakeFrom(relative)) Log::Warning(t->Describe() + " cannot play from a value; it plays to it");
    }
    return self();
}

template <class Self> Self TweenHandle<Self>::SetSpeedBased(bool speedBased) {
    if (TweenBase* t = Get(); t && !t->started) {
        // Only switching it on is refused inside a sequence; switching it off still goes through.
        if (speedBased && t->parent) Log::Warning(t->Describe() + " sits in a sequence and cannot be speed-based");
        else t->speedBased = speedBased;
    }
    return self();
}

template <class Self> Self TweenHandle<Self>::SetUnscaled(bool unscaled) {
    if (TweenBase* t = Get()) t->unscaled = unscaled;
    return self();
}

template <class Self> Self TweenHandle<Self>::SetTarget(Object* target) {
    if (TweenBase* t = Get()) {
        t->targetKey = KeyOf(target);
        t->owner = target;
        t->owned = target != nullptr;
    }
    return self();
}

// Stores a bare key and clears the owner, undoing what an earlier SetTarget with an Object set up.
template <class Self> Self TweenHandle<Self>::SetTarget(const void* key) {
    if (TweenBase* t = Get()) {
        t->targetKey = key;
        t->owner = nullptr;
        t->owned = false;
    }
    return self();
}

// Each of the callback setters replaces the previous function; callbacks do not add up.
template <class Self> Self TweenHandle<Self>::OnStart(std::function<void()> fn) {
    if (TweenBase* t = Get()) t->onStart = std::move(fn);
    return self();
}
template <class Self> Self TweenHandle<Self>::OnUpdate(std::function<void()> fn) {
    if (TweenBase* t = Get()) t->onUpdate = std::move(fn);
    return self();
}
template <class Self> Self TweenHandle<Self>::OnStepComplete(std::function<void()> fn) {
    if (TweenBase* t = Get()) t->onStepComplete = std::move(fn);
    return self();
}
template <class Self> Self TweenHandle<Self>::OnComplete(std::function<void()> fn) {
    if (TweenBase* t = Get()) t->onComplete = std::move(fn);
    return self();
}

template <class Self> Self TweenHandle<Self>::Pause() {
    if (TweenBase* t = Get()) t->paused = true;
    return self();
}
template <class Self> Self TweenHandle<Self>::Play() {
    if (TweenBase* t = Get()) t->paused = false;
    return self();
}

template <class Self> void TweenHandle<Self>::Kill(bool complete) {
    // Find() needs no check here, since Get returns a tween only when the system exists.
    if (TweenBase* t = Get()) TweenSystem::Find()->Kill(t, complete);
}

template <class Self> bool TweenHandle<Self>::IsActive() const {
    const TweenBase* t = Get();
    // A paused tween, or one still in its delay, counts as active.
    return t && !t->Gone() && !t->complete;
}

template <class Self> bool TweenHandle<Self>::IsPlaying() const {
    const TweenBase* t = Get();
    if (!t || t->Gone() || t->complete || t->InDelay()) return false;
    // Climbs through the enclosing sequences, because pausing any of them also holds this tween
    // still.
    for (; t; t = t->parent)
        if (t->paused) return false;
    return true;
}

template <class Self> float TweenHandle<Self>::Elapsed() const {
    const TweenBase* t = Get();
    return t ? static_cast<float>(t->position) : 0.f;
}

template <class Self> float TweenHandle<Self>::Duration() const {
    const TweenBase* t = Get();
    return t ? t->duration : 0.f;
}

template <class Self> int TweenHandle<Self>::CompletedLoops() const {
    const TweenBase* t = Get();
    return t ? t->completedLoops : 0;
}

// The member bodies live in this .cpp, so other files can link only against the handle types
// instantiated here.
template class TweenHandle<Tween>;
template class TweenHandle<Sequence>;

// ---- Sequence --------------------------------------------------------------------------

namespace {
SequenceTween* AsSequence(TweenBase* t) { return dynamic_cast<SequenceTween*>(t); }

// Places a tween on the sequence's timeline; false if either side refuses.
bool PlaceOn(TweenBase* seqBase, const Tween& child, double at) {
    SequenceTween* seq = AsSequence(seqBase);
    TweenSystem* sys = TweenSystem::Find();
    if (!seq || !sys || !seq->CanEdit()) return false;
    TweenBase* c = sys->Resolve(child.slot(), child.serial());
    if (!c) {
        Log::Warning("A sequence was given a tween that has already ended");
        return false;
    }
    if (!sys->Nest(c, seq)) return false;
    seq->Place(c, at);
    return true;
}
}  // namespace

Sequence Sequence::Append(Tween t) {
    if (auto* seq = AsSequence(Get())) {
        // Read before placing, which moves the end. With length 2, a tween of delay 0.5 and
        // duration 1 is placed at 2 and the length becomes 3.5; a following Join starts at 2 as
        // well. After a refusal lastAppendAt keeps its old value.
        const double at = seq->length;
        if (PlaceOn(seq, t, at)) seq->lastAppendAt = at;
    }
    return *this;
}

Sequence Sequence::Join(Tween t) {
    // Does not move lastAppendAt, so several Joins in a row all line up with the same appended
    // tween.
    if (auto* seq = AsSequence(Get())) PlaceOn(seq, t, seq->lastAppendAt);
    return *this;
}

Sequence Sequence::Insert(float atSeconds, Tween t) {
    // A time that is not finite becomes 0 here, and Place raises negative ones to 0.
    if (auto* seq = AsSequence(Get())) PlaceOn(seq, t, std::isfinite(atSeconds) ? atSeconds : 0.0);
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) {
    if (auto* seq = AsSequence(Get()); seq && seq->CanEdit() && std::isfinite(seconds) && seconds > 0) {
        // The gap is no item, just a later end where the next Append starts. lastAppendAt stays,
        // so a Join after the interval still starts with the tween before it.
        seq->length += seconds;
        seq->duration = static_cast<float>(seq->length);
    }
    return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> fn) {
    // Takes no time: a tween appended next starts at the same moment, and the callback fires first
    // because forward play walks the items in the order they were added.
    if (auto* seq = AsSequence(Get()); seq && seq->CanEdit()) seq->PlaceCallback(std::move(fn), seq->length);
    return *this;
}

Sequence Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
    if (auto* seq = AsSequence(Get()); seq && seq->CanEdit())
        seq->PlaceCallback(std::move(fn), std::isfinite(atSeconds) ? atSeconds : 0.0);
    return *this;
}

}  // namespace Engine
