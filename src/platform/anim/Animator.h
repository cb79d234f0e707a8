#pragma once
// Plays an AnimatorController on the bones under its object: parameters set by name or
// hash, transitions with cross-fades, and events that call methods on the object.
#include "platform/anim/AnimationEvents.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Transform;

struct AnimatorStateInfo {
    int shortNameHash = 0;
    int fullPathHash = 0;     // hash of "Base Layer.<name>"
    float normalizedTime = 0; // whole part counts completed loops
    float length = 0;         // seconds of the clip
    float speed = 1;          // effective: state speed times its multiplier
    bool loop = false;
    // Accepts "Idle" or "Base Layer.Idle".
    bool IsName(std::string_view name) const;
};

struct AnimatorClipInfo {
    const AnimationClip* clip = nullptr;
    float weight = 0;
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Behaviour {
public:
    static constexpr const char* kBaseLayer = "Base Layer";

    const char* TypeName() const override { return "Animator"; }
    unsigned WantedFrameHooks() const override { return 0; }  // stepped by AnimatorSystem

    // FNV-1a of the name; the same name always gives the same id.
    static int StringToHash(std::string_view name);

    // Takes the controller, resets parameters to their defaults and enters the default
    // state. Bones are looked up on the next evaluation (the skeleton may still be building).
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    float speed() const { return speed_; }
    void SetSpeed(float s) { speed_ = s; }
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    int layerCount() const { return controller_ ? 1 : 0; }

    // ---- parameters ----
    void SetFloat(int id, float value);
    void SetFloat(const std::string& name, float value) { SetFloat(StringToHash(name), value, &name); }
    float GetFloat(int id) const;
    float GetFloat(const std::string& name) const { return GetFloat(StringToHash(name)); }
    void SetInteger(int id, int value);
    void SetInteger(const std::string& name, int value) { SetInteger(StringToHash(name), value, &name); }
    int GetInteger(int id) const;
    int GetInteger(const std::string& name) const { return GetInteger(StringToHash(name)); }
    void SetBool(int id, bool value);
    void SetBool(const std::string& name, bool value) { SetBool(StringToHash(name), value, &name); }
    bool GetBool(int id) const;
    bool GetBool(const std::string& name) const { return GetBool(StringToHash(name)); }
    void SetTrigger(int id);
    void SetTrigger(const std::string& name) { SetTrigger(StringToHash(name), &name); }
    void ResetTrigger(int id);
    void ResetTrigger(const std::string& name) { ResetTrigger(StringToHash(name), &name); }
    bool HasParameter(int id) const { return FindParam(id) >= 0; }

    // ---- playback ----
    // Jumps to the state now; normalizedTime NaN keeps the state's own start (its offset).
    void Play(const std::string& stateName, int layer = -1, float normalizedTime = NAN);
    void Play(int stateNameHash, int layer = -1, float normalizedTime = NAN);
    // Cross-fade over a share of the destination's length, or over fixed seconds.
    void CrossFade(const std::string& stateName, float normalizedDuration, int layer = -1, float normalizedTimeOffset = 0);
    void CrossFadeInFixedTime(const std::string& stateName, float seconds, int layer = -1, float normalizedTimeOffset = 0);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const { return layer == 0 && next_.state >= 0; }
    // The clips playing on the layer with their blend weights; the current state first.
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer) const;
    // Name of the current state's clip on the layer, "" when nothing plays.
    std::string CurrentClipName(int layer = 0) const;
    std::string CurrentStateName(int layer = 0) const;

    // Advances by deltaTime seconds (before speed), applies the pose and fires events.
    // AnimatorSystem calls it each frame; tests may call it directly.
    void Evaluate(float deltaTime);
    // Looks the bones up again and takes their current local pose as the rest pose.
    void Rebind();

    // ---- events ----
    // Process-wide; an empty dispatcher restores the default (DispatchToReceivers).
    static void SetEventDispatcher(AnimationEventDispatcher dispatcher);
    static const AnimationEventDispatcher& eventDispatcher();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Param {
        int hash = 0;
        AnimatorParameterType type = AnimatorParameterType::Float;
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct Playing {
        int state = -1;
        float normalized = 0;  // unwrapped; clip time comes from its fraction (or clamp)
        bool entered = true;   // the next step includes its start instant (events at 0)
    };
    struct Bone {
        std::string path;
        Ref<Transform> transform;
        Vector3 restPosition{0};
        Quaternion restRotation{1, 0, 0, 0};
        Vector3 restScale{1};
        unsigned channels = 0;  // channels some clip animates; written when they change
    };
    struct Pose {
        Vector3 p;
        Quaternion r;
        Vector3 s;
    };
    static constexpr int kNoParam = -2;
    // A state's names resolved once, when the controller is taken.
    struct StateLinks {
        int speedParam = kNoParam;   // index into params_, kNoParam or -1 (named but missing)
        int offsetParam = kNoParam;
        bool loop = false;
    };
    struct TransitionLinks {
        int to = -1;
        std::vector<int> params;  // per condition: index into params_ or -1
        // A bool or trigger one condition needs set (If) or clear (IfNot): most frames it
        // is not, and the transition is passed over on that one test.
        int gate = -1;
        bool gateSet = true;
    };
    // A bone and the channels of it that a state's clip leaves at rest.
    struct RestFill {
        int bone = 0;
        unsigned channels = 0;
    };
    struct PendingEvent {
        const AnimationEvent* event;
        const AnimationClip* clip;
        float instant;
    };

    void SetFloat(int id, float value, const std::string* name);
    void SetInteger(int id, int value, const std::string* name);
    void SetBool(int id, bool value, const std::string* name);
    void SetTrigger(int id, const std::string* name);
    void ResetTrigger(int id, const std::string* name);
    int FindParam(int hash) const;
    Param* ParamFor(int id, AnimatorParameterType want, const std::string* name);
    void ReportParameterOnce(int id, const std::string* name, const char* problem) const;

    const AnimationClip* ClipOf(int state) const;
    bool StateLoops(int state) const;
    float StateSpeed(int state) const;
    float StartOffset(int state) const;
    float ParamFloat(int index) const;
    AnimatorStateInfo InfoFor(const Playing& p) const;
    int StateByHash(int hash) const;
    void Enter(int state, float normalizedStart);
    void StartFade(int state, float seconds, float normalizedOffset);
    float Advance(Playing& p, float dt, std::vector<PendingEvent>* events);
    bool TryTransitions(float prevNormalized);
    bool ConditionsHold(int transition) const;
    void ConsumeTriggers(int transition);
    void Bind();
    void ApplyPose();
    void FireEvents(std::vector<PendingEvent>& events);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<std::shared_ptr<const AnimationClip>> clips_;  // resolved per state
    std::vector<std::vector<int>> trackBones_;                 // per state: bone slot per track
    std::vector<Param> params_;
    std::vector<int> stateHashes_;
    std::vector<int> stateFullHashes_;
    std::vector<std::vector<int>> transitionsFrom_;  // per state: indices into controller transitions
    std::vector<int> anyStateTransitions_;
    std::vector<StateLinks> stateLinks_;
    std::vector<TransitionLinks> transitionLinks_;
    std::vector<std::vector<RestFill>> restFill_;  // per state, made with the bones
    std::vector<Bone> bones_;
    std::vector<Pose> poseA_, poseB_;  // kept between evaluations: no allocation per frame
    bool bound_ = false;
    Playing current_;
    Playing next_;
    float fadeElapsed_ = 0;
    float fadeDuration_ = 0;
    float speed_ = 1;
    mutable std::set<int> reportedParams_;
    std::set<std::string> reportedEvents_;
    bool registered_ = false;
};

}  // namespace Engine
