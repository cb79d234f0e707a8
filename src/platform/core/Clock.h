#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Local date-time as 100-nanosecond ticks since 0001-01-01 00:00 (proleptic Gregorian).
struct DateTime {
    std::int64_t ticks = 0;

    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;

    // The range every date the game keeps must lie in: 0001-01-01 to the last tick of
    // 9999-12-31. Dates from outside (the protocol, the store, a clock being set) are
    // checked with IsValid where they enter; arithmetic stays inside it (saturates).
    static constexpr DateTime MinValue() { return {0}; }
    static constexpr DateTime MaxValue() { return {3'155'378'975'999'999'999}; }
    constexpr bool IsValid() const { return ticks >= MinValue().ticks && ticks <= MaxValue().ticks; }
    // The nearest date inside the range.
    constexpr DateTime Clamped() const { return ticks < 0 ? MinValue() : ticks > MaxValue().ticks ? MaxValue() : *this; }
    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, double second = 0);
    // Accepts "YYYY-MM-DD", "YYYY-MM-DDTHH:MM" and "YYYY-MM-DDTHH:MM:SS[.fff]".
    static std::optional<DateTime> ParseIso(std::string_view text);
    std::string ToIso() const;

    double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
    // Both saturate at the ends of the range; NaN counts as no time at all.
    static DateTime FromTotalSeconds(double seconds);
    DateTime AddSeconds(double s) const;
    DateTime AddHours(double h) const { return AddSeconds(h * 3600.0); }
    DateTime AddDays(double d) const { return AddSeconds(d * 86400.0); }

    struct Civil { int year, month, day, hour, minute, second; };
    Civil ToCivil() const;
    int DayOfWeek() const;  // 0 = Sunday

    auto operator<=>(const DateTime&) const = default;
};

// Seconds between two date-times (a - b). Exact to the tick inside the range, and free of
// overflow for any two values (a damaged stored date included).
double SecondsBetween(DateTime a, DateTime b);
// The same in whole seconds (towards zero), held to the range of int: a report's time
// field of a clock set a century ahead reads 2147483647, not a wrapped negative number.
int WholeSecondsBetween(DateTime a, DateTime b);

// The local clock. Tests and automation can set it or shift it; once set it runs on
// from that moment with the engine's real-time counter, which headless mode advances
// by fixed frame time, so day-based rules stay deterministic.
class Clock {
public:
    static DateTime Now();
    // A moment outside DateTime's range is held to its nearest end.
    static void Set(DateTime at);
    static void Advance(double seconds);
    static void UseSystemTime();
    static bool IsSet();
    static DateTime SystemLocalNow();
    // The real-time counter is about to start again from 0 (a new world): keep the moment.
    static void OnRealtimeReset();
};

}  // namespace Engine
