#pragma once
// The intended way to win a location, kept in the location's own template: for each
// fighting point, the pairs of objects to tap in order. Nothing in the game reads it; the
// solution player and the tests do.
#include "platform/assets/Fields.h"
#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace Quillo::Scripts::Game::Solution {

struct FightPointSolution {
    // Scene paths relative to the location root.
    std::string fightPoint;
    // Each entry is [first tap, second tap].
    std::vector<std::vector<std::string>> pairs;

    static const Engine::FieldTable<FightPointSolution>& Fields();
};

class LevelSolution : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "LevelSolution"; }
    unsigned WantedFrameHooks() const override { return 0; }

    std::vector<FightPointSolution> fightPoints;

    // Empty when the solution is well formed; otherwise what is wrong, naming the entry.
    std::string Check() const;

    static const Engine::FieldTable<LevelSolution>& Fields();
};

void RegisterSolutionComponents();

}  // namespace Quillo::Scripts::Game::Solution
