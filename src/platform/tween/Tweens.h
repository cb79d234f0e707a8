#pragma once
// Tweens: animate transforms and plain values over time. This header is all game code needs.
//
//   Tweens::Move(transform, target, 0.5f).SetEase(Ease::InOutSine).OnComplete([this] { Arrived(); });
//   Tweens::Kill(transform);  // stops them; no completion callback runs
//
// Tweens run on the current world, once per frame after routines and delayed calls, on
// scaled time unless SetUnscaled(). A tween of a transform, or one given SetTarget(object),
// ends quietly (no callback) when that object is destroyed.
#include "platform/core/Transform.h"
#include "platform/core/Types.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

#include <functional>
#include <type_traits>
#include <vector>

namespace Engine {

class Tweens {
public:
    // ---- transforms ----
    static Tween Move(Transform* t, const Vector3& to, float duration);
    static Tween LocalMove(Transform* t, const Vector3& to, float duration);
    // Arcs of height power (count of them) on the way to `to`.
    static Tween Jump(Transform* t, const Vector3& to, float power, int count, float duration);
    static Tween LocalJump(Transform* t, const Vector3& to, float power, int count, float duration);
    static Tween Rotate(Transform* t, const Vector3& eulerDegrees, float duration, RotateMode mode = RotateMode::Shortest);
    static Tween Rotate(Transform* t, const Quaternion& to, float duration);
    static Tween LocalRotate(Transform* t, const Vector3& eulerDegrees, float duration, RotateMode mode = RotateMode::Shortest);
    static Tween LocalRotate(Transform* t, const Quaternion& to, float duration);
    // aroundUpOnly keeps the object upright: it turns about `up` only.
    static Tween LookAt(Transform* t, const Vector3& point, float duration, bool aroundUpOnly = false,
                        const Vector3& up = Vector3(0, 1, 0));
    static Tween Scale(Transform* t, const Vector3& to, float duration);
    static Tween Scale(Transform* t, float to, float duration) { return Scale(t, Vector3(to), duration); }
    // Springs out by `punch` and settles back; vibrato is the number of swings.
    static Tween PunchPosition(Transform* t, const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1.f);
    static Tween PunchScale(Transform* t, const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1.f);
    static Tween PunchRotation(Transform* t, const Vector3& punchDegrees, float duration, int vibrato = 10, float elasticity = 1.f);
    static Tween ShakePosition(Transform* t, float duration, const Vector3& strength, int vibrato = 10);
    static Tween ShakeScale(Transform* t, float duration, const Vector3& strength, int vibrato = 10);
    static Tween ShakeRotation(Transform* t, float duration, const Vector3& strengthDegrees, int vibrato = 10);
    // Through the points from wherever the object is when the tween starts.
    static Tween Path(Transform* t, std::vector<Vector3> points, float duration, const PathOptions& options = {});
    static Tween LocalPath(Transform* t, std::vector<Vector3> points, float duration, const PathOptions& options = {});

    // ---- plain values (float, Vector2, Vector3, Vector4, Color) ----
    // The value type is the getter's return type. Give the tween a target (SetTarget) if
    // the getter or setter touches an object that may be destroyed.
    template <class Getter, class Setter>
    static Tween To(Getter getter, Setter setter, const std::decay_t<std::invoke_result_t<Getter&>>& end, float duration) {
        using T = std::decay_t<std::invoke_result_t<Getter&>>;
        static_assert(std::is_same_v<T, float> || std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
                          std::is_same_v<T, Vector4> || std::is_same_v<T, Color>,
                      "Tweens::To animates float, Vector2, Vector3, Vector4 or Color");
        return ToValue(std::function<T()>(std::move(getter)), std::function<void(T)>(std::move(setter)), end, duration);
    }
    static Tween ToValue(std::function<float()> get, std::function<void(float)> set, float end, float duration);
    static Tween ToValue(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration);
    static Tween ToValue(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration);
    static Tween ToValue(std::function<Vector4()> get, std::function<void(Vector4)> set, Vector4 end, float duration);
    static Tween ToValue(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);

    // ---- timelines and timers ----
    static Sequence NewSequence();
    // A callback after `delay` seconds that Kill can stop like any tween.
    static Tween DelayedCall(float delay, std::function<void()> fn, bool unscaled = false);

    // ---- control ----
    // Kills every tween whose target is `target`, and every sequence holding one. With
    // complete they jump to their end and run their callbacks first. Returns how many.
    static int Kill(const Object* target, bool complete = false) { return Kill(static_cast<const void*>(target), complete); }
    static int Kill(const void* target, bool complete = false);
    static int KillAll(bool complete = false);
    static int Complete(const Object* target) { return Kill(target, true); }
    static int Pause(const Object* target) { return Pause(static_cast<const void*>(target)); }
    static int Pause(const void* target);
    static int Play(const Object* target) { return Play(static_cast<const void*>(target)); }
    static int Play(const void* target);
    static int PauseAll();
    static int PlayAll();
    static bool IsTweening(const Object* target) { return IsTweening(static_cast<const void*>(target)); }
    static bool IsTweening(const void* target);
    static int ActiveCount();

    // The ease of tweens that set none (sequences are linear unless set).
    static void SetDefaultEase(Ease ease) { defaultEase_ = ease; }
    static Ease DefaultEase() { return defaultEase_; }

private:
    static inline Ease defaultEase_ = Ease::OutQuad;
};

}  // namespace Engine
