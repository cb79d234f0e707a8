/*
 * Builds the tweens game code asks for and forwards control calls to the current world's
 * TweenSystem. Transform tweens pass through StartOn and value tweens through StartValue; both
 * check their input, settle the ease and end in Start, which passes ownership to the system and
 * returns a handle. Creating a tween without a world logs an error and gives a null handle, while
 * control calls then just report 0 or false.
 */
#include "platform/tween/Tweens.h"

#include "platform/core/Log.h"
#include "platform/tween/SequenceTween.h"
#include "platform/tween/TweenKinds.h"
#include "platform/tween/TweenSystem.h"

#include <cmath>
#include <memory>

namespace Engine {
namespace {

// Used by the calls that create something, where a missing world is an error. The control calls
// use TweenSystem::Find instead, since without a world there is nothing to stop or pause.
TweenSystem* System() {
    World* w = World::CurrentOrNull();
    if (!w) {
        Log::Error("Tweens need a world; none exists");
        return nullptr;
    }
    return &w->GetSystem<TweenSystem>();
}

// NaN, infinite, zero and negative lengths all become 0, so -0.5 gives 0 while 0.3 stays 0.3.
// Delays go through it as well.
float SafeDuration(float d) { return std::isfinite(d) && d > 0 ? d : 0.f; }

Tween Start(std::unique_ptr<TweenBase> t, float duration) {
    TweenSystem* sys = System();
    if (!sys) return {};
    t->duration = SafeDuration(duration);
    // The pointer stays good after the move because the system stores this same object. Add has
    // filled in the slot and serial that the handle is made from.
    TweenBase* raw = sys->Add(std::move(t));
    return Tween::FromId(raw->slot, raw->serial);
}

// A transform kind with the default ease; a missing transform gives a null handle.
template <class K, class... A>
Tween StartOn(Transform* tr, const char* what, float duration, A&&... args) {
    // The text in what opens the log line, as in "A move tween was given no transform".
    if (!tr) {
        Log::Error(std::string(what) + " tween was given no transform");
        return {};
    }
    auto t = std::make_unique<K>(tr, std::forward<A>(args)...);
    // OutQuad stands for "no ease of its own" here, so a kind built with any other ease is left
    // alone. SetEase on the returned handle comes after this and is not affected.
    if (t->ease == Ease::OutQuad) t->ease = Tweens::DefaultEase();  // kinds with their own ease keep it
    return Start(std::move(t), duration);
}

template <class T>
Tween StartValue(std::function<T()> get, std::function<void(T)> set, const T& end, float duration) {
    // Checked up front because calling an empty std::function throws, which would otherwise
    // surface only once the tween runs.
    if (!get || !set) {
        Log::Error("A value tween needs both a getter and a setter");
        return {};
    }
    auto t = std::make_unique<ValueTween<T>>(std::move(get), std::move(set), end);
    t->ease = Tweens::DefaultEase();
    return Start(std::move(t), duration);
}

using TV = TransformVectorTween;
using VT = VibrateTween;

}  // namespace

// Move, LocalMove and Scale build the same kind of tween and differ only in the property they
// name.
Tween Tweens::Move(Transform* t, const Vector3& to, float d) { return StartOn<TV>(t, "A move", d, TV::Property::Position, to); }
Tween Tweens::LocalMove(Transform* t, const Vector3& to, float d) {
    return StartOn<TV>(t, "A local move", d, TV::Property::LocalPosition, to);
}
Tween Tweens::Scale(Transform* t, const Vector3& to, float d) { return StartOn<TV>(t, "A scale", d, TV::Property::LocalScale, to); }

// The bool is all that separates this from LocalJump: false here, true there. The rotate and path
// pairs below follow the same pattern.
Tween Tweens::Jump(Transform* t, const Vector3& to, float power, int count, float d) {
    return StartOn<JumpTween>(t, "A jump", d, false, to, power, count);
}
Tween Tweens::LocalJump(Transform* t, const Vector3& to, float power, int count, float d) {
    return StartOn<JumpTween>(t, "A jump", d, true, to, power, count);
}

Tween Tweens::Rotate(Transform* t, const Vector3& e, float d, RotateMode mode) {
    return StartOn<RotateTween>(t, "A rotate", d, false, e, mode);
}
Tween Tweens::Rotate(Transform* t, const Quaternion& q, float d) { return StartOn<RotateTween>(t, "A rotate", d, false, q); }
Tween Tweens::LocalRotate(Transform* t, const Vector3& e, float d, RotateMode mode) {
    return StartOn<RotateTween>(t, "A rotate", d, true, e, mode);
}
Tween Tweens::LocalRotate(Transform* t, const Quaternion& q, float d) { return StartOn<RotateTween>(t, "A rotate", d, true, q); }

Tween Tweens::LookAt(Transform* t, const Vector3& point, float d, bool aroundUpOnly, const Vector3& up) {
    // The up vector goes before the flag here, the reverse of this function's own parameter order.
    return StartOn<LookAtTween>(t, "A look-at", d, point, up, aroundUpOnly);
}

// Punches and shakes share one kind; the bool is false for a punch and true for a shake. Shakes
// offer no elasticity and pass a fixed 1.
Tween Tweens::PunchPosition(Transform* t, const Vector3& punch, float d, int vibrato, float elasticity) {
    return StartOn<VT>(t, "A punch", d, VT::Property::LocalPosition, false, punch, vibrato, elasticity);
}
Tween Tweens::PunchScale(Transform* t, const Vector3& punch, float d, int vibrato, float elasticity) {
    return StartOn<VT>(t, "A punch", d, VT::Property::LocalScale, false, punch, vibrato, elasticity);
}
Tween Tweens::PunchRotation(Transform* t, const Vector3& punch, float d, int vibrato, float elasticity) {
    return StartOn<VT>(t, "A punch", d, VT::Property::LocalRotation, false, punch, vibrato, elasticity);
}
Tween Tweens::ShakePosition(Transform* t, float d, const Vector3& strength, int vibrato) {
    return StartOn<VT>(t, "A shake", d, VT::Property::LocalPosition, true, strength, vibrato, 1.f);
}
Tween Tweens::ShakeScale(Transform* t, float d, const Vector3& strength, int vibrato) {
    return StartOn<VT>(t, "A shake", d, VT::Property::LocalScale, true, strength, vibrato, 1.f);
}
Tween Tweens::ShakeRotation(Transform* t, float d, const Vector3& strength, int vibrato) {
    return StartOn<VT>(t, "A shake", d, VT::Property::LocalRotation, true, strength, vibrato, 1.f);
}

// The points are taken by value and moved into the tween, so a vector the caller passes by copy is
// left unchanged.
Tween Tweens::Path(Transform* t, std::vector<Vector3> points, float d, const PathOptions& o) {
    return StartOn<PathTween>(t, "A path", d, false, std::move(points), o);
}
Tween Tweens::LocalPath(Transform* t, std::vector<Vector3> points, float d, const PathOptions& o) {
    return StartOn<PathTween>(t, "A path", d, true, std::move(points), o);
}

// One overload exists for each of the five types that Tweens::To accepts. Supporting another type
// takes a new overload here and a new entry in that static_assert.
Tween Tweens::ToValue(std::function<float()> g, std::function<void(float)> s, float end, float d) {
    return StartValue<float>(std::move(g), std::move(s), end, d);
}
Tween Tweens::ToValue(std::function<Vector2()> g, std::function<void(Vector2)> s, Vector2 end, float d) {
    return StartValue<Vector2>(std::move(g), std::move(s), end, d);
}
Tween Tweens::ToValue(std::function<Vector3()> g, std::function<void(Vector3)> s, Vector3 end, float d) {
    return StartValue<Vector3>(std::move(g), std::move(s), end, d);
}
Tween Tweens::ToValue(std::function<Vector4()> g, std::function<void(Vector4)> s, Vector4 end, float d) {
    return StartValue<Vector4>(std::move(g), std::move(s), end, d);
}
Tween Tweens::ToValue(std::function<Color()> g, std::function<void(Color)> s, Color end, float d) {
    return StartValue<Color>(std::move(g), std::move(s), end, d);
}

Sequence Tweens::NewSequence() {
    TweenSystem* sys = System();
    if (!sys) return {};
    // Goes straight to Add rather than through Start, so neither a duration nor the default ease
    // is applied to a sequence.
    TweenBase* raw = sys->Add(std::make_unique<SequenceTween>());
    return Sequence::FromId(raw->slot, raw->serial);
}

// A tween of zero length whose delay does all the waiting. A delay of 2 is counted down by Step
// over 2 seconds, after which the tween has nothing left to play and completes. A plain Kill
// during the wait drops the call; Kill with complete skips the rest of the wait and runs it at
// once.
Tween Tweens::DelayedCall(float delay, std::function<void()> fn, bool unscaled) {
    auto t = std::make_unique<IntervalTween>();
    t->delay = SafeDuration(delay);
    t->unscaled = unscaled;
    t->onComplete = std::move(fn);
    return Start(std::move(t), 0.f);
}

// A null target matches nothing and returns 0.
int Tweens::Kill(const void* target, bool complete) {
    TweenSystem* sys = TweenSystem::Find();
    return sys ? sys->Kill(target, complete) : 0;
}
int Tweens::KillAll(bool complete) {
    TweenSystem* sys = TweenSystem::Find();
    return sys ? sys->KillAll(complete) : 0;
}
int Tweens::Pause(const void* target) {
    TweenSystem* sys = TweenSystem::Find();
    return sys ? sys->SetPaused(target, true) : 0;
}
// Pausing is a flag and not a counter, so one Play resumes a tween that was paused twice, or
// paused by PauseAll.
int Tweens::Play(const void* target) {
    TweenSystem* sys = TweenSystem::Find();
    return sys ? sys->SetPaused(target, false) : 0;
}
// Reaches the tweens that exist now; one created afterwards is not touched by it.
int Tweens::PauseAll() {
    TweenSystem* sys = TweenSystem::Find();
    return sys ? sys->SetPausedAll(true) : 0;
}
int Tweens::PlayAll() {
    TweenSystem* sys = TweenSystem::Find();
    return sys ? sys->SetPausedAll(false) : 0;
}
bool Tweens::IsTweening(const void* target) {
    TweenSystem* sys = TweenSystem::Find();
    return sys && sys->IsTweening(target);
}
// A killed tween drops out of this count at once, even though its memory is freed later.
int Tweens::ActiveCount() {
    TweenSystem* sys = TweenSystem::Find();
    return sys ? sys->ActiveCount() : 0;
}

}  // namespace Engine
