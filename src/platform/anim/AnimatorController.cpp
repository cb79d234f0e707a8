/*
 * Builds the lists that describe an animation state machine and checks that they fit together. The
 * Add helpers append without checking, so a transition may name a state that is added later.
 * Entries refer to each other by name alone, and the Find lookups turn a name into an index or
 * pointer by scanning the lists. Validate uses those lookups to check the references, so it
 * belongs after the last addition or edit.
 */
#include "platform/anim/AnimatorController.h"

#include <set>

namespace Engine {

AnimatorController& AnimatorController::AddFloat(const std::string& n, float value) {
    AnimatorParameter p;
    p.name = n;
    p.type = AnimatorParameterType::Float;
    p.defaultFloat = value;
    parameters.push_back(p);
    return *this;
}
AnimatorController& AnimatorController::AddInt(const std::string& n, int value) {
    AnimatorParameter p;
    p.name = n;
    p.type = AnimatorParameterType::Int;
    p.defaultInt = value;
    parameters.push_back(p);
    return *this;
}
AnimatorController& AnimatorController::AddBool(const std::string& n, bool value) {
    AnimatorParameter p;
    p.name = n;
    p.type = AnimatorParameterType::Bool;
    p.defaultBool = value;
    parameters.push_back(p);
    return *this;
}
AnimatorController& AnimatorController::AddTrigger(const std::string& n) {
    AnimatorParameter p;
    p.name = n;
    p.type = AnimatorParameterType::Trigger;
    parameters.push_back(p);
    return *this;
}

// The returned reference points into the states vector, so finish setting speed, loop and the like
// before the next AddState, which may reallocate and leave it dangling.
AnimatorState& AnimatorController::AddState(const std::string& n, std::shared_ptr<const AnimationClip> clip) {
    AnimatorState s;
    s.name = n;
    // The name must be read before the next line moves clip away and leaves it null. A null clip
    // leaves clipName empty too, which Validate reports as "no clip".
    if (clip) s.clipName = clip->name;
    s.clip = std::move(clip);
    states.push_back(std::move(s));
    return states.back();
}

AnimatorState& AnimatorController::AddState(const std::string& n, const std::string& clipName) {
    AnimatorState s;
    s.name = n;
    s.clipName = clipName;
    states.push_back(std::move(s));
    return states.back();
}

// The reference lasts until transitions grows again. A new transition has neither conditions nor
// an exit time, so the caller must set one of them through it or Validate turns the controller
// down.
AnimatorTransition& AnimatorController::AddTransition(const std::string& from, const std::string& to) {
    AnimatorTransition t;
    t.from = from;
    t.to = to;
    transitions.push_back(std::move(t));
    return transitions.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(const std::string& to) {
    return AddTransition(AnimatorTransition::kAnyState, to);
}

int AnimatorController::FindState(const std::string& n) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == n) return static_cast<int>(i);
    return -1;
}

// The pointer goes into the parameters vector, so adding a parameter can invalidate it.
const AnimatorParameter* AnimatorController::FindParameter(const std::string& n) const {
    for (const auto& p : parameters)
        if (p.name == n) return &p;
    return nullptr;
}

// With no states the result is -1, and with no default named it is 0. A default that names an
// unknown state also gives -1, a case Validate reports.
int AnimatorController::DefaultStateIndex() const {
    if (states.empty()) return -1;
    if (defaultState.empty()) return 0;
    return FindState(defaultState);
}

namespace {
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
    using M = AnimatorConditionMode;
    using T = AnimatorParameterType;
    // A trigger can't be tested for being clear, and floats get no equality tests. The return
    // after the switch covers a value outside the enum.
    switch (type) {
    case T::Trigger: return mode == M::If;
    case T::Bool: return mode == M::If || mode == M::IfNot;
    case T::Float: return mode == M::Greater || mode == M::Less;
    case T::Int: return mode == M::Greater || mode == M::Less || mode == M::Equals || mode == M::NotEqual;
    }
    return false;
}
}  // namespace

// Stops at the first problem, so the message describes one fault even when there are several.
// Indices are zero-based: a third state without a clip gives "states[2] 'Walk': no clip".
std::string AnimatorController::Validate() const {
    std::set<std::string> seen;
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name.empty()) return "parameters[" + std::to_string(i) + "]: empty name";
        if (!seen.insert(parameters[i].name).second) return "parameters[" + std::to_string(i) + "]: duplicate name '" + parameters[i].name + "'";
    }
    // Cleared because parameters and states have separate namespaces: a trigger and a state may
    // both be called "Walk 1".
    seen.clear();
    if (states.empty()) return "states: a controller needs at least one state";
    for (std::size_t i = 0; i < states.size(); ++i) {
        const auto& s = states[i];
        const std::string where = "states[" + std::to_string(i) + "]";
        if (s.name.empty()) return where + ": empty name";
        if (!seen.insert(s.name).second) return where + ": duplicate name '" + s.name + "'";
        if (!s.clip && s.clipName.empty()) return where + " '" + s.name + "': no clip";
        for (const std::string* pn : {&s.speedParameter, &s.cycleOffsetParameter}) {
            if (pn->empty()) continue;
            const auto* p = FindParameter(*pn);
            if (!p) return where + " '" + s.name + "': unknown parameter '" + *pn + "'";
            if (p->type != AnimatorParameterType::Float) return where + " '" + s.name + "': parameter '" + *pn + "' must be a float";
        }
    }
    if (!defaultState.empty() && FindState(defaultState) < 0) return "defaultState: unknown state '" + defaultState + "'";
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        const auto& t = transitions[i];
        const std::string where = "transitions[" + std::to_string(i) + "]";
        // kAnyState is a marker rather than an entry in states, so it is exempt from the lookup.
        // It is exempt as a source only; the destination must be a real state.
        if (t.from != AnimatorTransition::kAnyState && FindState(t.from) < 0) return where + ": unknown source state '" + t.from + "'";
        if (FindState(t.to) < 0) return where + ": unknown destination state '" + t.to + "'";
        if (t.duration < 0) return where + ": negative duration";
        if (!t.hasExitTime && t.conditions.empty()) return where + ": needs a condition or an exit time";
        for (std::size_t c = 0; c < t.conditions.size(); ++c) {
            const auto& cond = t.conditions[c];
            const std::string cw = where + ".conditions[" + std::to_string(c) + "]";
            const auto* p = FindParameter(cond.parameter);
            if (!p) return cw + ": unknown parameter '" + cond.parameter + "'";
            // The null check above has to come first, since the parameter's type decides which
            // modes are allowed.
            if (!ModeFits(cond.mode, p->type)) return cw + ": mode does not fit parameter '" + cond.parameter + "'";
        }
    }
    return "";
}

}  // namespace Engine
