/*
 * Generates animation clips for a robot and a hand by writing rotation and position keys onto bone
 * tracks. Each builder starts from a named, empty clip, asks it for a track by bone path and
 * appends keys in time order. Cyclic clips sample sine and cosine curves over one cycle, while
 * one-off moves place a few poses by hand at fractions of the clip length. AddSwing and Pitch
 * share one sign convention for angles, so their results can be mixed within a clip.
 */
#include "platform/anim/ProceduralClips.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

constexpr float kTau = 6.28318530718f;
const Vector3 kPitch(1, 0, 0);
const Vector3 kRoll(0, 0, 1);

// Forward swing about X: a limb hanging along -Y moves towards +Z for positive angles.
Quaternion Pitch(float degrees) { return glm::angleAxis(glm::radians(-degrees), kPitch); }

// The overloads choose the channel by value type, so one track can hold rotation and position keys
// with separate times.
void Key(BoneTrack& t, float time, const Quaternion& q) { t.rotation.push_back({time, q}); }
void Key(BoneTrack& t, float time, const Vector3& p) { t.position.push_back({time, p}); }

AnimationClip Named(const char* name, float length, bool loop) {
    AnimationClip c;
    c.name = name;
    c.length = length;
    c.loop = loop;
    return c;
}

}  // namespace

// With the default paths, each parent comes before its children.
std::vector<std::string> RobotRig::Bones() const {
    return {pelvis, spine, head, upperArmL, lowerArmL, upperArmR, lowerArmR, upperLegL, lowerLegL, upperLegR, lowerLegR};
}

// Appends to whatever rotation keys the track already has. cycle must not be zero, as it is a
// divisor, and axis must have a length, as it gets normalised.
void AddSwing(BoneTrack& track, const Vector3& axis, float amplitudeDegrees, float cycle, float phase, int samples, float baseDegrees) {
    track.interpolation = KeyInterpolation::Smooth;
    samples = std::max(samples, 2);
    // The last key repeats the first, so the loop closes without a jump.
    for (int i = 0; i <= samples; ++i) {
        const float t = cycle * static_cast<float>(i) / static_cast<float>(samples);
        const float a = baseDegrees + amplitudeDegrees * std::sin(kTau * t / cycle + phase);
        // Negated as in Pitch, so a positive angle about X means the same in both.
        Key(track, t, glm::angleAxis(glm::radians(-a), glm::normalize(axis)));
    }
}

AnimationClip RobotIdle(const RobotRig& rig, const RobotIdleParams& p) {
    AnimationClip c = Named("Robot Idle", p.length, true);
    auto& pelvis = c.Track(rig.pelvis);
    pelvis.interpolation = KeyInterpolation::Smooth;
    for (int i = 0; i <= 4; ++i) {
        const float t = p.length * static_cast<float>(i) / 4.f;
        // Position keys hold the rest position plus an offset, not the offset alone. The offset
        // goes from 0 down to -bob at mid-clip and back: with the defaults, y is 1 at 0 s, 0.98 at
        // 1 s and 1 again at 2 s.
        Key(pelvis, t, rig.pelvisRest + Vector3(0, -p.bob * 0.5f * (1 - std::cos(kTau * t / p.length)), 0));
    }
    AddSwing(c.Track(rig.spine), kPitch, p.breathe, p.length, 0, 4);
    AddSwing(c.Track(rig.upperArmL), kPitch, p.armSway, p.length, 0, 4);
    AddSwing(c.Track(rig.upperArmR), kPitch, p.armSway, p.length, kTau / 2, 4);
    return c;
}

AnimationClip RobotWalk(const RobotRig& rig, const RobotWalkParams& p) {
    AnimationClip c = Named("Robot Walk", p.cycle, true);
    // At least four samples, so that the keys reach both ends of the stride.
    const int n = std::max(p.samples, 4);
    // Legs in antiphase, each arm opposite its leg.
    AddSwing(c.Track(rig.upperLegL), kPitch, p.stride, p.cycle, 0, n);
    AddSwing(c.Track(rig.upperLegR), kPitch, p.stride, p.cycle, kTau / 2, n);
    AddSwing(c.Track(rig.upperArmL), kPitch, p.armSwing, p.cycle, kTau / 2, n);
    AddSwing(c.Track(rig.upperArmR), kPitch, p.armSwing, p.cycle, 0, n);
    // Knees bend (backwards) while their leg swings forward, straight while it carries weight.
    for (auto [path, phase] : {std::pair{rig.lowerLegL, 0.f}, std::pair{rig.lowerLegR, kTau / 2}}) {
        auto& knee = c.Track(path);
        knee.interpolation = KeyInterpolation::Smooth;
        for (int i = 0; i <= n; ++i) {
            const float t = p.cycle * static_cast<float>(i) / static_cast<float>(n);
            // The hip angle follows a sine, so this cosine, its rate of change, is positive
            // exactly while that leg moves forward. Using the leg's own phase keeps knee and hip
            // in step.
            const float s = std::cos(kTau * t / p.cycle + phase);
            // Clamping at zero keeps the knee from bending the wrong way. With the defaults the
            // left knee is at -40 degrees at 0 s, straight from 0.25 s to 0.75 s, then bends
            // again.
            Key(knee, t, Pitch(-p.knee * std::max(0.f, s)));
        }
    }
    auto& spine = c.Track(rig.spine);
    Key(spine, 0, Pitch(p.lean));
    // Two steps per cycle: the pelvis dips at each foot fall.
    auto& pelvis = c.Track(rig.pelvis);
    pelvis.interpolation = KeyInterpolation::Smooth;
    for (int i = 0; i <= n; ++i) {
        const float t = p.cycle * static_cast<float>(i) / static_cast<float>(n);
        Key(pelvis, t, rig.pelvisRest + Vector3(0, p.bob * std::abs(std::sin(kTau * t / p.cycle)) - p.bob, 0));
    }
    return c;
}

AnimationClip RobotAttack(const RobotRig& rig, const RobotAttackParams& p) {
    AnimationClip c = Named("Robot Attack", p.length, p.loop);
    // Keeps the strike inside the clip, so its key and event can't fall past the end. length must
    // not be negative, because std::clamp needs its bounds in order.
    const float strike = std::clamp(p.strikeTime, 0.f, p.length);
    // The wind-up takes the first 60% of the time before the strike: with the default strike at
    // 0.6 s, the arms are fully raised at 0.36 s.
    const float wind = strike * 0.6f;
    std::vector<std::string> arms{rig.upperArmR};
    if (p.bothArms) arms.push_back(rig.upperArmL);
    for (const auto& arm : arms) {
        auto& t = c.Track(arm);
        t.interpolation = KeyInterpolation::Smooth;
        Key(t, 0, Pitch(0));
        // With the defaults the arm goes to 170 degrees here, then to 170 - 110 = 60 at the
        // strike, and back to hanging at the end.
        Key(t, wind, Pitch(90 + p.windUp));              // raised overhead and back
        Key(t, strike, Pitch(90 + p.windUp - p.swing));  // brought down in front
        Key(t, p.length, Pitch(0));
    }
    auto& spine = c.Track(rig.spine);
    spine.interpolation = KeyInterpolation::Smooth;
    Key(spine, 0, Pitch(0));
    Key(spine, wind, Pitch(-12));
    Key(spine, strike, Pitch(25));
    Key(spine, p.length, Pitch(0));
    // Uses the clamped time, the same as the strike keys, so the event coincides with the pose.
    c.AddEvent(strike, p.eventName);
    return c;
}

AnimationClip RobotGetUp(const RobotRig& rig, const RobotGetUpParams& p) {
    AnimationClip c = Named(p.fromFront ? "Robot Get Up Front" : "Robot Get Up Back", p.length, false);
    const float lying = p.fromFront ? 90.f : -90.f;  // face down leans forward
    const float l = p.length;
    auto& pelvis = c.Track(rig.pelvis);
    pelvis.interpolation = KeyInterpolation::Smooth;
    Key(pelvis, 0, Pitch(lying));
    Key(pelvis, l * 0.5f, Pitch(lying * 0.4f));
    Key(pelvis, l, Pitch(0));
    // Height is a fraction of the standing height, so it scales with the rig: 0.2, 0.55, then 1
    // for the default rest. x and z stay at rest.
    Key(pelvis, 0, Vector3(rig.pelvisRest.x, 0.2f * rig.pelvisRest.y, rig.pelvisRest.z));
    Key(pelvis, l * 0.5f, Vector3(rig.pelvisRest.x, 0.55f * rig.pelvisRest.y, rig.pelvisRest.z));
    Key(pelvis, l, rig.pelvisRest);
    // Arms push off the ground, then drop to the sides; knees tuck under, then straighten.
    for (const auto& arm : {rig.upperArmL, rig.upperArmR}) {
        auto& t = c.Track(arm);
        t.interpolation = KeyInterpolation::Smooth;
        Key(t, 0, Pitch(p.fromFront ? 90.f : -60.f));
        Key(t, l * 0.4f, Pitch(p.fromFront ? 60.f : -30.f));
        Key(t, l, Pitch(0));
    }
    for (const auto& leg : {rig.upperLegL, rig.upperLegR}) {
        auto& t = c.Track(leg);
        t.interpolation = KeyInterpolation::Smooth;
        Key(t, 0, Pitch(0));
        Key(t, l * 0.5f, Pitch(70));
        Key(t, l, Pitch(0));
    }
    for (const auto& knee : {rig.lowerLegL, rig.lowerLegR}) {
        auto& t = c.Track(knee);
        t.interpolation = KeyInterpolation::Smooth;
        Key(t, 0, Pitch(0));
        // The lower leg is a child of the upper leg in the default rig, so the angles add up: 70 -
        // 110 leaves the shin at -40 degrees relative to the pelvis.
        Key(t, l * 0.5f, Pitch(-110));
        Key(t, l, Pitch(0));
    }
    return c;
}

AnimationClip HandShoot(const HandRig& rig, const HandShootParams& p) {
    AnimationClip c = Named("Hand Shoot", p.length, false);
    auto& w = c.Track(rig.wrist);
    w.interpolation = KeyInterpolation::Smooth;
    // The recoil peaks after a fifth of the clip and takes the rest to settle: 0.06 s out and 0.24
    // s back with the defaults.
    const float kick = p.length * 0.2f;
    Key(w, 0, Vector3(0));
    Key(w, kick, Vector3(0, 0, -p.recoil));
    Key(w, p.length, Vector3(0));
    Key(w, 0, Pitch(0));
    Key(w, kick, Pitch(-p.kick));  // muzzle up
    Key(w, p.length, Pitch(0));
    return c;
}

AnimationClip HandRun(const HandRig& rig, const HandRunParams& p) {
    AnimationClip c = Named("Hand Run", p.cycle, true);
    auto& w = c.Track(rig.wrist);
    AddSwing(w, kRoll, p.sway, p.cycle, 0, 8);
    for (int i = 0; i <= 8; ++i) {
        const float t = p.cycle * static_cast<float>(i) / 8.f;
        // The absolute value gives two rises per cycle against one full roll, and the hand never
        // drops below its starting height.
        Key(w, t, Vector3(0, p.bob * std::abs(std::sin(kTau * t / p.cycle)), 0));
    }
    return c;
}

AnimationClip HandGrab(const HandRig& rig, const HandGrabParams& p) {
    AnimationClip c = Named("Hand Grab", p.length, false);
    auto& w = c.Track(rig.wrist);
    w.interpolation = KeyInterpolation::Smooth;
    Key(w, 0, Vector3(0));
    Key(w, p.length * 0.5f, Vector3(0, 0, p.reach));
    // The clip ends with the hand still out at 60% of the reach and the fingers closed; it doesn't
    // return to the start pose.
    Key(w, p.length, Vector3(0, 0, p.reach * 0.6f));
    for (const auto& f : rig.fingers) {
        auto& t = c.Track(f);
        t.interpolation = KeyInterpolation::Smooth;
        Key(t, 0, Pitch(0));
        // Repeats the open pose so the fingers don't begin to close until the hand is fully
        // extended.
        Key(t, p.length * 0.5f, Pitch(0));
        Key(t, p.length, Pitch(-p.curl));  // fingers close after the reach
    }
    return c;
}

}  // namespace Engine
