#pragma once
#include <cstdint>

namespace Vantor::Scripts::Systems::State {

enum class GameState : std::int32_t { None = 0, Menu = 1, PreGame = 2, Game = 3, LevelComplete = 4, LevelFailed = 5 };

const char* ToString(GameState state);

}  // namespace Vantor::Scripts::Systems::State
