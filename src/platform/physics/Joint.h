#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"

#include <memory>

namespace Engine {

class RigidBody;
struct JointNative;

// A joint between the RigidBody on its own object and a connected body (or the world
// when there is none). It may be added, reconnected or removed at any time; the solver
// sees the change at the next step. Its frame is taken from both bodies' poses at that
// moment, so connecting never makes the bodies jump.
class Joint : public Component {
public:
    ~Joint() override;
    unsigned WantedFrameHooks() const override { return 0; }

    RigidBody* connectedBody() const { return connectedBody_.get(); }
    void SetConnectedBody(RigidBody* body);
    // Anchor and axis in this object's local space.
    Vector3 anchor() const { return anchor_; }
    void SetAnchor(const Vector3& a) { anchor_ = a; Changed(); }
    Vector3 axis() const { return axis_; }
    void SetAxis(const Vector3& a) { axis_ = a; Changed(); }
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool v) { enableCollision_ = v; Changed(); }

    // The joint's point as seen on each body; they drift apart only when the joint gives.
    Vector3 worldAnchor() const;
    Vector3 connectedWorldAnchor() const;
    // True while the solver holds the joint.
    bool isActive() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    JointNative* native() const { return native_.get(); }

protected:
    enum class Kind { Hinge, Character };
    explicit Joint(Kind kind);
    // Settings changed: the solver gets a new constraint at the next step.
    void Changed();

private:
    friend struct JointNative;
    std::unique_ptr<JointNative> native_;
    Ref<RigidBody> connectedBody_;
    Vector3 anchor_{0.f};
    Vector3 axis_{1.f, 0.f, 0.f};
    bool enableCollision_ = false;
};

}  // namespace Engine
