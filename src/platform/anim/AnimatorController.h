#pragma once
// The description an animator plays: parameters, states and transitions. Read-only once
// built; the live values sit on each Animator, so many animators share one controller.
#include "platform/anim/AnimationClip.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode {
    If,        // bool or trigger is set
    IfNot,     // bool is clear
    Greater,   // float or int
    Less,      // float or int
    Equals,    // int
    NotEqual,  // int
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

struct AnimatorState {
    std::string name;
    // Either a clip given directly or one looked up by name in AnimationClips when an
    // animator takes the controller.
    std::shared_ptr<const AnimationClip> clip;
    std::string clipName;
    float speed = 1;
    std::string speedParameter;        // float parameter multiplying speed ("" = none)
    float cycleOffset = 0;             // normalised start offset
    std::string cycleOffsetParameter;  // float parameter used instead of cycleOffset ("" = none)
    std::optional<bool> loop;          // unset: the clip's own setting
};

struct AnimatorTransition {
    static constexpr const char* kAnyState = "Any State";

    std::string from;  // a state name or kAnyState
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold
    bool hasExitTime = false;
    float exitTime = 1;    // normalised time of the source state
    float duration = 0;    // cross-fade, seconds
    float offset = 0;      // normalised start time in the destination
    bool canTransitionToSelf = true;  // any-state transitions only
};

class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // "" = the first state

    // Builder helpers; they return *this so a controller reads as one expression.
    AnimatorController& AddFloat(const std::string& n, float value = 0);
    AnimatorController& AddInt(const std::string& n, int value = 0);
    AnimatorController& AddBool(const std::string& n, bool value = false);
    AnimatorController& AddTrigger(const std::string& n);
    AnimatorState& AddState(const std::string& n, std::shared_ptr<const AnimationClip> clip);
    AnimatorState& AddState(const std::string& n, const std::string& clipName);
    AnimatorTransition& AddTransition(const std::string& from, const std::string& to);
    AnimatorTransition& AddAnyStateTransition(const std::string& to);

    int FindState(const std::string& n) const;  // index or -1
    const AnimatorParameter* FindParameter(const std::string& n) const;
    int DefaultStateIndex() const;

    // Checks names and references: unknown states or parameters, conditions that do not
    // fit their parameter's type, duplicates. Returns "" when sound.
    std::string Validate() const;
};

}  // namespace Engine
