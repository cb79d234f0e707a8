#pragma once
// Clips built from a few numbers, for the robots and the hand. Bone paths are the
// caller's: the game's templates decide how their skeletons are named.
#include "platform/anim/AnimationClip.h"

#include <string>
#include <vector>

namespace Engine {

// A two-leg robot of 11 bones. Paths are relative to the animator's object.
struct RobotRig {
    std::string pelvis = "Pelvis";
    std::string spine = "Pelvis/Spine";
    std::string head = "Pelvis/Spine/Head";
    std::string upperArmL = "Pelvis/Spine/UpperArm.L", lowerArmL = "Pelvis/Spine/UpperArm.L/LowerArm.L";
    std::string upperArmR = "Pelvis/Spine/UpperArm.R", lowerArmR = "Pelvis/Spine/UpperArm.R/LowerArm.R";
    std::string upperLegL = "Pelvis/UpperLeg.L", lowerLegL = "Pelvis/UpperLeg.L/LowerLeg.L";
    std::string upperLegR = "Pelvis/UpperLeg.R", lowerLegR = "Pelvis/UpperLeg.R/LowerLeg.R";
    Vector3 pelvisRest{0, 1, 0};  // the pelvis's local position when standing

    std::vector<std::string> Bones() const;
};

// Angles in degrees, distances in units, times in seconds. Positive swing moves a limb
// forward (+Z).
struct RobotIdleParams {
    float length = 2;
    float bob = 0.02f;     // pelvis up and down
    float breathe = 3;     // spine pitch
    float armSway = 4;
};

struct RobotWalkParams {
    float cycle = 1;       // two steps
    float stride = 30;     // hip swing either way
    float knee = 40;       // knee bend while the leg swings through
    float armSwing = 25;
    float bob = 0.04f;
    float lean = 6;        // spine forward
    int samples = 8;       // keys per cycle
};

struct RobotAttackParams {
    float length = 1.2f;
    float strikeTime = 0.6f;  // the event fires here
    float windUp = 80;        // arms raised back
    float swing = 110;        // arms brought down and forward at the strike
    std::string eventName = "LevelFailed";
    bool bothArms = true;     // false: right arm only
    bool loop = true;         // strikes again each loop
};

struct RobotGetUpParams {
    float length = 1.5f;
    bool fromFront = true;    // lying face down (else on the back)
};

AnimationClip RobotIdle(const RobotRig& rig, const RobotIdleParams& p = {});
AnimationClip RobotWalk(const RobotRig& rig, const RobotWalkParams& p = {});
AnimationClip RobotAttack(const RobotRig& rig, const RobotAttackParams& p = {});
AnimationClip RobotGetUp(const RobotRig& rig, const RobotGetUpParams& p = {});

// The player's hand: one wrist bone and optional finger bones.
struct HandRig {
    std::string wrist = "";  // "" is the animator's own object
    std::vector<std::string> fingers;
};

struct HandShootParams { float length = 0.3f; float recoil = 0.08f; float kick = 18; };
struct HandRunParams { float cycle = 0.6f; float bob = 0.03f; float sway = 6; };
struct HandGrabParams { float length = 0.5f; float reach = 0.15f; float curl = 75; };

AnimationClip HandShoot(const HandRig& rig, const HandShootParams& p = {});
AnimationClip HandRun(const HandRig& rig, const HandRunParams& p = {});
AnimationClip HandGrab(const HandRig& rig, const HandGrabParams& p = {});

// Adds keys for a sine swing about axis: angle(t) = base + amplitude * sin(2π t / cycle + phase).
void AddSwing(BoneTrack& track, const Vector3& axis, float amplitudeDegrees, float cycle, float phase, int samples,
              float baseDegrees = 0);

}  // namespace Engine
