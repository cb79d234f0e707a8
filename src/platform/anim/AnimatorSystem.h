#pragma once
#include "platform/core/World.h"

#include <vector>

namespace Engine {

class Animator;

// Steps every enabled animator once a frame, after Update, routines and delayed calls.
class AnimatorSystem : public WorldSystem {
public:
    int Order() const override { return 100; }
    void Update() override;

    // Animators add themselves when enabled and leave when disabled.
    void Add(Animator* animator);
    void Remove(Animator* animator);
    std::size_t count() const;

private:
    std::vector<Animator*> animators_;
    bool iterating_ = false;
    bool holes_ = false;
};

}  // namespace Engine
