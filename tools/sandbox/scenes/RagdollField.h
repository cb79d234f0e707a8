#pragma once
#include "SceneKit.h"

#include <cstdint>
#include <vector>

namespace Sandbox {

// count roped ragdolls side by side, 3 units apart, each 7.5 units from its saw.
std::vector<RopedRagdoll> BuildRagdollField(Engine::World& w, int count);
// Called once per fixed step: shortens and pays out every rope in turn.
void CycleRopes(std::vector<RopedRagdoll>& field, std::uint64_t step);

}  // namespace Sandbox
