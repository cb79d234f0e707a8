/*
 * Sends log lines to one replaceable sink and failed assertions to one optional handler. Info,
 * Warning and Error obey the on/off switch, System does not, and all four end at CurrentSink. Sink
 * and handler live in function-local statics built on first use, so logging works even while other
 * globals are being constructed.
 */
#include "platform/core/Log.h"
#include "platform/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace Engine {
namespace {
bool g_enabled = true;

void StderrSink(LogLevel level, std::string_view text) {
    // A string_view need not end in a zero byte, so its length is passed as the print precision.
    std::fprintf(stderr, "[%s] %.*s\n", Log::LevelName(level), static_cast<int>(text.size()), text.data());
}

Log::Sink& CurrentSink() {
    static Log::Sink sink = StderrSink;
    return sink;
}

AssertHandler& CurrentAssertHandler() {
    static AssertHandler handler;
    return handler;
}
}  // namespace

void Log::Info(std::string_view text) { if (g_enabled) CurrentSink()(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { if (g_enabled) CurrentSink()(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { if (g_enabled) CurrentSink()(LogLevel::Error, text); }
void Log::System(LogLevel level, std::string_view text) { CurrentSink()(level, text); }
bool Log::Enabled() { return g_enabled; }
void Log::SetEnabled(bool enabled) { g_enabled = enabled; }

Log::Sink Log::SetSink(Sink sink) {
    Sink old = std::move(CurrentSink());
    // An empty sink falls back to standard error, which keeps CurrentSink callable.
    CurrentSink() = sink ? std::move(sink) : Sink(StderrSink);
    return old;
}
void Log::ResetSink() { CurrentSink() = StderrSink; }

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

AssertHandler SetAssertHandler(AssertHandler handler) {
    AssertHandler old = std::move(CurrentAssertHandler());
    CurrentAssertHandler() = std::move(handler);
    return old;
}

void AssertFailed(const char* expr, const char* file, int line, const char* msg) {
    // A handler that returns lets the caller carry on past the failed check; with none set, the
    // process aborts.
    if (CurrentAssertHandler()) {
        CurrentAssertHandler()(expr, file, line, msg);
        return;
    }
    std::fprintf(stderr, "assertion failed: %s (%s) at %s:%d\n", expr, msg ? msg : "", file, line);
    std::abort();
}

}  // namespace Engine
