/*
 * Checks how JSON text becomes an AnimatorController. One test loads a complete description and
 * compares the fields of the result with it; the other feeds in faulty descriptions and expects a
 * null controller with an error that gives the path of the offending field. Both go through Parse,
 * which lets malformed text reach the loader as a value instead of an exception.
 */
#include "platform/anim/AnimatorControllerJson.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

using namespace Engine;

namespace {
// The last argument turns exceptions off: malformed text gives a discarded value, which the loader
// has to recognise.
nlohmann::json Parse(const char* text) { return nlohmann::json::parse(text, nullptr, false); }

// The default state is listed second, so its index differs from a plain fallback to 0. "Walk 1"
// names both a trigger and a state, which must not clash. Only the first state sets "loop", so the
// absent case is covered too.
const char* kRobot = R"({
  "name": "Robot",
  "parameters": [ {"name": "Speed", "type": "float", "default": 1.5},
                  {"name": "Lane", "type": "int", "default": 2},
                  {"name": "Run", "type": "bool", "default": true},
                  {"name": "Walk 1", "type": "trigger"} ],
  "defaultState": "Idle",
  "states": [ {"name": "Walk 1", "clip": "Robot Walk 1", "speedParameter": "Speed", "loop": true},
              {"name": "Idle", "clip": "Robot Idle", "speed": 0.5, "cycleOffset": 0.25} ],
  "transitions": [ {"from": "Any State", "to": "Walk 1", "duration": 0.25, "canTransitionToSelf": false,
                    "conditions": [ {"parameter": "Walk 1", "mode": "if"} ]},
                   {"from": "Walk 1", "to": "Idle", "hasExitTime": true, "exitTime": 0.75,
                    "conditions": [ {"parameter": "Lane", "mode": "notEqual", "threshold": 3} ]} ]
})";
}  // namespace

TEST(AnimatorControllerJson, ReadsEveryField) {
    // Starts with text in it, because a successful load must clear the string as well as return a
    // controller.
    std::string error = "stale";
    auto c = LoadAnimatorController(Parse(kRobot), &error);
    ASSERT_NE(c, nullptr) << error;
    EXPECT_EQ(error, "");
    EXPECT_EQ(c->name, "Robot");
    ASSERT_EQ(c->parameters.size(), 4u);
    EXPECT_FLOAT_EQ(c->parameters[0].defaultFloat, 1.5f);
    EXPECT_EQ(c->parameters[1].defaultInt, 2);
    EXPECT_TRUE(c->parameters[2].defaultBool);
    EXPECT_EQ(c->parameters[3].type, AnimatorParameterType::Trigger);
    EXPECT_EQ(c->DefaultStateIndex(), 1);
    EXPECT_EQ(c->states[0].speedParameter, "Speed");
    EXPECT_EQ(c->states[0].loop, std::optional<bool>(true));
    // A missing "loop" stays empty, which is not the same as false.
    EXPECT_FALSE(c->states[1].loop.has_value());
    EXPECT_FLOAT_EQ(c->states[1].speed, 0.5f);
    EXPECT_FLOAT_EQ(c->states[1].cycleOffset, 0.25f);
    ASSERT_EQ(c->transitions.size(), 2u);
    // The text "Any State" is not looked up among the states but becomes this special source.
    EXPECT_EQ(c->transitions[0].from, AnimatorTransition::kAnyState);
    EXPECT_FALSE(c->transitions[0].canTransitionToSelf);
    EXPECT_FLOAT_EQ(c->transitions[0].duration, 0.25f);
    EXPECT_TRUE(c->transitions[1].hasExitTime);
    EXPECT_FLOAT_EQ(c->transitions[1].exitTime, 0.75f);
    EXPECT_EQ(c->transitions[1].conditions[0].mode, AnimatorConditionMode::NotEqual);
    EXPECT_FLOAT_EQ(c->transitions[1].conditions[0].threshold, 3.f);
}

TEST(AnimatorControllerJson, BadInputNamesTheField) {
    // Each description is meant to be wrong in the one place its expected text names, so the other
    // required fields are filled in. The transition to the unknown state 'B', for example, has an
    // exit time, or it would also lack a reason to fire. The "sideways" case is an exception: its
    // parameter 'G' is undeclared as well, and the error must still mention the mode.
    struct Case { const char* json; const char* expected; };
    const Case cases[] = {
        {R"([1, 2])", "controller: must be a JSON object"},
        {R"({})", "states: missing"},
        {R"({"states": {}})", "states: must be an array"},
        {R"({"states": [ {"clip": "A"} ]})", "states[0].name: missing"},
        {R"({"states": [ {"name": "A"} ]})", "states[0].clip: missing"},
        {R"({"states": [ {"name": "A", "clip": "A", "speed": "fast"} ]})", "states[0].speed: must be a number"},
        {R"({"states": [ {"name": "A", "clip": "A"}, {"name": "A", "clip": "B"} ]})", "states[1]: duplicate name 'A'"},
        {R"({"parameters": [ {"name": "P", "type": "vector"} ], "states": [ {"name": "A", "clip": "A"} ]})",
         "parameters[0].type: unknown type 'vector'"},
        {R"({"parameters": [ {"name": "T", "type": "trigger", "default": true} ], "states": [ {"name": "A", "clip": "A"} ]})",
         "parameters[0].default: a trigger has no default"},
        {R"({"states": [ {"name": "A", "clip": "A"} ], "defaultState": "B"})", "defaultState: unknown state 'B'"},
        {R"({"states": [ {"name": "A", "clip": "A"} ], "transitions": [ {"from": "A", "to": "B", "hasExitTime": true} ]})",
         "transitions[0]: unknown destination state 'B'"},
        {R"({"states": [ {"name": "A", "clip": "A"} ], "transitions": [ {"from": "A", "to": "A"} ]})",
         "transitions[0]: needs a condition or an exit time"},
        {R"({"parameters": [ {"name": "F", "type": "float"} ], "states": [ {"name": "A", "clip": "A"} ],
            "transitions": [ {"from": "A", "to": "A", "conditions": [ {"parameter": "F", "mode": "if"} ]} ]})",
         "transitions[0].conditions[0]: mode does not fit parameter 'F'"},
        {R"({"states": [ {"name": "A", "clip": "A"} ],
            "transitions": [ {"from": "A", "to": "A", "conditions": [ {"parameter": "G", "mode": "sideways"} ]} ]})",
         "transitions[0].conditions[0].mode: unknown mode 'sideways'"},
        {R"({"states": [ {"name": "A", "clip": "A"} ],
            "transitions": [ {"from": "A", "to": "A", "conditions": [ {"parameter": "G", "mode": "if"} ]} ]})",
         "transitions[0].conditions[0]: unknown parameter 'G'"},
    };
    for (const auto& k : cases) {
        std::string error;
        EXPECT_EQ(LoadAnimatorController(Parse(k.json), &error), nullptr) << k.json;
        // Searches for a part of the message, so the loader may put more text around the path and
        // reason.
        EXPECT_NE(error.find(k.expected), std::string::npos) << "got: " << error << "\nfor: " << k.json;
    }
    // A discarded parse (malformed text) is reported, not dereferenced.
    std::string error;
    EXPECT_EQ(LoadAnimatorController(Parse("{ not json"), &error), nullptr);
    EXPECT_FALSE(error.empty());
    // The error pointer is optional: with null the load fails in the same way, only without a
    // message.
    EXPECT_EQ(LoadAnimatorController(Parse("{ not json"), nullptr), nullptr);
}
