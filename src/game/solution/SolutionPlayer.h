#pragma once
// Plays a level by its recorded solution, as a player would: Play on the menu, then at
// each fighting point the recorded pairs of taps at the objects' places on the screen,
// through the automation protocol's taps (the injected input path). Everything it does
// goes out as protocol lines; the waits in between are frames advanced in code.
#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace Quillo::Scripts::Game::Solution {

struct SolutionResult {
    bool won = false;
    // Which fight point, pair or tap failed, or how the level ended.
    std::string message;
    double simulatedSeconds = 0;
    // Positions (rounded), dead flags, money and state at the end: equal runs give equal hashes.
    std::string endStateHash;
    // Ended early because stopWhen asked for it.
    bool stopped = false;
};

struct SolutionOptions {
    // How long the level may take as a whole before it counts as lost.
    double timeoutSeconds = 120;
    // Asked at each step ("fight 2": the character stopped at the second fighting point;
    // "pair 2.1": that pair's rope connected); true ends the run there, for pictures.
    std::function<bool(const std::string& step)> stopWhen;
    // Seconds to wait before each pair, as a player looks and thinks; 0 taps as soon as it can.
    double pace = 0;
    // Told the wall-clock seconds of every frame played, for measurements.
    std::function<void(double seconds)> onFrame;
    // A development location's template path to play instead of the level's location.
    std::string locationPath;
};

class SolutionPlayer {
public:
    // Starts the given level on the running process (its menu), presses Play and plays
    // the location's solution. The process must be launched.
    static SolutionResult Play(int level, const SolutionOptions& options = {});

    // The level's end state as text (what the hash is taken of).
    static nlohmann::json EndState();
    static std::string Hash(const nlohmann::json& state);

    // The protocol command {"cmd":"solution","level":N}: plays level N (the current level
    // when N is left out) from its menu; the reply carries "won", "message", "seconds" and
    // "hash", and a lost level is a failed reply. "pace" (seconds, 0 to 10) waits before each pair.
    static void RegisterAutomation();
};

}  // namespace Quillo::Scripts::Game::Solution
