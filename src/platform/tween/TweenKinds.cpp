/*
 * Supplies the start capture and the progress-to-value step for each kind of tween. TweenBase
 * calls Startup once when the delay has passed, reads Distance for speed-based tweens, then calls
 * Apply with eased progress on every step. MakeFrom may run before that: it swaps the ends, writes
 * the start value at once and sets fromSet_, so that Startup leaves the captured values alone.
 * Eased progress can leave 0..1 with overshooting eases, so kinds that cannot take that clamp it
 * themselves. Transform kinds register their transform as owner and kill key, and look it up again
 * on each use because it may have been destroyed.
 */
#include "platform/tween/TweenKinds.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// t is not clamped: overshoot and incremental loops rely on values beyond 1.
template <class T> T Mix(const T& a, const T& b, float t) { return a + (b - a) * t; }
template <> Color Mix(const Color& a, const Color& b, float t) { return Lerp(a, b, t); }

template <class T> T Add(const T& a, const T& b) { return a + b; }
template <> Color Add(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

template <class T> float Dist(const T& a, const T& b) { return glm::length(b - a); }
template <> float Dist(const float& a, const float& b) { return std::abs(b - a); }
template <> float Dist(const Color& a, const Color& b) {
    return glm::length(Vector4(b.r - a.r, b.g - a.g, b.b - a.b, b.a - a.a));
}

// Small deterministic generator: shakes must not draw from the game's shared Random,
// or a shake would change what the game rolls next.
std::uint32_t NextRandom(std::uint32_t& s) {
    // Xorshift step: a state of zero would stay zero forever, so the seed must be nonzero.
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
}
// Maps the low 24 bits to -1..1: 0 gives -1 and 0xFFFFFF, which is 16777215, gives 16777215 /
// 8388607.5 - 1 = 1.
float Signed(std::uint32_t& s) { return static_cast<float>(NextRandom(s) & 0xFFFFFF) / 8388607.5f - 1.f; }

}  // namespace

Quaternion LookRotation(const Vector3& dir, const Vector3& up, const Quaternion& fallback) {
    // Compares the squared length, so directions shorter than about 1e-6 count as zero;
    // normalizing them would give garbage.
    if (glm::dot(dir, dir) < 1e-12f) return fallback;
    const Vector3 d = glm::normalize(dir);
    Vector3 u = glm::dot(up, up) > 0 ? glm::normalize(up) : Vector3(0, 1, 0);
    // An up vector parallel to the direction leaves the roll undefined, so another axis is used.
    // Looking straight up along (0,1,0) with the same up has d.z = 0 and takes +Z; a direction
    // close to Z takes +X instead.
    if (std::abs(glm::dot(d, u)) > 0.9999f) u = std::abs(d.z) < 0.9f ? Vector3(0, 0, 1) : Vector3(1, 0, 0);
    return glm::quatLookAtLH(d, u);  // left-handed: forward is +Z, as for Transform::LookAt
}

// ---- ValueTween ------------------------------------------------------------------------

template <class T> bool ValueTween<T>::Startup() {
    // After From both ends are already absolute, so neither the capture nor the relative offset
    // may be applied again.
    if (!fromSet_) {
        start_ = get_();
        if (relative) end_ = Add(start_, end_);
    }
    return true;
}

template <class T> void ValueTween<T>::Apply(float eased, int loopIndex) {
    // Incremental loops add whole distances: from 2 to 5, half way through loop 1 gives 2 + 3 *
    // 1.5 = 6.5.
    set_(Mix(start_, end_, eased + static_cast<float>(Increment(loopIndex))));
}

template <class T> float ValueTween<T>::Distance() const { return Dist(start_, end_); }

template <class T> bool ValueTween<T>::MakeFrom(bool relativeFrom) {
    const T current = get_();
    // end_ still holds the value given at creation. With a current value of 10 and 3 given, the
    // tween runs from 3 to 10, or from 13 to 10 when relative.
    start_ = relativeFrom ? Add(current, end_) : end_;
    end_ = current;
    fromSet_ = true;
    set_(start_);
    return true;
}

// The member templates are defined in this source file, so a new value type needs its own
// instantiation here.
template class ValueTween<float>;
template class ValueTween<Vector2>;
template class ValueTween<Vector3>;
template class ValueTween<Vector4>;
template class ValueTween<Color>;

// ---- TransformVectorTween --------------------------------------------------------------

TransformVectorTween::TransformVectorTween(Transform* t, Property p, const Vector3& end) : tr_(t), prop_(p), end_(end) {
    owner = t;
    // Makes Alive() turn false once the transform is destroyed, so GotoPosition reports Dead
    // instead of applying.
    owned = true;
    targetKey = KeyOf(t);
}

const char* TransformVectorTween::KindName() const {
    switch (prop_) {
        case Property::Position: return "Move";
        case Property::LocalPosition: return "LocalMove";
        case Property::LocalScale: return "Scale";
    }
    return "Vector";
}

Vector3 TransformVectorTween::Read(Transform* t) const {
    switch (prop_) {
        case Property::Position: return t->position();
        case Property::LocalPosition: return t->localPosition();
        case Property::LocalScale: return t->localScale();
    }
    return Vector3(0);
}

void TransformVectorTween::Write(Transform* t, const Vector3& v) const {
    switch (prop_) {
        case Property::Position: t->SetPosition(v); break;
        case Property::LocalPosition: t->SetLocalPosition(v); break;
        case Property::LocalScale: t->SetLocalScale(v); break;
    }
}

bool TransformVectorTween::Startup() {
    Transform* t = tr_.get();
    if (!t) return false;
    if (!fromSet_) {
        start_ = Read(t);
        // Changes end_ in place, which is correct only because Startup succeeds once per tween.
        if (relative) end_ += start_;
    }
    return true;
}

void TransformVectorTween::Apply(float eased, int loopIndex) {
    if (Transform* t = tr_.get()) Write(t, start_ + (end_ - start_) * (eased + static_cast<float>(Increment(loopIndex))));
}

bool TransformVectorTween::MakeFrom(bool relativeFrom) {
    Transform* t = tr_.get();
    if (!t) return false;
    const Vector3 current = Read(t);
    // The start must be computed before end_ is overwritten with the current value.
    start_ = relativeFrom ? current + end_ : end_;
    end_ = current;
    fromSet_ = true;
    Write(t, start_);
    return true;
}

// ---- JumpTween -------------------------------------------------------------------------

JumpTween::JumpTween(Transform* t, bool local, const Vector3& end, float power, int jumps)
    : tr_(t), local_(local), end_(end), power_(power), jumps_(std::max(1, jumps)) {
    owner = t;
    owned = true;
    targetKey = KeyOf(t);
}

bool JumpTween::Startup() {
    Transform* t = tr_.get();
    if (!t) return false;
    start_ = local_ ? t->localPosition() : t->position();
    // Only the end is shifted; power_ is a height above the straight line either way.
    if (relative) end_ += start_;
    return true;
}

void JumpTween::Apply(float eased, int loopIndex) {
    Transform* t = tr_.get();
    if (!t) return;
    Vector3 p = start_ + (end_ - start_) * (eased + static_cast<float>(Increment(loopIndex)));
    // Each hop is a parabola of height power; an overshooting ease does not add hops.
    const float e = std::clamp(eased, 0.f, 1.f) * static_cast<float>(jumps_);
    // f is the position within the current hop, and 4f(1-f) is 0 at both ends and 1 in the middle.
    // With 3 jumps and power 2, eased 0.5 gives e = 1.5, f = 0.5 and a lift of 2. At eased 1, f is
    // 0 again, so the object lands exactly on the end point.
    const float f = e - std::floor(e);
    p.y += power_ * 4.f * f * (1.f - f);
    local_ ? t->SetLocalPosition(p) : t->SetPosition(p);
}

// ---- RotateTween -----------------------------------------------------------------------

RotateTween::RotateTween(Transform* t, bool local, const Vector3& endEuler, RotateMode mode)
    : tr_(t), local_(local), mode_(mode), endEuler_(endEuler) {
    owner = t;
    owned = true;
    targetKey = KeyOf(t);
}

RotateTween::RotateTween(Transform* t, bool local, const Quaternion& end)
    : tr_(t), local_(local), mode_(RotateMode::Shortest), useQuat_(true), endQ_(glm::normalize(end)) {
    owner = t;
    owned = true;
    targetKey = KeyOf(t);
}

bool RotateTween::Startup() {
    Transform* t = tr_.get();
    if (!t) return false;
    if (!fromSet_) {
        startQ_ = Read(t);
        startEuler_ = ToEulerDegrees(startQ_);
        // The two AxisAdd modes are left out because their angles are already offsets from the
        // start.
        if (relative && (mode_ == RotateMode::Shortest || mode_ == RotateMode::Beyond360)) {
            // Multiplying on the right applies the offset about the object's own axes.
            if (useQuat_) endQ_ = startQ_ * endQ_;
            else endEuler_ += startEuler_;
        }
    }
    // Also runs after From, because the turn depends on whichever start and end are now in force.
    if (mode_ == RotateMode::Shortest) {
        if (!useQuat_) endQ_ = EulerDegrees(endEuler_);
        // The turn of one loop, for incremental loops and speed.
        Quaternion d = endQ_ * glm::inverse(startQ_);
        // q and -q are the same orientation; a non-negative w picks the turn of at most 180
        // degrees, so 270 degrees one way becomes 90 the other way.
        if (d.w < 0) d = -d;
        deltaAngle_ = glm::angle(d);
        // A turn of nearly zero has no meaningful axis, so a fixed unit axis stands in.
        deltaAxis_ = deltaAngle_ > 1e-6f ? glm::axis(d) : Vector3(0, 1, 0);
    }
    return true;
}

// Degrees, to match speeds in degrees per second: in Beyond360 mode, 720 degrees about one axis at
// speed 90 takes 8 seconds. Needs the values set by Startup.
float RotateTween::Distance() const {
    if (mode_ == RotateMode::Shortest) return glm::degrees(deltaAngle_);
    if (mode_ == RotateMode::Beyond360) return glm::length(endEuler_ - startEuler_);
    return glm::length(endEuler_);
}

void RotateTween::Apply(float eased, int loopIndex) {
    Transform* t = tr_.get();
    if (!t) return;
    const float k = static_cast<float>(Increment(loopIndex));
    Quaternion q;
    switch (mode_) {
        case RotateMode::Shortest:
            q = glm::slerp(startQ_, endQ_, eased);
            // Slerp covers the turn within one loop, and the earlier loops' turns are added in
            // front of it. For a 90 degree turn, half way through loop 2 is 45 + 180 = 225
            // degrees.
            if (k != 0) q = glm::angleAxis(deltaAngle_ * k, deltaAxis_) * q;
            break;
        case RotateMode::Beyond360:
            // The angles are interpolated before conversion, since a quaternion cannot hold more
            // than one full turn.
            q = EulerDegrees(startEuler_ + (endEuler_ - startEuler_) * (eased + k));
            break;
        case RotateMode::LocalAxisAdd:
            // The offset on the right turns about the object's own axes; in the next case it
            // stands on the left and turns about the parent or world axes.
            q = startQ_ * EulerDegrees(endEuler_ * (eased + k));
            break;
        case RotateMode::WorldAxisAdd:
            q = EulerDegrees(endEuler_ * (eased + k)) * startQ_;
            break;
    }
    Write(t, glm::normalize(q));
}

bool RotateTween::MakeFrom(bool relativeFrom) {
    Transform* t = tr_.get();
    // The AxisAdd modes hold an offset rather than an end orientation, so there is nothing to
    // swap.
    if (!t || mode_ == RotateMode::LocalAxisAdd || mode_ == RotateMode::WorldAxisAdd) return false;
    const Quaternion current = Read(t);
    if (useQuat_) {
        startQ_ = relativeFrom ? current * endQ_ : endQ_;
        endQ_ = current;
        startEuler_ = ToEulerDegrees(startQ_);
    } else {
        const Vector3 currentEuler = ToEulerDegrees(current);
        // Kept as angles so that Beyond360 still plays all turns; startQ_ holds only the resulting
        // orientation.
        startEuler_ = relativeFrom ? currentEuler + endEuler_ : endEuler_;
        endEuler_ = currentEuler;
        startQ_ = EulerDegrees(startEuler_);
    }
    fromSet_ = true;
    Write(t, startQ_);
    return true;
}

// ---- LookAtTween -----------------------------------------------------------------------

LookAtTween::LookAtTween(Transform* t, const Vector3& point, const Vector3& up, bool aroundUpOnly)
    : tr_(t), point_(point), up_(up), aroundUpOnly_(aroundUpOnly) {
    owner = t;
    owned = true;
    targetKey = KeyOf(t);
}

bool LookAtTween::Startup() {
    Transform* t = tr_.get();
    if (!t) return false;
    startQ_ = t->rotation();
    Vector3 dir = point_ - t->position();
    if (aroundUpOnly_ && glm::dot(up_, up_) > 0) {
        const Vector3 u = glm::normalize(up_);
        // Removes the part of the direction along up: with up (0,1,0), (3,4,0) becomes (3,0,0). A
        // point straight above or below leaves a zero direction, and LookRotation then keeps the
        // starting rotation.
        dir -= u * glm::dot(dir, u);  // stay upright: turn about the up axis only
    }
    endQ_ = LookRotation(dir, up_, startQ_);
    return true;
}

// The loop index is ignored, so Incremental loops replay the same turn, as Restart does.
void LookAtTween::Apply(float eased, int /*loopIndex*/) {
    if (Transform* t = tr_.get()) t->SetRotation(glm::normalize(glm::slerp(startQ_, endQ_, eased)));
}

// ---- VibrateTween ----------------------------------------------------------------------

VibrateTween::VibrateTween(Transform* t, Property p, bool shake, const Vector3& amount, int vibrato, float elasticity)
    : tr_(t), prop_(p), shake_(shake), amount_(amount), vibrato_(std::clamp(vibrato, 1, kMaxJolts - 1)),
      elasticity_(std::clamp(elasticity, 0.f, 1.f)) {
    owner = t;
    owned = true;
    targetKey = KeyOf(t);
    ease = Ease::Linear;  // the wave itself carries the shape
}

bool VibrateTween::Startup() {
    Transform* t = tr_.get();
    if (!t) return false;
    baseV_ = prop_ == Property::LocalScale ? t->localScale() : t->localPosition();
    baseQ_ = t->localRotation();
    if (shake_) {
        // Seeded from the tween's serial; the low bit is forced on because the generator needs a
        // nonzero state.
        std::uint32_t s = static_cast<std::uint32_t>(serial * 2654435761u) | 1u;
        for (int i = 0; i < vibrato_; ++i) jolts_[static_cast<std::size_t>(i)] = Vector3(Signed(s), Signed(s), Signed(s)) * amount_;
        // The closing zero entry gives the last jolt a rest position to blend towards.
        jolts_[static_cast<std::size_t>(vibrato_)] = Vector3(0);
    }
    return true;
}

void VibrateTween::Apply(float eased, int /*loopIndex*/) {
    Transform* t = tr_.get();
    if (!t) return;
    // An overshooting ease would otherwise index past the jolts and make the decay negative.
    const float p = std::clamp(eased, 0.f, 1.f);
    const float decay = 1.f - p;
    Vector3 offset;
    if (shake_) {
        const float g = p * static_cast<float>(vibrato_);
        // Blends between neighbouring jolts. With vibrato 10, p = 0.25 gives g = 2.5, half way
        // between jolts 2 and 3, scaled by 0.75. At p = 1 the index is held at 9 and f is 1, which
        // selects the final zero entry.
        const int i = std::min(static_cast<int>(g), vibrato_ - 1);
        const float f = std::min(g - static_cast<float>(i), 1.f);
        offset = glm::mix(jolts_[static_cast<std::size_t>(i)], jolts_[static_cast<std::size_t>(i + 1)], f) * decay;
    } else {
        // vibrato_ counts half waves. With vibrato 4 and elasticity 0.5, p = 0.125 gives a push of
        // 0.875 times the amount, and p = 0.375 a swing back of 0.5 * 0.625 = 0.3125 times it.
        float w = std::sin(3.14159265f * static_cast<float>(vibrato_) * p);
        if (w < 0) w *= elasticity_;  // elasticity 0: no swing back past the start
        offset = amount_ * (w * decay);
    }
    switch (prop_) {
        case Property::LocalPosition: t->SetLocalPosition(baseV_ + offset); break;
        case Property::LocalScale: t->SetLocalScale(baseV_ + offset); break;
        // For rotation the offset is in Euler degrees, applied about the object's own axes.
        case Property::LocalRotation: t->SetLocalRotation(baseQ_ * EulerDegrees(offset)); break;
    }
}

// ---- PathTween -------------------------------------------------------------------------

PathTween::PathTween(Transform* t, bool local, std::vector<Vector3> waypoints, const PathOptions& options)
    : tr_(t), local_(local), waypoints_(std::move(waypoints)), options_(options) {
    owner = t;
    owned = true;
    targetKey = KeyOf(t);
}

bool PathTween::Startup() {
    Transform* t = tr_.get();
    if (!t) return false;
    const Vector3 from = local_ ? t->localPosition() : t->position();
    std::vector<Vector3> pts;
    pts.reserve(waypoints_.size() + 1);
    pts.push_back(from);
    for (Vector3 w : waypoints_) {
        if (relative) w += from;
        // A point where the object already stands (often the first) adds a zero-length piece.
        if (glm::length(w - pts.back()) > 1e-5f) pts.push_back(w);
    }
    // A closed path returns to its first point by itself, so a repeated last point would add
    // another zero-length piece.
    if (options_.closed && pts.size() > 1 && glm::length(pts.back() - pts.front()) <= 1e-5f) pts.pop_back();
    if (pts.size() < 2) Log::Warning(Describe() + " has no point to go to; it stays where it is");
    path_ = CatmullRomPath(std::move(pts), options_.closed, options_.subdivisions);
    // Moves each incremental loop on by the path's net travel: an open path from x = 0 to x = 5
    // starts loop 2 at x = 10. A closed path ends where it began and needs no offset.
    loopOffset_ = path_.closed() ? Vector3(0) : path_.points().back() - path_.points().front();
    return true;
}

void PathTween::Apply(float eased, int loopIndex) {
    Transform* t = tr_.get();
    if (!t) return;
    const Vector3 offset = loopOffset_ * static_cast<float>(Increment(loopIndex));
    const Vector3 p = path_.PointAt(eased) + offset;
    local_ ? t->SetLocalPosition(p) : t->SetPosition(p);
    if (options_.lookAhead < 0) return;
    // A look-ahead of 0 would sample the same point twice and give no direction, hence the small
    // minimum.
    const float la = std::max(options_.lookAhead, 1e-4f);
    Vector3 dir;
    // Near the end of an open path the direction is taken from behind: at 0.95 with a look-ahead
    // of 0.1 it runs from 0.85 to 0.95. The loop offset is left out because it cancels in the
    // difference.
    if (path_.closed() || eased + la <= 1.f) dir = path_.PointAt(eased + la) - path_.PointAt(eased);
    else dir = path_.PointAt(eased) - path_.PointAt(eased - la);  // at the open end, keep the last heading
    // Read in the same space as it is written below; it is kept when the two samples coincide.
    const Quaternion current = local_ ? t->localRotation() : t->rotation();
    const Quaternion q = LookRotation(dir, options_.up, current);
    local_ ? t->SetLocalRotation(q) : t->SetRotation(q);
}

}  // namespace Engine
