#pragma once
// Template builders for the game's visual content: robots, props, platforms, scenery.
// Call RegisterContentBuilders() at launch, before any template naming them loads (calling
// it again is harmless).
//
//   "Robot"     args: size (1; a boss uses about 1.4), location ("Port" | "City" | "Airport"),
//               texture / deadTexture (override the location's), color ([r,g,b(,a)]),
//               tag ("Enemy"), layer, armor (false | true | {"bone": "Spine", "pieces": 3})
//   "Saw"       args: radius (0.6), teeth (18), speed (degrees per second, 540), tag ("Deadly"), mount (true)
//   "GasBottle" args: height (0.9), mass (1), kinematic (true), blastRadius (2.5), blastTag ("Deadly"), tag
//   "CrateBox"  args: size (0.8), mass (5), kinematic (true), tag
//   "Barrel"    args: height (1), radius (0.33), mass (3), kinematic (true), tag
//   "Platform"  args: size ([6, 0.6, 8]), location ("Port"), layer (none), tag
// A "tag" sets the engine tag of the object that carries the collider (none by default).
//   "Scenery"   args: kind ("Bollard" | "Lamp Post")
// Every builder checks its args first and builds nothing when one is wrong.
#include <array>
#include <string>

namespace Quillo::Scripts::Game::Builders {

// Also registers the components below (RegisterContentComponents).
void RegisterContentBuilders();
// "Spinner" (fields axis, degreesPerSecond) and "RobotSkin", for templates.
void RegisterContentComponents();

// The robot's two skeletons, "Target Root" (animated) and "Main Root" (physical), hold
// these bones with these names, nested as their paths say, in this (hierarchy) order.
inline constexpr std::array<const char*, 11> kRobotBonePaths = {
    "Pelvis",
    "Pelvis/Spine",
    "Pelvis/Spine/Head",
    "Pelvis/Spine/UpperArm.L",
    "Pelvis/Spine/UpperArm.L/LowerArm.L",
    "Pelvis/Spine/UpperArm.R",
    "Pelvis/Spine/UpperArm.R/LowerArm.R",
    "Pelvis/UpperLeg.L",
    "Pelvis/UpperLeg.L/LowerLeg.L",
    "Pelvis/UpperLeg.R",
    "Pelvis/UpperLeg.R/LowerLeg.R",
};
inline constexpr const char* kTargetRoot = "Target Root";
inline constexpr const char* kMainRoot = "Main Root";
inline constexpr const char* kArmor = "Armor";  // trigger box; plates "Piece 1".. (see ArmorPieces.h)

// The robot animator's parameters and states: triggers "Idle", "Walk 1".."Walk 3",
// "Attack 1", "Attack 2", "Get Up Front", "Get Up Back"; floats "Speed" (1),
// "Idle And Walk Offset", "Attack Offset". Attacks call "LevelFailed" at the strike.

}  // namespace Quillo::Scripts::Game::Builders
