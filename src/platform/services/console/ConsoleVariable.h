#pragma once
#include "platform/core/Event.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

enum class ConsoleVariableKind { Integer, Enumeration };

// A value a tester can change in the console. Integers may have a range and may live
// elsewhere (a getter and setter); enumerations hold an index into their option names.
// onChanged is raised with the new value (the index for enumerations) whenever a set
// actually changes the value; onChosen on every accepted set, the value shown included,
// for a variable whose choice is an order (pick the task shown and it is the one used).
class ConsoleVariable {
public:
    ConsoleVariable(std::string name, ConsoleVariableKind kind) : name_(std::move(name)), kind_(kind) {}

    const std::string& name() const { return name_; }
    ConsoleVariableKind kind() const { return kind_; }
    int value() const { return get_ ? get_() : value_; }
    std::optional<int> min() const { return min_; }
    std::optional<int> max() const { return max_; }
    const std::vector<std::string>& options() const { return options_; }
    // The option's name for an enumeration; the number as text for an integer.
    std::string ValueText() const;

    Event<int> onChanged;
    Event<int> onChosen;

private:
    friend class DebugConsole;
    std::string name_;
    ConsoleVariableKind kind_;
    int value_ = 0;
    std::optional<int> min_, max_;
    std::vector<std::string> options_;
    std::function<int()> get_;
    std::function<void(int)> set_;
};

}  // namespace Engine
