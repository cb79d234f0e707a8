#pragma once
// A sequence's timeline. Internal to the tween module.
#include "platform/tween/TweenBase.h"

#include <functional>
#include <vector>

namespace Engine {

class SequenceTween final : public TweenBase {
public:
    SequenceTween() { ease = Ease::Linear; }
    const char* KindName() const override { return "Sequence"; }

    struct Item {
        TweenBase* tween = nullptr;  // null: a callback
        double at = 0;
        std::function<void()> callback;
    };

    // False (and a log line) once the sequence has started or sits in another sequence.
    bool CanEdit() const;
    void Place(TweenBase* t, double at);
    void PlaceCallback(std::function<void()> fn, double at);

    void Apply(float eased, int loopIndex) override;
    bool Targets(const void* key) const override;
    const std::vector<Item>& items() const { return items_; }

    double length = 0;
    double lastAppendAt = 0;

private:
    void MoveTo(double st);

    std::vector<Item> items_;
    double lastSt_ = 0;
    int lastLoop_ = 0;
    bool fresh_ = true;  // nothing played since the (re)start: callbacks at 0 are due
};

}  // namespace Engine
