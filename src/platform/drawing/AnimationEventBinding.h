#pragma once

namespace Engine {

// Animation events call the method of that name on the animator's object through the
// component registry (as templates bind them), and fall back to components that receive
// events themselves.
void BindAnimationEventsToRegistry();

}  // namespace Engine
