#pragma once
#include "platform/core/World.h"

#include <vector>

namespace Engine {

class ParticleSystem;

// Steps every enabled particle system once a frame, after the animators.
class FxSystem : public WorldSystem {
public:
    int Order() const override { return 110; }
    void Update() override;

    void Add(ParticleSystem* system);
    void Remove(ParticleSystem* system);
    std::size_t count() const;

private:
    std::vector<ParticleSystem*> systems_;
    bool iterating_ = false;
    bool holes_ = false;
};

}  // namespace Engine
