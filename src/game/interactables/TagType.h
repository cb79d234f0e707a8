#pragma once
#include "platform/assets/Fields.h"

namespace Quillo::Scripts::Game::Interactables {

// What a thing is, for kill and interaction bookkeeping.
enum class TagType { Default = 0, Barrel = 1, Box = 2, Enemy = 3, Balloon = 4, Minigun = 5, Saw = 6, Tesla = 7, Rope = 8 };

QUILLO_ENUM_NAMES(TagType, {TagType::Default, "Default"}, {TagType::Barrel, "Barrel"}, {TagType::Box, "Box"},
                  {TagType::Enemy, "Enemy"}, {TagType::Balloon, "Balloon"}, {TagType::Minigun, "Minigun"},
                  {TagType::Saw, "Saw"}, {TagType::Tesla, "Tesla"}, {TagType::Rope, "Rope"})

// The engine's object tags the game's code tests.
namespace Tags {
inline constexpr const char* Enemy = "Enemy";
inline constexpr const char* Deadly = "Deadly";
inline constexpr const char* Electricity = "Electricity";
inline constexpr const char* ElectricShock = "ElectricShock";
inline constexpr const char* Trampoline = "Trampoline";
inline constexpr const char* EndOfRope = "End Of Rope";
}  // namespace Tags

}  // namespace Quillo::Scripts::Game::Interactables
