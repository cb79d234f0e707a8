#pragma once
// The automation protocol: JSON lines in (commands), JSON lines out (one reply per
// command, and events as they happen). A reply carries "ok" and never "event"; an event
// always carries "event". Nothing else goes to the output.
//
// The engine layer registers the generic commands; higher layers add their own commands
// and fields of the "state" reply through the same tables, so the protocol grows without
// this file knowing the game.
#include "platform/core/World.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace Engine {

class Automation {
public:
    using Json = nlohmann::json;
    // Returns the reply's fields; "ok" is added when absent. Throwing CommandError gives
    // {"ok":false,"error":...}.
    using Command = std::function<Json(const Json& command)>;
    using StateField = std::function<Json()>;

    struct CommandError { std::string message; };

    // Where lines go (standard output by default). Tests collect them.
    using Writer = std::function<void(const std::string& line)>;
    static void SetWriter(Writer w);
    static void ResetWriter();

    static void RegisterCommand(const std::string& name, Command handler);
    static void RegisterStateField(const std::string& name, StateField provider);
    static bool HasCommand(const std::string& name);

    // Runs one command line and writes its reply. Returns false once "quit" was asked.
    static bool RunLine(const std::string& line);
    // The same for a non-blank line, handing the reply back as well (callers in code).
    static Json RunCommand(const std::string& line);
    // A command one command runs on its way (the solution player's taps): the reply is
    // handed back and goes out as a "command" event, {"event":"command","command":...,
    // "reply":...}, so a client still reads exactly one reply per line it sent.
    static Json RunNested(const Json& command);

    // The protocol's one reader of numbers, for every table's commands: a field that is
    // missing, not a number, not whole (Integer) or outside [min, max] is refused with a
    // CommandError naming the command and the field. Nothing wraps: 4294967297 is not 1.
    static std::int64_t Integer(const Json& command, const std::string& field, std::int64_t min, std::int64_t max);
    static double Number(const Json& command, const std::string& field, double min, double max);
    // The same for a value in hand (an element of a list); `what` names it in the message.
    static std::int64_t IntegerValue(const Json& value, const std::string& what, std::int64_t min, std::int64_t max);
    static double NumberValue(const Json& value, const std::string& what, double min, double max);
    // Reads lines until the stream ends or "quit"; returns the number of failed commands.
    static int RunStream(std::istream& in);

    static void Event(const std::string& name, Json fields);
    // An event whose fields keep the order given (an analytics event's parameters).
    static void OrderedEvent(const std::string& name, const nlohmann::ordered_json& fields);
    // Routes Engine::Log lines to the output as log events while alive (and puts the
    // previous sink back after).
    static void CaptureLog(bool on);

    // The world commands act on. By default World::Current(); a relaunch replaces it.
    static void SetWorldProvider(std::function<World*()> provider);
    static World* TargetWorld();

    // Frames advanced per "advance": fixed frame time, as headless mode runs.
    static constexpr double FrameSeconds = 1.0 / 60.0;
    static void AdvanceFrames(long frames);

    // Registers advance, find, state, app, clock, quit (and whatever the engine layer has).
    static void RegisterEngineCommands();
    static void Reset();  // forget every registration (tests)

    static Json ObjectInfo(GameObject* go);
    static GameObject* FindObject(const std::string& path);
};

}  // namespace Engine
