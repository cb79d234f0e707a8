#pragma once
// Controllers from JSON. Self-contained so the asset registry can call it for
// ".controller.json" data without knowing the animator's insides.
//
// {
//   "name": "Robot",
//   "parameters": [ {"name": "Speed", "type": "float", "default": 1},
//                   {"name": "Walk 1", "type": "trigger"} ],
//   "defaultState": "Idle",
//   "states": [ {"name": "Idle", "clip": "Robot Idle", "speed": 1, "loop": true,
//                "speedParameter": "Speed", "cycleOffset": 0, "cycleOffsetParameter": ""} ],
//   "transitions": [ {"from": "Any State", "to": "Walk 1", "duration": 0.25,
//                     "hasExitTime": false, "exitTime": 1, "offset": 0, "canTransitionToSelf": true,
//                     "conditions": [ {"parameter": "Walk 1", "mode": "if"} ]} ]
// }
// Condition modes: "if", "ifNot", "greater", "less", "equals", "notEqual".
#include "platform/anim/AnimatorController.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

namespace Engine {

// Null on failure, with *error naming the field ("states[2].clip: ..."). Clips are
// referenced by name and resolved when an animator takes the controller.
std::shared_ptr<AnimatorController> LoadAnimatorController(const nlohmann::json& json, std::string* error);

}  // namespace Engine
