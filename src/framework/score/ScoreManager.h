#pragma once

namespace Vantor::Scripts::Systems::Score {

// Score keeper of the framework; the game keeps no score.
// Its launch operation is in the registry now; its behaviour comes with its own work.
class ScoreManager {
public:
    static void Initialize();
    static void ResetStatics();
};

}  // namespace Vantor::Scripts::Systems::Score
