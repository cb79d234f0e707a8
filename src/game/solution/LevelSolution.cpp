/*
 * Validates the shape of a location's stored taps and maps their fields to template keys. Check
 * never looks at the scene, so a well-formed path may still name no object.
 */
#include "game/solution/LevelSolution.h"
#include "platform/assets/FieldReaders.h"
#include "platform/assets/ComponentRegistry.h"

namespace Quillo::Scripts::Game::Solution {

// Stops at the first fault and counts from zero: a blank path in the first entry's third pair is
// reported as fightPoints[0].pairs[2]. An entry without pairs passes.
std::string LevelSolution::Check() const {
    if (fightPoints.empty()) return "fightPoints: empty";
    for (std::size_t i = 0; i < fightPoints.size(); ++i) {
        const FightPointSolution& f = fightPoints[i];
        const std::string where = "fightPoints[" + std::to_string(i) + "]";
        if (f.fightPoint.empty()) return where + ".fightPoint: empty";
        for (std::size_t j = 0; j < f.pairs.size(); ++j) {
            const auto& pair = f.pairs[j];
            // The solution player indexes both elements directly, so a shorter pair must be caught
            // here.
            if (pair.size() != 2) return where + ".pairs[" + std::to_string(j) + "]: expected two paths, got " + std::to_string(pair.size());
            for (const std::string& p : pair)
                if (p.empty()) return where + ".pairs[" + std::to_string(j) + "]: an empty path";
        }
    }
    return {};
}

void RegisterSolutionComponents() {
    static const bool once = [] {
        Engine::ComponentRegistry::Register<LevelSolution>("LevelSolution");
        return true;
    }();
    (void)once;
}

const Engine::FieldTable<FightPointSolution>& FightPointSolution::Fields() {
    // Built on first use and kept for the life of the process, so the returned reference stays
    // valid.
    static const Engine::FieldTable<FightPointSolution> t{{"fightPoint", &FightPointSolution::fightPoint},
                                                          {"pairs", &FightPointSolution::pairs}};
    return t;
}

const Engine::FieldTable<LevelSolution>& LevelSolution::Fields() {
    static const Engine::FieldTable<LevelSolution> t{{"fightPoints", &LevelSolution::fightPoints}};
    return t;
}

}  // namespace Quillo::Scripts::Game::Solution
