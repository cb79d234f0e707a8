#pragma once
#include "platform/core/Event.h"
#include "platform/services/console/ConsoleLog.h"
#include "platform/services/console/ConsoleVariable.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct ConsoleResult {
    bool ok = true;
    std::string error;
    explicit operator bool() const { return ok; }
    static ConsoleResult Fail(std::string e) { return {false, std::move(e)}; }
};

// The debug console's logic: named actions, typed variables, a log view, open or
// closed. Drawing is ConsoleImGui's; automation calls RunAction and SetVariable the way
// a tester's clicks do, so both see the same errors and notifications.
class DebugConsole {
public:
    explicit DebugConsole(bool captureLog = true);

    // ---- actions ----
    // Registering a name again replaces its callback and keeps its place in the list.
    void RegisterAction(const std::string& name, std::function<void()> callback);
    bool UnregisterAction(const std::string& name);
    ConsoleResult RunAction(const std::string& name);
    std::vector<std::string> ActionNames() const;

    // ---- variables ----
    // Registering a name again resets that variable (value, range, listeners) in place.
    ConsoleVariable& RegisterInt(const std::string& name, int defaultValue,
                                 std::optional<int> min = std::nullopt, std::optional<int> max = std::nullopt);
    // An integer that lives elsewhere: the console reads and writes it through these.
    ConsoleVariable& RegisterInt(const std::string& name, std::function<int()> get, std::function<void(int)> set,
                                 std::optional<int> min = std::nullopt, std::optional<int> max = std::nullopt);
    ConsoleVariable& RegisterEnum(const std::string& name, std::vector<std::string> options, int defaultIndex = 0);
    bool UnregisterVariable(const std::string& name);

    // An integer's value, or an enumeration's option index.
    ConsoleResult SetVariable(const std::string& name, int value);
    // An enumeration's option by name; a number in text for either kind.
    ConsoleResult SetVariable(const std::string& name, std::string_view value);
    ConsoleVariable* FindVariable(const std::string& name);
    std::vector<ConsoleVariable*> Variables() const;  // in registration order

    // ---- window ----
    void Open();
    void Close();
    void Toggle() { isOpen_ ? Close() : Open(); }
    bool IsOpen() const { return isOpen_; }
    Event<bool> onOpenChanged;

    ConsoleLog& log() { return log_; }

    // Everything registered goes (a relaunch starts from an empty console).
    void Clear();

    static DebugConsole& Current();

private:
    struct ActionEntry { std::string name; std::function<void()> callback; };
    ConsoleVariable& Reset(const std::string& name, ConsoleVariableKind kind);
    ConsoleResult Assign(ConsoleVariable& v, int value);

    std::vector<ActionEntry> actions_;
    std::vector<std::unique_ptr<ConsoleVariable>> variables_;
    bool isOpen_ = false;
    ConsoleLog log_;
};

}  // namespace Engine
