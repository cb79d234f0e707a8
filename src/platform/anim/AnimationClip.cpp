#include "platform/anim/AnimationClip.h"

#include <algorithm>

namespace Engine {
namespace {

Vector3 Mix(const Vector3& a, const Vector3& b, float u) { return a + (b - a) * u; }
Quaternion Mix(const Quaternion& a, const Quaternion& b, float u) { return glm::slerp(a, b, u); }

// Finds the pair of keys around t and the blend factor between them; clamps outside.
template <class T>
T Sample(const std::vector<Keyframe<T>>& keys, float t, KeyInterpolation interp, const T& fallback) {
    if (keys.empty()) return fallback;
    if (keys.size() == 1 || t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    auto hi = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe<T>& k) { return v < k.time; });
    auto lo = hi - 1;
    const float span = hi->time - lo->time;
    float u = span > 0 ? (t - lo->time) / span : 1.f;
    switch (interp) {
    case KeyInterpolation::Linear: break;
    case KeyInterpolation::Smooth: u = u * u * (3.f - 2.f * u); break;
    case KeyInterpolation::Step: u = 0; break;
    }
    return Mix(lo->value, hi->value, u);
}

}  // namespace

Vector3 BoneTrack::SamplePosition(float t) const { return Sample(position, t, interpolation, Vector3(0)); }
Quaternion BoneTrack::SampleRotation(float t) const { return Sample(rotation, t, interpolation, Quaternion(1, 0, 0, 0)); }
Vector3 BoneTrack::SampleScale(float t) const { return Sample(scale, t, interpolation, Vector3(1)); }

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
    std::stable_sort(events.begin(), events.end(), [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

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
