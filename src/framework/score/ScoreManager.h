#pragma once

namespace Vantor::Scripts::Systems::Score {

// The framework's score keeper. The game keeps no score; the launch only reads the keys.
class ScoreManager {
public:
    static void Initialize();
    static void ResetStatics();
    static int Score() { return score; }
    static int Highscore() { return highscore; }

private:
    static inline int score = 0;
    static inline int highscore = 0;
};

}  // namespace Vantor::Scripts::Systems::Score
