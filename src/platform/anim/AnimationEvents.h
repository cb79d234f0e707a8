#pragma once
// How an animation event reaches game code: a dispatcher, set once, calls a method by
// name on the animator's object. The default one asks components that implement
// IAnimationEventReceiver; a component registry can take over later without touching clips.
#include "platform/anim/AnimationClip.h"

#include <functional>
#include <string>

namespace Engine {

class GameObject;

// Returns true when some component had the method.
using AnimationEventDispatcher = std::function<bool(GameObject*, const std::string& method, const AnimationEventArg&)>;

class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    // Returns true when this component has a method of that name (and ran it).
    virtual bool OnAnimationEvent(const std::string& method, const AnimationEventArg& arg) = 0;
};

// Calls every IAnimationEventReceiver on the object, in component order.
bool DispatchToReceivers(GameObject* go, const std::string& method, const AnimationEventArg& arg);

}  // namespace Engine
