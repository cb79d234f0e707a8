/*
 * Keeps actions and variables in registration order, looks them up by name and runs or changes
 * them, reporting failures as a ConsoleResult instead of letting exceptions out. Both SetVariable
 * forms turn their input into an integer and end in Assign, the one place that checks the range,
 * stores the value and raises the notifications. Registration goes through Reset for variables,
 * which reuses an existing object of that name. The registries have no lock of their own, unlike
 * the log.
 */
#include "platform/services/console/DebugConsole.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <charconv>
#include <exception>

namespace Engine {

std::string ConsoleVariable::ValueText() const {
    const int v = value();
    if (kind_ == ConsoleVariableKind::Enumeration && v >= 0 && v < static_cast<int>(options_.size()))
        return options_[static_cast<std::size_t>(v)];
    // Also covers an enumeration whose index has no option, so the text is then the bare number.
    return std::to_string(v);
}

DebugConsole::DebugConsole(bool captureLog) {
    if (captureLog) log_.Attach();
}

DebugConsole& DebugConsole::Current() {
    // Created on the first call, and with the default argument it starts capturing the log at that
    // moment.
    static DebugConsole console;
    return console;
}

// ---- actions ----

void DebugConsole::RegisterAction(const std::string& name, std::function<void()> callback) {
    for (ActionEntry& a : actions_) {
        if (a.name == name) {
            a.callback = std::move(callback);
            return;
        }
    }
    actions_.push_back({name, std::move(callback)});
}

bool DebugConsole::UnregisterAction(const std::string& name) {
    return std::erase_if(actions_, [&](const ActionEntry& a) { return a.name == name; }) > 0;
}

ConsoleResult DebugConsole::RunAction(const std::string& name) {
    auto it = std::find_if(actions_.begin(), actions_.end(), [&](const ActionEntry& a) { return a.name == name; });
    if (it == actions_.end()) return ConsoleResult::Fail("unknown console action \"" + name + "\"");
    // A copy: the action may re-register or remove itself while it runs.
    const std::function<void()> callback = it->callback;
    // An action registered without a callback counts as a success that does nothing.
    if (!callback) return {};
    try {
        callback();
    } catch (const std::exception& e) {
        Log::Error("Console action \"" + name + "\" failed: " + e.what());
        return ConsoleResult::Fail("console action \"" + name + "\" failed: " + e.what());
    } catch (...) {
        Log::Error("Console action \"" + name + "\" failed");
        return ConsoleResult::Fail("console action \"" + name + "\" failed");
    }
    return {};
}

std::vector<std::string> DebugConsole::ActionNames() const {
    std::vector<std::string> names;
    for (const ActionEntry& a : actions_) names.push_back(a.name);
    return names;
}

// ---- variables ----

ConsoleVariable& DebugConsole::Reset(const std::string& name, ConsoleVariableKind kind) {
    for (auto& v : variables_) {
        if (v->name() == name) {
            // In place, so references handed out earlier stay valid.
            v->kind_ = kind;
            v->value_ = 0;
            v->min_.reset();
            v->max_.reset();
            v->options_.clear();
            v->get_ = nullptr;
            v->set_ = nullptr;
            // Old listeners go, so code that registers and subscribes again is not notified twice.
            v->onChanged.Clear();
            v->onChosen.Clear();
            return *v;
        }
    }
    // Each variable has its own allocation, so its address holds while the vector grows.
    variables_.push_back(std::make_unique<ConsoleVariable>(name, kind));
    return *variables_.back();
}

ConsoleVariable& DebugConsole::RegisterInt(const std::string& name, int defaultValue, std::optional<int> min,
                                           std::optional<int> max) {
    ConsoleVariable& v = Reset(name, ConsoleVariableKind::Integer);
    // Reversed bounds are accepted: 10 and 5 become the range 5..10.
    if (min && max && *min > *max) std::swap(min, max);
    v.min_ = min;
    v.max_ = max;
    v.value_ = std::clamp(defaultValue, min.value_or(defaultValue), max.value_or(defaultValue));
    return v;
}

ConsoleVariable& DebugConsole::RegisterInt(const std::string& name, std::function<int()> get,
                                           std::function<void(int)> set, std::optional<int> min, std::optional<int> max) {
    // Shares the range handling. Once get_ is set, value() asks it and no longer reads the stored
    // number.
    ConsoleVariable& v = RegisterInt(name, 0, min, max);
    v.get_ = std::move(get);
    v.set_ = std::move(set);
    return v;
}

ConsoleVariable& DebugConsole::RegisterEnum(const std::string& name, std::vector<std::string> options, int defaultIndex) {
    ConsoleVariable& v = Reset(name, ConsoleVariableKind::Enumeration);
    v.options_ = std::move(options);
    // With three options the last index is 2, so a default of 5 becomes 2. With no options both
    // limits are 0, and Assign then refuses every index.
    const int last = std::max(0, static_cast<int>(v.options_.size()) - 1);
    v.value_ = std::clamp(defaultIndex, 0, last);
    return v;
}

bool DebugConsole::UnregisterVariable(const std::string& name) {
    // Destroys the variable, so pointers and references to it end here.
    return std::erase_if(variables_, [&](const auto& v) { return v->name() == name; }) > 0;
}

ConsoleVariable* DebugConsole::FindVariable(const std::string& name) {
    for (auto& v : variables_) if (v->name() == name) return v.get();
    return nullptr;
}

// The pointers are not owned by the caller and last until the variable is unregistered or the
// console is cleared.
std::vector<ConsoleVariable*> DebugConsole::Variables() const {
    std::vector<ConsoleVariable*> out;
    for (const auto& v : variables_) out.push_back(v.get());
    return out;
}

ConsoleResult DebugConsole::Assign(ConsoleVariable& v, int value) {
    const std::string quoted = "console variable \"" + v.name() + "\"";
    if (v.kind() == ConsoleVariableKind::Enumeration) {
        if (value < 0 || value >= static_cast<int>(v.options_.size()))
            return ConsoleResult::Fail("option index " + std::to_string(value) + " is outside 0.." +
                                       std::to_string(static_cast<int>(v.options_.size()) - 1) + " for " + quoted);
    } else if ((v.min_ && value < *v.min_) || (v.max_ && value > *v.max_)) {
        return ConsoleResult::Fail("value " + std::to_string(value) + " is outside " +
                                   (v.min_ ? std::to_string(*v.min_) : "") + ".." + (v.max_ ? std::to_string(*v.max_) : "") +
                                   " for " + quoted);
    }
    try {
        // Read through value() before and after, so a setter that adjusts or ignores the request
        // is reported as it really ended. If the value is 3, 50 is asked for and the setter caps
        // it at 10, both events carry 10; if the setter ignores the call, only onChosen is raised.
        const int before = v.value();
        if (v.set_) v.set_(value);
        else v.value_ = value;
        const int after = v.value();
        if (after != before) v.onChanged(after);
        v.onChosen(after);
    } catch (const std::exception& e) {
        // Nothing is rolled back: when a listener throws, the new value stays although the result
        // is a failure, and onChosen is skipped if onChanged threw.
        Log::Error("Console variable \"" + v.name() + "\" failed: " + e.what());
        return ConsoleResult::Fail(quoted + " failed: " + e.what());
    } catch (...) {
        Log::Error("Console variable \"" + v.name() + "\" failed");
        return ConsoleResult::Fail(quoted + " failed");
    }
    return {};
}

ConsoleResult DebugConsole::SetVariable(const std::string& name, int value) {
    ConsoleVariable* v = FindVariable(name);
    if (!v) return ConsoleResult::Fail("unknown console variable \"" + name + "\"");
    return Assign(*v, value);
}

ConsoleResult DebugConsole::SetVariable(const std::string& name, std::string_view text) {
    ConsoleVariable* v = FindVariable(name);
    if (!v) return ConsoleResult::Fail("unknown console variable \"" + name + "\"");
    if (v->kind() == ConsoleVariableKind::Enumeration) {
        const auto& opts = v->options();
        // Names are tried before numbers, so an option called "2" at index 0 is chosen by the text
        // "2" as index 0.
        auto it = std::find(opts.begin(), opts.end(), text);
        if (it != opts.end()) return Assign(*v, static_cast<int>(it - opts.begin()));
    }
    int number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be one number that fits an int: "-3" passes, while "12abc", "+5", " 12"
    // and an overflowing number do not.
    if (ec == std::errc() && end == text.data() + text.size() && !text.empty()) return Assign(*v, number);
    if (v->kind() == ConsoleVariableKind::Enumeration) {
        std::string list;
        for (const auto& o : v->options()) list += (list.empty() ? "" : ", ") + o;
        return ConsoleResult::Fail("console variable \"" + name + "\" has no option \"" + std::string(text) +
                                   "\" (options: " + list + ")");
    }
    return ConsoleResult::Fail("console variable \"" + name + "\" takes a whole number, not \"" + std::string(text) + "\"");
}

// ---- window ----

void DebugConsole::Open() {
    if (isOpen_) return;
    // Set before the event, so listeners asking IsOpen see the new state. Opening an open console
    // notifies nobody.
    isOpen_ = true;
    onOpenChanged(true);
}

void DebugConsole::Close() {
    if (!isOpen_) return;
    isOpen_ = false;
    onOpenChanged(false);
}

// Leaves the window's open state and the onOpenChanged listeners alone. Variables are destroyed,
// so references from registration must not be used afterwards.
void DebugConsole::Clear() {
    actions_.clear();
    variables_.clear();
    log_.Clear();
}

}  // namespace Engine
