/*
 * Turns bone keyframes into a value at a given time and keeps a clip's events in time order.
 * Position, scale and rotation share one binary search, so keys must be sorted by time; it finds
 * the two keys around the time and hands them, with a blend factor, to a mixing function.
 * Rotations also use a per-track cache of slerp terms that const sampling calls fill in, so two
 * threads must not sample the same track at once.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Engine {
namespace {

Vector3 Mix(const Vector3& a, const Vector3& b, float u) { return a + (b - a) * u; }

// Compares bytes, so 0 and -0 differ and a NaN matches itself: a cached span is reused only for
// exactly the keys it was made from.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// glm::slerp split in two: what depends only on the keys, made once per pair, and what
// depends on the blend. The same operations in the same order, so the same bits.
BoneTrack::RotationSpan MakeSpan(const Quaternion& x, const Quaternion& y) {
    BoneTrack::RotationSpan s;
    s.from = x;
    s.to = y;
    s.made = true;
    s.target = y;
    float cosTheta = glm::dot(x, y);
    // A quaternion and its negative are the same rotation, so a negative dot means the other sign
    // is nearer: -0.8 becomes 0.8 and the blend takes the short way.
    if (cosTheta < 0.f) {
        s.target = -y;
        cosTheta = -cosTheta;
    }
    // Close to 1 the sine of the angle nears zero and the division in Slerp would blow up, so such
    // a pair gets a plain mix.
    s.linear = cosTheta > 1.f - glm::epsilon<float>();
    if (!s.linear) {
        s.angle = std::acos(cosTheta);
        s.sinAngle = std::sin(s.angle);
    }
    return s;
}

Quaternion Slerp(const BoneTrack::RotationSpan& s, float a) {
    const Quaternion& x = s.from;
    const Quaternion& z = s.target;
    if (s.linear) return Quaternion(glm::mix(x.w, z.w, a), glm::mix(x.x, z.x, a), glm::mix(x.y, z.y, a), glm::mix(x.z, z.z, a));
    return (std::sin((1.f - a) * s.angle) * x + std::sin(a * s.angle) * z) / s.sinAngle;
}

// Finds the pair of keys around t and the blend factor between them; clamps outside.
// mix(lo, hi, u, index of lo) makes the value.
template <class T, class MixFn>
T Sample(const std::vector<Keyframe<T>>& keys, float t, KeyInterpolation interp, const T& fallback, MixFn mix) {
    if (keys.empty()) return fallback;
    if (keys.size() == 1 || t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The returns above leave t strictly between the first and last key times, so hi is neither
    // begin nor end and hi - 1 is a valid key.
    auto hi = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe<T>& k) { return v < k.time; });
    auto lo = hi - 1;
    const float span = hi->time - lo->time;
    // Keys at 1 and 3 with t = 1.5 give u = 0.25; Smooth turns that into 0.0625 * 2.5 = 0.15625
    // and Step into 0.
    float u = span > 0 ? (t - lo->time) / span : 1.f;
    switch (interp) {
    case KeyInterpolation::Linear: break;
    case KeyInterpolation::Smooth: u = u * u * (3.f - 2.f * u); break;
    case KeyInterpolation::Step: u = 0; break;
    }
    return mix(lo->value, hi->value, u, static_cast<std::size_t>(lo - keys.begin()));
}

Vector3 MixVectors(const Vector3& a, const Vector3& b, float u, std::size_t) { return Mix(a, b, u); }

}  // namespace

Vector3 BoneTrack::SamplePosition(float t) const { return Sample(position, t, interpolation, Vector3(0), MixVectors); }
Vector3 BoneTrack::SampleScale(float t) const { return Sample(scale, t, interpolation, Vector3(1), MixVectors); }

Quaternion BoneTrack::SampleRotation(float t) const {
    return Sample(rotation, t, interpolation, Quaternion(1, 0, 0, 0), [this](const Quaternion& a, const Quaternion& b, float u, std::size_t i) {
        // One entry per neighbouring pair; a changed key count drops the whole cache. The mixer
        // runs only with two or more keys, so size() - 1 cannot wrap.
        if (rotationSpans.size() != rotation.size() - 1) rotationSpans.assign(rotation.size() - 1, {});
        RotationSpan& s = rotationSpans[i];
        if (!s.made || !SameBits(s.from, a) || !SameBits(s.to, b)) s = MakeSpan(a, b);
        return Slerp(s, u);
    });
}

// The reference points into the tracks vector, so a later call that adds a track can invalidate
// it.
BoneTrack& AnimationClip::Track(const std::string& path) {
    for (auto& t : tracks)
        if (t.path == path) return t;
    BoneTrack track;
    track.path = path;
    tracks.push_back(std::move(track));
    return tracks.back();
}

const BoneTrack* AnimationClip::FindTrack(const std::string& path) const {
    for (const auto& t : tracks)
        if (t.path == path) return &t;
    return nullptr;
}

void AnimationClip::AddEvent(float time, std::string functionName, AnimationEventArg arg) {
    events.push_back({time, std::move(functionName), std::move(arg)});
    SortEvents();
}

void AnimationClip::SortEvents() {
    // Stable, so events at the same time keep the order in which they were added.
    std::stable_sort(events.begin(), events.end(), [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

// Reads only the last key of each channel, so it relies on sorted keys; a clip with no keys or
// events gives 0.
float AnimationClip::LastKeyTime() const {
    float last = 0;
    for (const auto& t : tracks) {
        if (!t.position.empty()) last = std::max(last, t.position.back().time);
        if (!t.rotation.empty()) last = std::max(last, t.rotation.back().time);
        if (!t.scale.empty()) last = std::max(last, t.scale.back().time);
    }
    for (const auto& e : events) last = std::max(last, e.time);
    return last;
}

}  // namespace Engine
