#include "platform/tween/SequenceTween.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace Engine {

bool SequenceTween::CanEdit() const {
    if (started || parent) {
        Log::Error("A sequence cannot change once it has started or sits inside another sequence");
        return false;
    }
    return !killed;
}

void SequenceTween::Place(TweenBase* t, double at) {
    at = std::max(0.0, at);
    items_.push_back({t, at, {}});
    length = std::max(length, at + t->delay + t->FullDuration());
    duration = static_cast<float>(length);
}

void SequenceTween::PlaceCallback(std::function<void()> fn, double at) {
    at = std::max(0.0, at);
    items_.push_back({nullptr, at, std::move(fn)});
    length = std::max(length, at);
    duration = static_cast<float>(length);
}

bool SequenceTween::Targets(const void* key) const {
    if (TweenBase::Targets(key)) return true;
    for (const Item& it : items_)
        if (it.tween && it.tween->Targets(key)) return true;
    return false;
}

void SequenceTween::Apply(float eased, int loopIndex) {
    const double st = std::clamp(static_cast<double>(eased) * length, 0.0, length);
    if (loopIndex != lastLoop_) {
        // A restarted loop replays from the start values; a yoyo just turns around.
        if (loopType != LoopType::Yoyo) MoveTo(0);
        lastLoop_ = loopIndex;
    }
    MoveTo(st);
}

void SequenceTween::MoveTo(double st) {
    if (st >= lastSt_) {
        const double from = fresh_ ? -1.0 : lastSt_;
        fresh_ = false;
        lastSt_ = st;
        // Index loop: a callback may not add items (the sequence is locked), but it may
        // kill this sequence, which ends the walk.
        for (std::size_t i = 0; i < items_.size(); ++i) {
            Item& it = items_[i];
            if (!it.tween) {
                if (from < it.at && it.at <= st) {
                    Fire(it.callback, "Sequence callback");
                    if (Gone()) return;
                }
                continue;
            }
            TweenBase* t = it.tween;
            if (t->killed || t->complete) continue;
            const double local = st - it.at - t->delay;
            if (local < 0) continue;
            const StepResult r = t->GotoPosition(std::min(local, t->FullDuration()), true);
            if (Gone()) return;
            if (r == StepResult::Dead) t->killed = true;  // its target is gone; the rest plays on
        }
        return;
    }
    lastSt_ = st;
    // Backwards in reverse order, so where two parts drive the same value the earlier
    // part's start value is the one left standing.
    for (std::size_t i = items_.size(); i-- > 0;) {
        TweenBase* t = items_[i].tween;
        if (!t || t->killed || !t->started) continue;
        const double local = st - items_[i].at - t->delay;
        if (local <= 0) {
            t->Rewind();
        } else if (local < t->position || t->complete) {
            if (t->GotoPosition(std::min(local, t->FullDuration()), false) == StepResult::Dead) t->killed = true;
        }
    }
    if (st <= 0) fresh_ = true;
}

}  // namespace Engine
