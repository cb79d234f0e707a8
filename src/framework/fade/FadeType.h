#pragma once

namespace Vantor::Scripts::Systems::Fade {

enum class FadeType { FadeIn = 0, FadeOut = 1 };  // cover the screen / uncover it

}  // namespace Vantor::Scripts::Systems::Fade
