/*
 * Defines the application's states and the names by which templates bind screens to them.
 */
#pragma once
#include "platform/assets/Fields.h"

#include <cstdint>

namespace Vantor::Scripts::Systems::State {

enum class GameState : std::int32_t { None = 0, Menu = 1, PreGame = 2, Game = 3, LevelComplete = 4, LevelFailed = 5 };

// A value added to the enum needs a case in this function and a pair in the name list below.
const char* ToString(GameState state);

// For templates, which bind screens to states by name.
QUILLO_ENUM_NAMES(GameState, {GameState::None, "None"}, {GameState::Menu, "Menu"}, {GameState::PreGame, "PreGame"},
                  {GameState::Game, "Game"}, {GameState::LevelComplete, "LevelComplete"}, {GameState::LevelFailed, "LevelFailed"})

}  // namespace Vantor::Scripts::Systems::State
