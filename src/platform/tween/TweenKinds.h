#pragma once
// The kinds of tween: what each captures when it starts and how it applies progress.
// Internal to the tween module.
#include "platform/core/Transform.h"
#include "platform/tween/CatmullRomPath.h"
#include "platform/tween/TweenBase.h"

#include <array>
#include <functional>
#include <vector>

namespace Engine {

// A value reached through a getter and a setter (UI colour, alpha, fill, ...).
template <class T>
class ValueTween final : public TweenBase {
public:
    ValueTween(std::function<T()> get, std::function<void(T)> set, const T& end) : get_(std::move(get)), set_(std::move(set)), end_(end) {}
    const char* KindName() const override { return "Value"; }
    bool Startup() override;
    void Apply(float eased, int loopIndex) override;
    float Distance() const override;
    bool MakeFrom(bool relativeFrom) override;

private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T start_{}, end_;
    bool fromSet_ = false;
};

// Position (world or local) or local scale of a transform.
class TransformVectorTween final : public TweenBase {
public:
    enum class Property { Position, LocalPosition, LocalScale };
    TransformVectorTween(Transform* t, Property p, const Vector3& end);
    const char* KindName() const override;
    bool Startup() override;
    void Apply(float eased, int loopIndex) override;
    float Distance() const override { return glm::length(end_ - start_); }
    bool MakeFrom(bool relativeFrom) override;

private:
    Vector3 Read(Transform* t) const;
    void Write(Transform* t, const Vector3& v) const;
    Ref<Transform> tr_;
    Property prop_;
    Vector3 start_{0}, end_;
    bool fromSet_ = false;
};

// An arc (or several) on the way to a position; the height is added to the straight line.
class JumpTween final : public TweenBase {
public:
    JumpTween(Transform* t, bool local, const Vector3& end, float power, int jumps);
    const char* KindName() const override { return "Jump"; }
    bool Startup() override;
    void Apply(float eased, int loopIndex) override;
    float Distance() const override { return glm::length(end_ - start_); }

private:
    Ref<Transform> tr_;
    bool local_;
    Vector3 start_{0}, end_;
    float power_;
    int jumps_;
};

class RotateTween final : public TweenBase {
public:
    RotateTween(Transform* t, bool local, const Vector3& endEuler, RotateMode mode);
    RotateTween(Transform* t, bool local, const Quaternion& end);
    const char* KindName() const override { return "Rotate"; }
    bool Startup() override;
    void Apply(float eased, int loopIndex) override;
    float Distance() const override;
    bool MakeFrom(bool relativeFrom) override;

private:
    Quaternion Read(Transform* t) const { return local_ ? t->localRotation() : t->rotation(); }
    void Write(Transform* t, const Quaternion& q) const { local_ ? t->SetLocalRotation(q) : t->SetRotation(q); }
    Ref<Transform> tr_;
    bool local_;
    RotateMode mode_;
    bool useQuat_ = false;
    Vector3 endEuler_{0}, startEuler_{0};
    Quaternion startQ_{1, 0, 0, 0}, endQ_{1, 0, 0, 0};
    Vector3 deltaAxis_{0, 1, 0};
    float deltaAngle_ = 0;  // radians, Shortest mode: the turn of one loop
    bool fromSet_ = false;
};

// Turns to face a point (found when the tween starts).
class LookAtTween final : public TweenBase {
public:
    LookAtTween(Transform* t, const Vector3& point, const Vector3& up, bool aroundUpOnly);
    const char* KindName() const override { return "LookAt"; }
    bool Startup() override;
    void Apply(float eased, int loopIndex) override;

private:
    Ref<Transform> tr_;
    Vector3 point_, up_;
    bool aroundUpOnly_;
    Quaternion startQ_{1, 0, 0, 0}, endQ_{1, 0, 0, 0};
};

// Punch (a decaying spring away from the start) and shake (decaying random jolts); both
// end exactly where they began.
class VibrateTween final : public TweenBase {
public:
    enum class Property { LocalPosition, LocalScale, LocalRotation };
    VibrateTween(Transform* t, Property p, bool shake, const Vector3& amount, int vibrato, float elasticity);
    const char* KindName() const override { return shake_ ? "Shake" : "Punch"; }
    bool Startup() override;
    void Apply(float eased, int loopIndex) override;

private:
    static constexpr int kMaxJolts = 64;
    Ref<Transform> tr_;
    Property prop_;
    bool shake_;
    Vector3 amount_;
    int vibrato_;
    float elasticity_;
    Vector3 baseV_{0};
    Quaternion baseQ_{1, 0, 0, 0};
    std::array<Vector3, kMaxJolts> jolts_{};
};

// Along a Catmull-Rom path that starts at the object's position when the tween starts.
class PathTween final : public TweenBase {
public:
    PathTween(Transform* t, bool local, std::vector<Vector3> waypoints, const PathOptions& options);
    const char* KindName() const override { return "Path"; }
    bool Startup() override;
    void Apply(float eased, int loopIndex) override;
    float Distance() const override { return path_.Length(); }
    const CatmullRomPath& path() const { return path_; }

private:
    Ref<Transform> tr_;
    bool local_;
    std::vector<Vector3> waypoints_;
    PathOptions options_;
    CatmullRomPath path_;
    Vector3 loopOffset_{0};
};

// A tween of nothing: a timed callback that can be killed like any tween.
class IntervalTween final : public TweenBase {
public:
    const char* KindName() const override { return "Delayed call"; }
    void Apply(float, int) override {}
};

// Rotation whose forward (+Z) looks along dir; keeps the current rotation if dir is zero.
Quaternion LookRotation(const Vector3& dir, const Vector3& up, const Quaternion& fallback);

}  // namespace Engine
