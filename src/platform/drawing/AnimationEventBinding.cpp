/*
 * Delivers an animation event to the object's registered component methods and to its event
 * receivers, through a dispatcher installed on Animator.
 */
#include "platform/drawing/AnimationEventBinding.h"
#include "platform/anim/AnimationEvents.h"
#include "platform/anim/Animator.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace Engine {
namespace {
// The method's declared argument kind picks which event field is passed. A Bool comes from the
// integer, so 0 is false and 2 is true.
MethodArg ArgFor(MethodInfo::Arg kind, const AnimationEventArg& a) {
    switch (kind) {
        case MethodInfo::Arg::Bool: return a.intParameter != 0;
        case MethodInfo::Arg::Int: return a.intParameter;
        case MethodInfo::Arg::Float: return a.floatParameter;
        case MethodInfo::Arg::String: return a.stringParameter;
        case MethodInfo::Arg::None: break;
    }
    return {};
}

bool Dispatch(GameObject* go, const std::string& method, const AnimationEventArg& arg) {
    bool handled = false;
    for (Component* c : go->GetComponents<Component>()) {
        const ComponentType* type = ComponentRegistry::TypeOf(c);
        const MethodInfo* m = type ? type->FindMethod(method) : nullptr;
        if (!m) continue;
        // A failed call is logged but still counts as handled, since the method was found.
        if (Status s = ComponentRegistry::Invoke(c, method, ArgFor(m->arg, arg)); !s.ok()) Log::Error(s.error);
        handled = true;
    }
    // The receivers come first in the expression, so an already handled event still reaches them.
    return DispatchToReceivers(go, method, arg) || handled;
}
}  // namespace

void BindAnimationEventsToRegistry() { Animator::SetEventDispatcher(&Dispatch); }

}  // namespace Engine
