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
