#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

// The engine's logger. Game code logs through Info/Error, which honour the on/off
// switch the debugging settings set at launch. System() bypasses the switch: it is for
// the engine's own reports (a damaged save file) that must reach a developer anyway.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void System(LogLevel level, std::string_view text);

    static bool Enabled();
    static void SetEnabled(bool enabled);

    // Replaces where lines go (standard error by default). Returns the previous sink.
    static Sink SetSink(Sink sink);
    static void ResetSink();
    static const char* LevelName(LogLevel level);
};

}  // namespace Engine
