/*
 * Puts the rope's component types into the component registry under fixed names, so that templates
 * can refer to them by name. The engine's own components go first, then the engine rope pieces,
 * then the game's rope and interactable types. Small helper functions build the field tables for
 * engine types that need them, and each table lives as a function static for the rest of the
 * process.
 */
#include "game/rope/RopeComponents.h"
#include "game/interactables/ActiveObject.h"
#include "game/interactables/TagController.h"
#include "game/rope/EndOfRopeController.h"
#include "game/rope/InitializeRopeColor.h"
#include "game/rope/RopeController.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/drawing/EngineComponents.h"
#include "platform/render/LineStripRenderer.h"
#include "platform/rope/Rope.h"
#include "platform/rope/RopeCursor.h"
#include "platform/rope/RopeLink.h"

namespace Quillo::Scripts::Game::Rope {
namespace {
using Engine::ComponentRegistry;
template <class T> using Table = Engine::FieldTable<T>;

const Table<Engine::Rope>& SimulatedRopeFields() {
    using C = Engine::Rope;
    // These values are reached through a getter and a setter instead of a member pointer, so a
    // write from a template runs the rope's own Set method.
    static const Table<C> t{Table<C>::Property("restLength", &C::restLength, &C::SetRestLength),
                            Table<C>::Property("pullSpeed", &C::pullSpeed, &C::SetPullSpeed),
                            Table<C>::Property("stiffness", &C::stiffness, &C::SetStiffness),
                            Table<C>::Property("maxForce", &C::maxForce, &C::SetMaxForce)};
    return t;
}
const Table<Engine::RopeLink>& LinkFields() {
    using C = Engine::RopeLink;
    static const Table<C> t{Table<C>::Property("kinematicForParticles", &C::kinematicForParticles, &C::SetKinematicForParticles)};
    return t;
}
const Table<Engine::LineStripRenderer>& StripFields() {
    using C = Engine::LineStripRenderer;
    // Plain data members, bound directly without a setter.
    static const Table<C> t{{"width", &C::width}, {"color", &C::color}};
    return t;
}
}  // namespace

void RegisterRopeComponents() {
    // The static initialiser runs the lambda on the first call only, so repeated calls register
    // nothing twice.
    static const bool once = [] {
        Engine::RegisterEngineComponents();
        // The engine rope pieces are not in the engine's own list.
        ComponentRegistry::Register<Engine::Rope>("Rope").WithFields(SimulatedRopeFields());
        ComponentRegistry::Register<Engine::RopeCursor>("RopeCursor");
        ComponentRegistry::Register<Engine::RopeLink>("RopeLink").WithFields(LinkFields());
        ComponentRegistry::Register<Engine::LineStripRenderer>("LineStripRenderer").WithFields(StripFields());

        ComponentRegistry::Register<Interactables::TagController>("TagController");
        ComponentRegistry::Register<Interactables::ActiveObject>("ActiveObject");
        ComponentRegistry::Register<RopeController>("RopeController");
        ComponentRegistry::Register<EndOfRopeController>("EndOfRopeController");
        ComponentRegistry::Register<InitializeRopeColor>("InitializeRopeColor");
        return true;
    }();
    (void)once;
}

}  // namespace Quillo::Scripts::Game::Rope
