/*
 * Turns a JSON object into a checked AnimatorController. The Read functions each fill one list of
 * the controller, using a shared Reader that checks field types and writes the error message.
 * Reading stops at the first failure, so the message belongs to the field that caused it. Only
 * shape and spelling are checked while reading; links between states, parameters and transitions
 * are left to Validate, which runs once everything is loaded. Unknown keys are ignored.
 */
#include "platform/anim/AnimatorControllerJson.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace Engine {
namespace {

using nlohmann::json;

// Small readers: each returns false and fills the message when the field is there but wrong.
struct Reader {
    // Not owned, and may be null when the caller wants no message.
    std::string* error;
    // Returns false in every case, so a caller can record the message and leave in one return
    // statement.
    bool Fail(const std::string& where, const std::string& what) {
        if (error) *error = where + ": " + what;
        return false;
    }
    // An absent optional key leaves out untouched, so the default in the target struct stands. A
    // key that is present with the value null is not absent and fails the type check.
    bool String(const json& o, const char* key, const std::string& where, std::string& out, bool required) {
        auto it = o.find(key);
        if (it == o.end()) return required ? Fail(where + "." + key, "missing") : true;
        if (!it->is_string()) return Fail(where + "." + key, "must be a string");
        out = it->get<std::string>();
        return true;
    }
    bool Number(const json& o, const char* key, const std::string& where, float& out) {
        auto it = o.find(key);
        if (it == o.end()) return true;
        // Integers pass as well as decimals, so "speed": 1 and "speed": 1.0 both work.
        if (!it->is_number()) return Fail(where + "." + key, "must be a number");
        out = it->get<float>();
        return true;
    }
    bool Bool(const json& o, const char* key, const std::string& where, bool& out) {
        auto it = o.find(key);
        if (it == o.end()) return true;
        if (!it->is_boolean()) return Fail(where + "." + key, "must be true or false");
        out = it->get<bool>();
        return true;
    }
    // On success out may still be null, meaning the key is absent, and callers decide whether that
    // is an error. Otherwise it points into the JSON document and is usable only while that
    // document lives unchanged.
    bool Array(const json& o, const char* key, const std::string& where, const json*& out) {
        auto it = o.find(key);
        out = nullptr;
        if (it == o.end()) return true;
        // Unlike the other readers this adds no dot, so where must bring its own: "" for a
        // top-level list, or "transitions[0]." to give "transitions[0].conditions".
        if (!it->is_array()) return Fail(where + key, "must be an array");
        out = &*it;
        return true;
    }
};

// Spelling is matched exactly, including case: "Float" gives nullopt, which the caller reports as
// an unknown type.
std::optional<AnimatorParameterType> ParseType(const std::string& s) {
    if (s == "float") return AnimatorParameterType::Float;
    if (s == "int") return AnimatorParameterType::Int;
    if (s == "bool") return AnimatorParameterType::Bool;
    if (s == "trigger") return AnimatorParameterType::Trigger;
    return std::nullopt;
}

std::optional<AnimatorConditionMode> ParseMode(const std::string& s) {
    if (s == "if") return AnimatorConditionMode::If;
    if (s == "ifNot") return AnimatorConditionMode::IfNot;
    if (s == "greater") return AnimatorConditionMode::Greater;
    if (s == "less") return AnimatorConditionMode::Less;
    if (s == "equals") return AnimatorConditionMode::Equals;
    if (s == "notEqual") return AnimatorConditionMode::NotEqual;
    return std::nullopt;
}

bool ReadParameters(Reader& r, const json& root, AnimatorController& c) {
    const json* list = nullptr;
    if (!r.Array(root, "parameters", "", list)) return false;
    // A controller without parameters is fine, so a missing list counts as success.
    if (!list) return true;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& p = (*list)[i];
        const std::string where = "parameters[" + std::to_string(i) + "]";
        if (!p.is_object()) return r.Fail(where, "must be an object");
        AnimatorParameter param;
        std::string type;
        if (!r.String(p, "name", where, param.name, true) || !r.String(p, "type", where, type, true)) return false;
        auto t = ParseType(type);
        if (!t) return r.Fail(where + ".type", "unknown type '" + type + "' (float, int, bool, trigger)");
        param.type = *t;
        // The type has to be known by now, because it decides which kind of JSON value the default
        // may be. Without a default the parameter keeps the zero or false from its struct.
        if (auto d = p.find("default"); d != p.end()) {
            switch (param.type) {
            case AnimatorParameterType::Float:
                if (!d->is_number()) return r.Fail(where + ".default", "must be a number");
                param.defaultFloat = d->get<float>();
                break;
            case AnimatorParameterType::Int:
                // Stricter than the float case: 3 is accepted, but 3.0 is a floating-point value
                // in JSON and fails.
                if (!d->is_number_integer()) return r.Fail(where + ".default", "must be an integer");
                param.defaultInt = d->get<int>();
                break;
            case AnimatorParameterType::Bool:
                if (!d->is_boolean()) return r.Fail(where + ".default", "must be true or false");
                param.defaultBool = d->get<bool>();
                break;
            case AnimatorParameterType::Trigger:
                return r.Fail(where + ".default", "a trigger has no default");
            }
        }
        c.parameters.push_back(std::move(param));
    }
    return true;
}

bool ReadStates(Reader& r, const json& root, AnimatorController& c) {
    const json* list = nullptr;
    if (!r.Array(root, "states", "", list)) return false;
    // States are the one list that must be present. An empty array gets through here and is
    // stopped later by Validate, which wants at least one state.
    if (!list) return r.Fail("states", "missing");
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& s = (*list)[i];
        const std::string where = "states[" + std::to_string(i) + "]";
        if (!s.is_object()) return r.Fail(where, "must be an object");
        AnimatorState st;
        // The || chain stops at the first failing field, so a later one can't overwrite its
        // message. An empty "clip" string passes here, but Validate then reports "no clip".
        if (!r.String(s, "name", where, st.name, true) || !r.String(s, "clip", where, st.clipName, true) ||
            !r.Number(s, "speed", where, st.speed) || !r.String(s, "speedParameter", where, st.speedParameter, false) ||
            !r.Number(s, "cycleOffset", where, st.cycleOffset) ||
            !r.String(s, "cycleOffsetParameter", where, st.cycleOffsetParameter, false))
            return false;
        // Tested separately because st.loop has three states: a missing key must leave it unset so
        // that the clip's own setting applies, which differs from an explicit false.
        if (s.contains("loop")) {
            bool loop = true;
            if (!r.Bool(s, "loop", where, loop)) return false;
            st.loop = loop;
        }
        c.states.push_back(std::move(st));
    }
    return true;
}

bool ReadTransitions(Reader& r, const json& root, AnimatorController& c) {
    const json* list = nullptr;
    if (!r.Array(root, "transitions", "", list)) return false;
    if (!list) return true;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& t = (*list)[i];
        const std::string where = "transitions[" + std::to_string(i) + "]";
        if (!t.is_object()) return r.Fail(where, "must be an object");
        AnimatorTransition tr;
        if (!r.String(t, "from", where, tr.from, true) || !r.String(t, "to", where, tr.to, true) ||
            !r.Bool(t, "hasExitTime", where, tr.hasExitTime) || !r.Number(t, "exitTime", where, tr.exitTime) ||
            !r.Number(t, "duration", where, tr.duration) || !r.Number(t, "offset", where, tr.offset) ||
            !r.Bool(t, "canTransitionToSelf", where, tr.canTransitionToSelf))
            return false;
        const json* conds = nullptr;
        if (!r.Array(t, "conditions", where + ".", conds)) return false;
        if (conds) {
            for (std::size_t k = 0; k < conds->size(); ++k) {
                const json& cj = (*conds)[k];
                const std::string cw = where + ".conditions[" + std::to_string(k) + "]";
                if (!cj.is_object()) return r.Fail(cw, "must be an object");
                AnimatorCondition cond;
                std::string mode;
                // threshold is optional and stays 0 when left out, which suits "if" and "ifNot".
                // For "greater" it means a comparison with 0.
                if (!r.String(cj, "parameter", cw, cond.parameter, true) || !r.String(cj, "mode", cw, mode, true) ||
                    !r.Number(cj, "threshold", cw, cond.threshold))
                    return false;
                auto m = ParseMode(mode);
                if (!m) return r.Fail(cw + ".mode", "unknown mode '" + mode + "'");
                cond.mode = *m;
                tr.conditions.push_back(std::move(cond));
            }
        }
        c.transitions.push_back(std::move(tr));
    }
    return true;
}

}  // namespace

// A failure at any step returns null, and the partly filled controller is freed with its
// shared_ptr.
std::shared_ptr<AnimatorController> LoadAnimatorController(const nlohmann::json& json, std::string* error) {
    Reader r{error};
    if (!json.is_object()) {
        r.Fail("controller", "must be a JSON object");
        return nullptr;
    }
    auto c = std::make_shared<AnimatorController>();
    // Each step runs only if the ones before it succeeded, so error keeps the first message.
    if (!r.String(json, "name", "controller", c->name, false) || !r.String(json, "defaultState", "controller", c->defaultState, false) ||
        !ReadParameters(r, json, *c) || !ReadStates(r, json, *c) || !ReadTransitions(r, json, *c))
        return nullptr;
    // Needs all three lists, since transitions refer to both states and parameters. Its message
    // replaces whatever error held.
    const std::string problem = c->Validate();
    if (!problem.empty()) {
        if (error) *error = problem;
        return nullptr;
    }
    // Clears any text left from an earlier call, so an empty string goes with success.
    if (error) error->clear();
    return c;
}

}  // namespace Engine
