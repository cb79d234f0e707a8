/*
 * Builds one table of named fields per scene component and hands it to ComponentRegistry under a
 * string name, so templates can create the component and set its fields by name. Each table is
 * built inside its accessor function on first use and then lives until the program ends. Entries
 * take two forms: a plain member pointer for bare data, and a getter with a setter where a change
 * has to pass through the component. RegisterEngineComponents ties these together and does its
 * work once, UI components first.
 */
#include "platform/drawing/EngineComponents.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/audio/AudioSource.h"
#include "platform/drawing/ParticleDrawer.h"
#include "platform/drawing/RopeDrawer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/ui/UiComponents.h"

namespace Engine {
namespace {
template <class T> using Table = FieldTable<T>;

// A local static is built on the first call, which avoids depending on the order in which globals
// of different source files are initialised. The strings are the names used in data: renaming a
// member leaves them alone, while changing a string breaks templates that use it.
const Table<Camera>& CameraFields() {
    static const Table<Camera> t{{"fieldOfView", &Camera::fieldOfView}, {"nearClipPlane", &Camera::nearClipPlane},
                                 {"farClipPlane", &Camera::farClipPlane}, {"backgroundColor", &Camera::backgroundColor},
                                 {"depth", &Camera::depth}};
    return t;
}
const Table<Light>& LightFields() {
    static const Table<Light> t{{"color", &Light::color}, {"intensity", &Light::intensity}};
    return t;
}
// Property pairs a reader with a setter, so a mass set through the table goes through SetMass
// instead of straight into a member. A bare member pointer here would skip that step.
const Table<RigidBody>& BodyFields() {
    static const Table<RigidBody> t{Table<RigidBody>::Property("mass", &RigidBody::mass, &RigidBody::SetMass),
                                    Table<RigidBody>::Property("isKinematic", &RigidBody::isKinematic, &RigidBody::SetIsKinematic),
                                    Table<RigidBody>::Property("useGravity", &RigidBody::useGravity, &RigidBody::SetUseGravity),
                                    Table<RigidBody>::Property("drag", &RigidBody::drag, &RigidBody::SetDrag),
                                    Table<RigidBody>::Property("angularDrag", &RigidBody::angularDrag, &RigidBody::SetAngularDrag)};
    return t;
}
// isTrigger is declared on the base class Collider, hence the different class name in its
// pointers. A table covers one type, so the sphere and capsule tables list it again.
const Table<BoxCollider>& BoxFields() {
    static const Table<BoxCollider> t{Table<BoxCollider>::Property("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger),
                                      Table<BoxCollider>::Property("center", &BoxCollider::center, &BoxCollider::SetCenter),
                                      Table<BoxCollider>::Property("size", &BoxCollider::size, &BoxCollider::SetSize)};
    return t;
}
const Table<SphereCollider>& SphereFields() {
    static const Table<SphereCollider> t{Table<SphereCollider>::Property("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger),
                                         Table<SphereCollider>::Property("center", &SphereCollider::center, &SphereCollider::SetCenter),
                                         Table<SphereCollider>::Property("radius", &SphereCollider::radius, &SphereCollider::SetRadius)};
    return t;
}
const Table<CapsuleCollider>& CapsuleFields() {
    using C = CapsuleCollider;
    static const Table<C> t{Table<C>::Property("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger),
                            Table<C>::Property("center", &C::center, &C::SetCenter), Table<C>::Property("radius", &C::radius, &C::SetRadius),
                            Table<C>::Property("height", &C::height, &C::SetHeight),
                            Table<C>::Property("direction", &C::direction, &C::SetDirection)};
    return t;
}
const Table<AudioSource>& SourceFields() {
    static const Table<AudioSource> t{Table<AudioSource>::Property("volume", &AudioSource::volume, &AudioSource::SetVolume),
                                      Table<AudioSource>::Property("pitch", &AudioSource::pitch, &AudioSource::SetPitch),
                                      Table<AudioSource>::Property("loop", &AudioSource::loop, &AudioSource::SetLoop),
                                      Table<AudioSource>::Property("playOnAwake", &AudioSource::playOnAwake, &AudioSource::SetPlayOnAwake),
                                      Table<AudioSource>::Property("mute", &AudioSource::mute, &AudioSource::SetMute)};
    return t;
}
const Table<RopeDrawer>& RopeDrawerFields() {
    static const Table<RopeDrawer> t{{"width", &RopeDrawer::width}, {"color", &RopeDrawer::color}, {"sides", &RopeDrawer::sides}};
    return t;
}
}  // namespace

void RegisterEngineComponents() {
    // The initialiser of a local static runs once, even with several threads calling, and later
    // calls skip it. If a registration throws, the static stays uninitialised and the next call
    // starts over from the UI components.
    static const bool once = [] {
        UI::RegisterUiComponents();
        ComponentRegistry::Register<Camera>("Camera").WithFields(CameraFields());
        ComponentRegistry::Register<Light>("Light").WithFields(LightFields());
        ComponentRegistry::Register<RigidBody>("RigidBody").WithFields(BodyFields());
        ComponentRegistry::Register<BoxCollider>("BoxCollider").WithFields(BoxFields());
        ComponentRegistry::Register<SphereCollider>("SphereCollider").WithFields(SphereFields());
        ComponentRegistry::Register<CapsuleCollider>("CapsuleCollider").WithFields(CapsuleFields());
        ComponentRegistry::Register<AudioSource>("AudioSource").WithFields(SourceFields());
        // No table is passed, so this call publishes none of the drawer's fields, sizeScale
        // included.
        ComponentRegistry::Register<ParticleDrawer>("ParticleDrawer");
        ComponentRegistry::Register<RopeDrawer>("RopeDrawer").WithFields(RopeDrawerFields());
        return true;
    }();
    (void)once;
}

}  // namespace Engine
