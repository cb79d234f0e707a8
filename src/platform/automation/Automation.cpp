/*
 * Turns lines of JSON into calls on registered handlers and writes each reply, and each event
 * raised along the way, as one line through a shared writer. The handlers, state fields, writer,
 * world provider and quit flag live in one function-local state that every entry point uses. A
 * line is parsed, then Execute looks up its "cmd", runs the handler and makes any failure an
 * ok:false reply, so handlers report trouble by throwing. The built-in commands at the end drive
 * the world by real frames: a tap or click injects pointer input and advances the loop, so the
 * reply goes out after the game has reacted.
 */
#include "platform/automation/Automation.h"
#include "platform/app/AppLoop.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioBackend.h"
#include "platform/services/analytics/AnalyticsOutbox.h"
#include "platform/services/analytics/AnalyticsServices.h"
#include "platform/services/console/DebugConsole.h"
#include "platform/services/haptics/Haptics.h"
#include "platform/core/Clock.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UISystem.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <istream>
#include <iostream>

namespace Engine {
namespace {
// The quit flag is raised by the "quit" command and stays up until RunStream starts or Reset runs.
// previousSink has meaning only while capturing is true: it is the log sink to put back when
// capture ends.
struct State {
    std::map<std::string, Automation::Command> commands;
    std::map<std::string, Automation::StateField> stateFields;
    Automation::Writer writer;
    std::function<World*()> worldProvider;
    bool quit = false;
    bool capturing = false;
    Log::Sink previousSink;
};
// A function-local static is built on first use, so a registration made during static
// initialisation still finds its tables. Its address also serves as the owner in the handler
// tokens that Reset removes.
State& S() {
    static State s;
    return s;
}

// A template because replies and plain events are json while ordered events are ordered_json, a
// different type. The dump has no indentation and newlines inside strings come out escaped, so one
// value is always one line.
template <class J> void Write(const J& j) {
    // Invalid UTF-8 in a log line must not stop the trace: replace it.
    std::string line = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (S().writer) S().writer(line);
    else {
        // A custom writer gets the line without a newline; standard output gets one added and is
        // flushed at once, so a client on a pipe does not wait for a buffer to fill.
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
}
}  // namespace

void Automation::SetWriter(Writer w) { S().writer = std::move(w); }
void Automation::ResetWriter() { S().writer = nullptr; }

// Registering a name again replaces the earlier handler, so the last registration wins.
void Automation::RegisterCommand(const std::string& name, Command handler) { S().commands[name] = std::move(handler); }
void Automation::RegisterStateField(const std::string& name, StateField provider) { S().stateFields[name] = std::move(provider); }
bool Automation::HasCommand(const std::string& name) { return S().commands.count(name) != 0; }

void Automation::SetWorldProvider(std::function<World*()> provider) { S().worldProvider = std::move(provider); }
// An installed provider decides alone: if it returns null there is no fallback to the current
// world. Callers must handle null.
World* Automation::TargetWorld() { return S().worldProvider ? S().worldProvider() : World::CurrentOrNull(); }

void Automation::Event(const std::string& name, Json fields) {
    // Fields that are not an object, null included, are dropped and the event goes out with just
    // its name. Below, fields called "event" or "ok" are skipped, so a caller can neither rename
    // the event nor make it look like a reply.
    if (!fields.is_object()) fields = Json::object();
    Json out = Json::object();
    out["event"] = name;
    for (auto& [k, v] : fields.items())
        if (k != "event" && k != "ok") out[k] = v;
    Write(out);
}

// Uses ordered_json from end to end because plain json sorts its keys: fields given as provider,
// name, params would come out as name, params, provider.
void Automation::OrderedEvent(const std::string& name, const nlohmann::ordered_json& fields) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    out["event"] = name;
    if (fields.is_object())
        for (auto it = fields.begin(); it != fields.end(); ++it)
            if (it.key() != "event" && it.key() != "ok") out[it.key()] = it.value();
    Write(out);
}

void Automation::CaptureLog(bool on) {
    // Without this check a second CaptureLog(true) would save the capturing sink as the previous
    // one, and switching off would then restore the capture itself.
    if (on == S().capturing) return;
    S().capturing = on;
    if (on) {
        S().previousSink = Log::SetSink([](LogLevel level, std::string_view text) {
            Event("log", {{"level", Log::LevelName(level)}, {"text", std::string(text)}});
        });
    } else {
        Log::SetSink(std::move(S().previousSink));
    }
}

bool Automation::RunLine(const std::string& line) {
    auto blank = line.find_first_not_of(" \t\r\n");
    // A blank line gets no reply at all, so it is neither a success nor a failure to a client
    // counting answers.
    if (blank == std::string::npos) return !S().quit;
    RunCommand(line);
    return !S().quit;
}

namespace {
// Declared ahead because RunCommand and RunNested both use it: the first writes the result as a
// plain reply, the second wraps it in an event.
Automation::Json Execute(const Automation::Json& cmd, const std::string& line);
}  // namespace

Automation::Json Automation::RunCommand(const std::string& line) {
    // The last argument turns parse exceptions off. Bad text gives a discarded value instead,
    // which Execute answers with an error reply like any other failure.
    Json reply = Execute(Json::parse(line, nullptr, false), line);
    Write(reply);
    return reply;
}

Automation::Json Automation::RunNested(const Json& command) {
    // A nested failure is returned as ok:false, not thrown, so the calling handler must look at
    // "ok" itself. The event is written before the outer command's reply, since that handler is
    // still running.
    Json reply = Execute(command, std::string());
    Json event = Json::object();
    event["event"] = "command";
    event["command"] = command;
    event["reply"] = reply;
    Write(event);
    return reply;
}

namespace {
// Runs one command and always returns an object with "ok". The original text is used only in the
// message for input that is not an object, cut to 200 bytes so that a huge bad line is not echoed
// whole.
Automation::Json Execute(const Automation::Json& cmd, const std::string& line) {
    using Json = Automation::Json;
    Json reply;
    if (cmd.is_discarded() || !cmd.is_object()) {
        reply = {{"ok", false}, {"error", "not a JSON object: " + line.substr(0, 200)}};
    } else if (!cmd.contains("cmd") || !cmd["cmd"].is_string()) {
        reply = {{"ok", false}, {"error", "missing \"cmd\" (a string)"}};
    } else {
        const std::string name = cmd["cmd"];
        auto it = S().commands.find(name);
        if (it == S().commands.end()) {
            reply = {{"ok", false}, {"error", "unknown command \"" + name + "\""}};
        } else {
            try {
                reply = it->second(cmd);
                // A handler with nothing to say returns {}, which is a null value; it becomes an
                // empty object here and then gets ok:true. A handler that sets "ok" itself keeps
                // its value.
                if (!reply.is_object()) reply = Json::object();
                if (!reply.contains("ok")) reply["ok"] = true;
            } catch (const Automation::CommandError& e) {
                reply = {{"ok", false}, {"error", e.message}};
            } catch (const std::exception& e) {
                // Unexpected exceptions, such as a JSON type error from reading a field of the
                // wrong kind, get the command's name in front because their own text does not say
                // where they arose.
                reply = {{"ok", false}, {"error", std::string(name) + " failed: " + e.what()}};
            }
        }
        // Set after the handler has run, so the name that was looked up replaces whatever the
        // handler put under "cmd". Replies refused before the lookup carry no "cmd".
        reply["cmd"] = name;
    }
    // Readers tell replies from events by this key, and RunStream counts failures by it, so a
    // handler's own "event" field must not get out.
    reply.erase("event");
    return reply;
}

// Gives the prefix for number errors, for instance "advance: ", or an empty string when the
// command has no usable name.
std::string CommandName(const Automation::Json& command) {
    if (command.is_object()) {
        auto it = command.find("cmd");
        if (it != command.end() && it->is_string()) return it->get<std::string>() + ": ";
    }
    return {};
}

std::string RangeText(std::int64_t min, std::int64_t max) {
    return "from " + std::to_string(min) + " to " + std::to_string(max);
}

// %g keeps bounds short: 36000 prints as 36000, where std::to_string would give 36000.000000.
std::string RangeText(double min, double max) {
    auto text = [](double v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", v);
        return std::string(buf);
    };
    return "from " + text(min) + " to " + text(max);
}
}  // namespace

std::int64_t Automation::IntegerValue(const Json& value, const std::string& what, std::int64_t min, std::int64_t max) {
    const std::string wanted = what + " must be a whole number " + RangeText(min, max);
    // The parser stores non-negative whole numbers as unsigned and negative ones as signed, and
    // is_number_integer is true for both, hence the extra test. A number written 3.0 is stored as
    // floating point and is refused, though its value is whole.
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        const std::int64_t v = value.get<std::int64_t>();
        if (v >= min && v <= max) return v;
    } else if (value.is_number_unsigned()) {
        const std::uint64_t v = value.get<std::uint64_t>();
        // The order matters. A negative max is ruled out before its cast, which would turn it into
        // a huge unsigned bound; v is compared with max before v is cast, so the cast cannot wrap.
        // With max 2147483647, 4294967297 fails the second test and is refused.
        if (max >= 0 && v <= static_cast<std::uint64_t>(max) && static_cast<std::int64_t>(v) >= min) return static_cast<std::int64_t>(v);
    }
    throw CommandError{wanted};
}

double Automation::NumberValue(const Json& value, const std::string& what, double min, double max) {
    if (value.is_number()) {
        const double v = value.get<double>();
        if (std::isfinite(v) && v >= min && v <= max) return v;
    }
    throw CommandError{what + " must be a number " + RangeText(min, max)};
}

std::int64_t Automation::Integer(const Json& command, const std::string& field, std::int64_t min, std::int64_t max) {
    // A missing field is read as this null value, which is no number, so it fails with the same
    // message as a wrong one. The test with contains comes first because [] on a const object
    // requires the key to exist.
    static const Json missing;
    const Json& v = command.is_object() && command.contains(field) ? command[field] : missing;
    return IntegerValue(v, CommandName(command) + "\"" + field + "\"", min, max);
}

double Automation::Number(const Json& command, const std::string& field, double min, double max) {
    static const Json missing;
    const Json& v = command.is_object() && command.contains(field) ? command[field] : missing;
    return NumberValue(v, CommandName(command) + "\"" + field + "\"", min, max);
}

int Automation::RunStream(std::istream& in) {
    int failures = 0;
    std::string line;
    // Clears a quit left from an earlier run, which would otherwise end the loop before the first
    // line. The flag is tested before getline, so after "quit" no further line is read or waited
    // for.
    S().quit = false;
    auto counting = S().writer;
    while (!S().quit && std::getline(in, line)) {
        // Count failed replies by peeking at what the command answered.
        Json probe = Json::parse(line, nullptr, false);
        bool ok = true;
        auto prev = S().writer;
        // Wraps the writer for one line to see the reply on its way out. Lines with "event" are
        // passed on but not counted, so a failed nested command does not make its outer command a
        // failure.
        S().writer = [&](const std::string& l) {
            Json j = Json::parse(l, nullptr, false);
            if (j.is_object() && !j.contains("event") && j.value("ok", true) == false) ok = false;
            if (prev) prev(l);
            else {
                // With no earlier writer the output must be done here, because an installed writer
                // makes Write skip its own standard output branch.
                std::fwrite(l.data(), 1, l.size(), stdout);
                std::fputc('\n', stdout);
                std::fflush(stdout);
            }
        };
        RunLine(line);
        S().writer = prev;
        if (!ok) ++failures;
    }
    return failures;
}

void Automation::AdvanceFrames(long frames) {
    for (long i = 0; i < frames; ++i) {
        // Asked for again on every frame, because a frame may replace the world and a pointer kept
        // from before the loop could then be stale. Zero or negative counts run no frame.
        World* w = TargetWorld();
        if (!w) throw CommandError{"no world is running"};
        AppLoop::Frame(*w, FrameSeconds);  // the input frame and hooks too, as the real loop
    }
}

GameObject* Automation::FindObject(const std::string& path) {
    World* w = TargetWorld();
    return w ? w->Find(path) : nullptr;
}

Automation::Json Automation::ObjectInfo(GameObject* go) {
    const Vector3 p = go->transform()->position();
    return {{"path", go->Path()}, {"active", go->activeInHierarchy()}, {"activeSelf", go->activeSelf()},
            {"position", {p.x, p.y, p.z}}, {"tag", go->tag()}, {"layer", go->layer()}};
}

void Automation::Reset() {
    // Done first so that the log sink saved at capture time goes back before the writer is
    // cleared. The tokens below must match those used in RegisterEngineCommands, number for
    // number.
    CaptureLog(false);
    AudioBackend::Current().onPlay.Remove(HandlerKey::Token(&S(), 1));
    Haptics::Current().onPlay.Remove(HandlerKey::Token(&S(), 2));
    Application::urlOpened.Remove(HandlerKey::Token(&S(), 3));
    AnalyticsServices::onDelivered.Remove(HandlerKey::Token(&S(), 4));
    S().commands.clear();
    S().stateFields.clear();
    S().writer = nullptr;
    S().worldProvider = nullptr;
    S().quit = false;
}

namespace {
// A touch as a finger makes it: down in one frame, up in the next, at a screen point
// (pixels, origin bottom-left), through the same input queue as real touches.
Automation::Json TapAt(Vector2 p) {
    World* w = Automation::TargetWorld();
    if (!w) throw Automation::CommandError{"no world is running"};
    // The far edges are excluded: on a screen 1920 wide, x may be 0 or 1919.5 but not 1920.
    if (p.x < 0 || p.y < 0 || p.x >= static_cast<float>(Screen::width()) || p.y >= static_cast<float>(Screen::height()))
        throw Automation::CommandError{"the point (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") is off the screen"};
    // The hit is looked up and its path copied before any frame runs, since the tap may move or
    // destroy what lies under the point.
    std::string hit;
    if (auto* g = UI::UISystem::Of(*w).Raycast(p)) hit = g->gameObject()->Path();
    Input::InjectPointerDown(p.x, p.y);
    // The press needs a frame of its own before the release is queued, so that the game sees down
    // and up in separate frames.
    Automation::AdvanceFrames(1);
    Input::InjectPointerUp(p.x, p.y);
    Automation::AdvanceFrames(1);
    Automation::Json reply = {{"screen", {p.x, p.y}}};
    // "ui" is null when no graphic was hit, so the key is present either way.
    reply["ui"] = hit.empty() ? Automation::Json() : Automation::Json(hit);
    return reply;
}

Vector2 ReadPoint(const Automation::Json& j) {
    // Checks the shape first, so the two reads below can index the array freely.
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        throw Automation::CommandError{"\"screen\" must be [x, y] in pixels"};
    // Far beyond any screen, but inside a float: the off-screen check then names the point.
    constexpr double kFar = 1e9;
    return {static_cast<float>(Automation::NumberValue(j[0], "tap: \"screen\" x", -kFar, kFar)),
            static_cast<float>(Automation::NumberValue(j[1], "tap: \"screen\" y", -kFar, kFar))};
}
}  // namespace

void Automation::RegisterEngineCommands() {
    RegisterCommand("tap", [](const Json& c) -> Json {
        // "screen" wins when both fields are given, and "object" is then ignored.
        if (c.contains("screen")) return TapAt(ReadPoint(c["screen"]));
        if (!c.contains("object") || !c["object"].is_string()) throw CommandError{"tap needs \"object\" (a path) or \"screen\" ([x, y])"};
        const std::string path = c["object"];
        GameObject* go = FindObject(path);
        if (!go) throw CommandError{"tap: no object at \"" + path + "\""};
        if (!go->activeInHierarchy()) throw CommandError{"tap: \"" + path + "\" is not active"};
        Camera* cam = Camera::main();
        if (!cam) throw CommandError{"tap: there is no main camera"};
        const Vector3 sp = cam->WorldToScreenPoint(go->transform()->position());
        // A point behind the camera can still project to x and y within the screen, so depth is
        // checked before tapping there.
        if (sp.z <= 0) throw CommandError{"tap: \"" + path + "\" is behind the camera"};
        Json reply = TapAt({sp.x, sp.y});
        reply["object"] = path;
        return reply;
    });
    RegisterCommand("click", [](const Json& c) -> Json {
        World* w = TargetWorld();
        if (!w) throw CommandError{"no world is running"};
        UI::UISystem& ui = UI::UISystem::Of(*w);
        UI::Button* button = nullptr;
        if (c.contains("button") && c["button"].is_string()) {
            const std::string path = c["button"];
            GameObject* go = FindObject(path);
            if (!go) throw CommandError{"click: no object at \"" + path + "\""};
            button = go->GetComponent<UI::Button>();
            if (!button) throw CommandError{"click: \"" + path + "\" has no Button"};
            if (!go->activeInHierarchy()) throw CommandError{"click: \"" + path + "\" is not active"};
        } else if (c.contains("handler") && c["handler"].is_string()) {
            const std::string name = c["handler"];
            auto found = ui.FindButtonsByHandler(name);
            if (found.empty()) throw CommandError{"click: no active button is bound to " + name};
            // The reply's "ui" shows what actually lay under the point; if something covers the
            // button, it differs from "button".
            button = found.back();  // the top-most
        } else {
            throw CommandError{"click needs \"button\" (a path) or \"handler\" (a method name)"};
        }
        UI::RectTransform* rect = ui.RectOf(button->gameObject());
        if (!rect) throw CommandError{"click: the button has no RectTransform"};
        // Named before the tap: a click that reloads the scene destroys the button.
        const std::string clicked = button->gameObject()->Path();
        Json reply = TapAt(ui.ScreenCenterOf(rect));
        reply["button"] = clicked;
        return reply;
    });
    RegisterCommand("screenshot", [](const Json& c) -> Json {
        if (!c.contains("path") || !c["path"].is_string()) throw CommandError{"screenshot needs \"path\""};
        World* w = TargetWorld();
        if (!w) throw CommandError{"no world is running"};
        std::string error;
        if (!AppLoop::SaveScreenshot(*w, c["path"].get<std::string>(), &error)) throw CommandError{"screenshot: " + error};
        return {{"path", c["path"]}};
    });
    RegisterCommand("advance", [](const Json& c) -> Json {
        const double s = Number(c, "seconds", 0, 36000);
        // Rounds to the nearest frame: 1 second gives 60, 0.01 gives 0.6 and so 1 frame, 0.005
        // gives 0.3 and so none. The upper limit of 36000 seconds is 2160000 frames.
        long frames = static_cast<long>(s / FrameSeconds + 0.5);
        AdvanceFrames(frames);
        return {{"frames", frames}, {"time", Time::time()}};
    });
    RegisterCommand("find", [](const Json& c) -> Json {
        if (c.contains("object")) {
            if (!c["object"].is_string()) throw CommandError{"find: \"object\" must be a path"};
            GameObject* go = FindObject(c["object"]);
            // An absent object is an answer, not an error: the reply has ok:true and exists:false.
            // Having no world gives the same result.
            if (!go) return {{"exists", false}};
            Json j = ObjectInfo(go);
            j["exists"] = true;
            return j;
        }
        if (c.contains("component")) {
            if (!c["component"].is_string()) throw CommandError{"find: \"component\" must be a type name"};
            const std::string type = c["component"];
            Json list = Json::array();
            World* w = TargetWorld();
            if (w) {
                // Type names are compared whole. An object appears once for each matching
                // component, so two of the same type list it twice.
                for (Transform* r : w->roots())
                    for (Component* comp : r->gameObject()->GetComponentsInChildren<Component>(true))
                        if (type == comp->TypeName()) list.push_back(ObjectInfo(comp->gameObject()));
            }
            return {{"objects", list}};
        }
        throw CommandError{"find needs \"object\" or \"component\""};
    });
    RegisterCommand("state", [](const Json&) -> Json {
        Json j = Json::object();
        // Providers are called now, so the values are those at the time of the request. One that
        // throws makes the whole reply an error, not just its own field.
        for (auto& [name, provider] : S().stateFields) j[name] = provider();
        return j;
    });
    RegisterCommand("app", [](const Json& c) -> Json {
        // A missing event reads as an empty string and ends in the last branch's error; one that
        // is not a string throws a JSON type error, which Execute reports.
        const std::string e = c.value("event", "");
        World* w = TargetWorld();
        if (!w) throw CommandError{"no world is running"};
        if (e == "pause") w->SendApplicationPause(true);
        else if (e == "resume") w->SendApplicationPause(false);
        else if (e == "focus_lost") w->SendApplicationFocus(false);
        else if (e == "focus_gained") w->SendApplicationFocus(true);
        else throw CommandError{"app: event must be pause, resume, focus_lost or focus_gained"};
        return {};
    });
    RegisterCommand("clock", [](const Json& c) -> Json {
        if (c.contains("set")) {
            if (!c["set"].is_string()) throw CommandError{"clock: \"set\" must be an ISO date-time"};
            auto at = DateTime::ParseIso(c["set"].get<std::string>());
            if (!at) throw CommandError{"clock: cannot read \"" + c["set"].get<std::string>() + "\" as a date-time"};
            Clock::Set(*at);
        } else if (c.contains("advance_hours")) {
            // No span longer than the whole calendar, and the clock stays on it.
            constexpr double kCalendarHours = 10000.0 * 366 * 24;
            const double hours = Number(c, "advance_hours", -kCalendarHours, kCalendarHours);
            const DateTime now = Clock::Now();
            // Computed in double so that a large span cannot wrap a 64-bit tick count before the
            // comparison with the calendar's ends. The clock is moved only after that check, so a
            // refused request leaves it as it was.
            const double ticks = static_cast<double>(now.ticks) + hours * 3600.0 * DateTime::TicksPerSecond;
            if (ticks < static_cast<double>(DateTime::MinValue().ticks) || ticks > static_cast<double>(DateTime::MaxValue().ticks))
                throw CommandError{"clock: advancing " + std::to_string(hours) + " hours from " + now.ToIso() +
                                   " leaves the calendar (0001-01-01 to 9999-12-31)"};
            Clock::Advance(hours * 3600.0);
        } else {
            throw CommandError{"clock needs \"set\" or \"advance_hours\""};
        }
        return {{"now", Clock::Now().ToIso()}};
    });
    RegisterCommand("quit", [](const Json&) -> Json {
        // Only raises the flag: this command's reply is still written, and then RunLine returns
        // false.
        S().quit = true;
        return {};
    });
    RegisterCommand("console", [](const Json& c) -> Json {
        DebugConsole& console = DebugConsole::Current();
        ConsoleResult r;
        if (c.contains("action")) {
            if (!c["action"].is_string()) throw CommandError{"console: \"action\" must be a name"};
            r = console.RunAction(c["action"].get<std::string>());
        } else if (c.contains("variable")) {
            if (!c["variable"].is_string()) throw CommandError{"console: \"variable\" must be a name"};
            const std::string name = c["variable"];
            if (!c.contains("value")) throw CommandError{"console: a variable needs \"value\""};
            const Json& v = c["value"];
            // Any number goes to IntegerValue, so 2.5 is refused with the range in the message and
            // the cast to int cannot lose anything.
            if (v.is_number())
                r = console.SetVariable(name, static_cast<int>(IntegerValue(v, "console: \"value\"", std::numeric_limits<int>::min(),
                                                                            std::numeric_limits<int>::max())));
            else if (v.is_string()) r = console.SetVariable(name, std::string_view(v.get_ref<const std::string&>()));
            else throw CommandError{"console: \"value\" must be a whole number or an option's name"};
        } else {
            throw CommandError{"console needs \"action\" or \"variable\""};
        }
        // Turns the console's own refusal into an ordinary command error.
        if (!r.ok) throw CommandError{r.error};
        return {};
    });
    // What the outside services did, as events in the trace.
    AudioBackend::Current().onPlay.Add(HandlerKey::Token(&S(), 1), [](const std::string& clip, float volume) {
        Event("sfx", {{"clip", clip}, {"volume", volume}});
    });
    // Each subscription has its own number beside the shared owner address. A new one needs an
    // unused number and a matching Remove in Reset, or it would outlive the registrations.
    Haptics::Current().onPlay.Add(HandlerKey::Token(&S(), 2), [](HapticType type) {
        Event("haptic", {{"type", HapticTypeName(type)}});
    });
    Application::urlOpened.Add(HandlerKey::Token(&S(), 3), [](const std::string& url) { Event("url", {{"url", url}}); });
    AnalyticsServices::onDelivered.Add(HandlerKey::Token(&S(), 4), [](const AnalyticsDelivery& d) {
        nlohmann::ordered_json fields = nlohmann::ordered_json::object();
        fields["provider"] = d.service;
        fields["name"] = d.name;
        fields["params"] = d.params;
        OrderedEvent("analytics", fields);
    });
    // The analytics clients' network, to see them buffer; the reply counts what waits.
    RegisterCommand("analytics", [](const Json& c) -> Json {
        // The field is optional: without it the command only reports. When given, the switch is
        // made before the counts are taken.
        if (c.contains("network")) {
            if (!c["network"].is_boolean()) throw CommandError{"analytics: \"network\" must be true or false"};
            AnalyticsServices::SetNetworkAvailable(c["network"].get<bool>());
        }
        Json pending = Json::object();
        for (const char* service : {"AppMetrica", "AppsFlyer", "Facebook", "Firebase"})
            pending[service] = AnalyticsOutbox::PendingCount(service);
        return {{"network", AnalyticsServices::NetworkAvailable()}, {"pending", pending}};
    });
    RegisterStateField("time", [] { return Json(Time::time()); });
    RegisterStateField("frame", [] { return Json(Time::frameCount()); });
    RegisterStateField("clock", [] { return Json(Clock::Now().ToIso()); });
}

}  // namespace Engine
