#pragma once
// Clips of bone keyframes and the events they carry.
#include "platform/core/Types.h"

#include <string>
#include <vector>

namespace Engine {

enum class KeyInterpolation {
    Linear,  // straight line (slerp for rotations) between keys
    Smooth,  // eased in and out at every key, so poses settle instead of snapping through
    Step,    // holds the earlier key until the next one
};

template <class T>
struct Keyframe {
    float time = 0;
    T value{};
};

// The channels of one bone. A channel with no keys leaves that part of the pose alone.
struct BoneTrack {
    std::string path;  // from the animator's object: "Pelvis/Spine/Head"; "" is the object itself
    KeyInterpolation interpolation = KeyInterpolation::Linear;
    std::vector<Keyframe<Vector3>> position;
    std::vector<Keyframe<Quaternion>> rotation;
    std::vector<Keyframe<Vector3>> scale;

    bool HasPosition() const { return !position.empty(); }
    bool HasRotation() const { return !rotation.empty(); }
    bool HasScale() const { return !scale.empty(); }
    Vector3 SamplePosition(float t) const;
    Quaternion SampleRotation(float t) const;
    Vector3 SampleScale(float t) const;

    // What a slerp between two neighbouring rotation keys needs whatever the blend: the
    // angle (an acos and a sin per sample otherwise). Filled as samples visit the pairs
    // and checked against the keys each time, so editing keys never reads a stale entry.
    struct RotationSpan {
        Quaternion from{0, 0, 0, 0}, to{0, 0, 0, 0};  // the keys it was made from
        Quaternion target{1, 0, 0, 0};                 // `to`, negated for the short way round
        float angle = 0, sinAngle = 0;
        bool linear = true;  // nearly equal keys: the blend is a straight mix
        bool made = false;
    };
    mutable std::vector<RotationSpan> rotationSpans;
};

// The argument an event passes to its method; the fields not set stay at their defaults.
struct AnimationEventArg {
    float floatParameter = 0;
    int intParameter = 0;
    std::string stringParameter;
};

struct AnimationEvent {
    float time = 0;            // seconds into the clip
    std::string functionName;  // the method called on the animator's object
    AnimationEventArg arg;
};

class AnimationClip {
public:
    std::string name;
    float length = 1;  // seconds; playback wraps or clamps here
    bool loop = true;  // the default for states that use the clip without saying otherwise
    std::vector<BoneTrack> tracks;
    std::vector<AnimationEvent> events;  // kept sorted by time (see SortEvents)

    BoneTrack& Track(const std::string& path);  // finds or adds
    const BoneTrack* FindTrack(const std::string& path) const;
    void AddEvent(float time, std::string functionName, AnimationEventArg arg = {});
    void SortEvents();
    // Length from the last key or event when no length was set explicitly.
    float LastKeyTime() const;
};

}  // namespace Engine
