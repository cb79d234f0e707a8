#pragma once
// The hint panels' pictures and the "Tutorial Panel" template builder.
//
//   "Tutorial Panel"  args: color ([r, g, b], the ring's and the cuff's tint; yellow)
//
// builds under its object "Board" (turned to show its face along the object's +Z, the
// side the tutorial manager turns to the camera) with "Ring" behind "Hand", two unlit
// see-through quads, and a TutorialPanel on the object when it has none.
#include "platform/assets/Fields.h"
#include "platform/assets/Result.h"
#include "platform/core/Types.h"

namespace Engine {
class GameObject;
struct Image;
}  // namespace Engine

namespace Quillo::Scripts::Game::Tutorial {

inline constexpr const char* PanelBoard = "Board";
inline constexpr const char* PanelHand = "Hand";
inline constexpr const char* PanelRing = "Ring";

// Painted once per process, on first use (Image::Pixels), with an alpha channel: a cartoon
// hand pointing down with its fingertip near the bottom centre. The ring is the effects' (Vfx::RingImage).
const Engine::Image& HandImage();

Engine::Status BuildTutorialPanel(Engine::GameObject* object, const Engine::Json& args);

}  // namespace Quillo::Scripts::Game::Tutorial
