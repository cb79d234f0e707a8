/*
 * Converts calendar dates to 100-nanosecond ticks and back, and keeps an adjustable local clock on
 * top of them. ParseIso and SystemLocalNow build dates through FromCivil, while ToIso takes them
 * apart through ToCivil. The clock is either the system time plus a shift, or a set point that
 * runs on with the real-time counter; its state is four globals with no lock. OnRealtimeReset has
 * to run before that counter restarts, or a set clock would jump.
 */
#include "platform/core/Clock.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

namespace Engine {
namespace {
// Days from 0001-01-01 to the given civil date (Howard Hinnant's algorithm, shifted).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so a leap day comes last and January and February belong to
    // the year before. 0001-01-01 gives year 0 and doy 306, and 306 - 719468 + 719162 is day 0.
    y -= m <= 2;
    // Division truncates towards zero, so a negative year is shifted first to round down; this
    // keeps yoe within 0..399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const std::int64_t daysSince1970 = era * 146097 + static_cast<std::int64_t>(doe) - 719468;
    return daysSince1970 + 719162;  // 0001-01-01 is 719162 days before 1970-01-01
}

void CivilFromDays(std::int64_t days, int& y, int& m, int& d) {
    std::int64_t z = days - 719162 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The corrections take the leap days out of doe, so that the last day of a leap year is not
    // counted into the next year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t yy = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

// While set, the time is g_setPoint plus what the counter gained since g_realAtSet, and g_shift is
// ignored.
bool g_set = false;
DateTime g_setPoint;
double g_realAtSet = 0;
double g_shift = 0;  // seconds added to the system clock when not set
}  // namespace

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, double second) {
    // Fields are not checked here: 30 February rolls over into March, which ParseIso relies on to
    // detect it.
    std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    std::int64_t t = days * TicksPerDay + (static_cast<std::int64_t>(hour) * 3600 + minute * 60) * TicksPerSecond;
    t += static_cast<std::int64_t>(std::llround(second * TicksPerSecond));
    return {t};
}

namespace {
// Ticks of a span in seconds, held to what can separate two dates of the range (a span
// beyond it saturates any addition anyway).
std::int64_t SpanTicks(double seconds) {
    if (std::isnan(seconds)) return 0;
    const double t = seconds * static_cast<double>(DateTime::TicksPerSecond);
    // As a double, MaxValue rounds up by one tick, so the limits return the exact integer instead.
    // They also keep infinite and huge values away from llround.
    const double limit = static_cast<double>(DateTime::MaxValue().ticks);
    if (t >= limit) return DateTime::MaxValue().ticks;
    if (t <= -limit) return -DateTime::MaxValue().ticks;
    return static_cast<std::int64_t>(std::llround(t));
}
}  // namespace

DateTime DateTime::FromTotalSeconds(double seconds) { return DateTime{SpanTicks(seconds)}.Clamped(); }

DateTime DateTime::AddSeconds(double s) const {
    const DateTime from = Clamped();
    const std::int64_t span = SpanTicks(s);
    // Both lie within ±MaxValue, so the sum cannot overflow.
    return DateTime{from.ticks + span}.Clamped();
}

double SecondsBetween(DateTime a, DateTime b) {
    // In 128 bits the difference of any two 64-bit tick counts is exact.
    const __int128 d = static_cast<__int128>(a.ticks) - static_cast<__int128>(b.ticks);
    // Whole seconds and the remainder are converted apart, because a double holds tick counts
    // exactly only up to 2^53, about 28 years. Both parts carry the same sign: -1.5 s is -1 and
    // -0.5.
    const __int128 whole = d / DateTime::TicksPerSecond;
    const __int128 rest = d % DateTime::TicksPerSecond;
    return static_cast<double>(whole) + static_cast<double>(rest) / DateTime::TicksPerSecond;
}

int WholeSecondsBetween(DateTime a, DateTime b) {
    const __int128 s = (static_cast<__int128>(a.ticks) - static_cast<__int128>(b.ticks)) / DateTime::TicksPerSecond;
    if (s > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (s < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(s);
}

DateTime::Civil DateTime::ToCivil() const {
    Civil c{};
    std::int64_t days = ticks / TicksPerDay;
    std::int64_t rem = ticks % TicksPerDay;
    // Division truncates towards zero, so a negative count borrows a day: tick -1 is the last tick
    // of day -1, not of day 0.
    if (rem < 0) { rem += TicksPerDay; --days; }
    CivilFromDays(days, c.year, c.month, c.day);
    std::int64_t secs = rem / TicksPerSecond;
    c.hour = static_cast<int>(secs / 3600);
    c.minute = static_cast<int>((secs / 60) % 60);
    c.second = static_cast<int>(secs % 60);
    return c;
}

int DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    std::int64_t days = Clamped().ticks / TicksPerDay;
    return static_cast<int>((days + 1) % 7);
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0;
    double s = 0;
    std::string t(text);
    if (!t.empty() && (t.back() == 'Z')) t.pop_back();
    int n = 0;
    // Patterns are tried from longest to shortest. %n stores how many characters were read and is
    // not counted in the result, so comparing it with the size rejects trailing text.
    if (std::sscanf(t.c_str(), "%4d-%2d-%2dT%2d:%2d:%lf%n", &y, &mo, &d, &h, &mi, &s, &n) == 6 && n == static_cast<int>(t.size())) {
    } else if (s = 0, std::sscanf(t.c_str(), "%4d-%2d-%2dT%2d:%2d%n", &y, &mo, &d, &h, &mi, &n) == 5 && n == static_cast<int>(t.size())) {
    } else if (h = mi = 0, std::sscanf(t.c_str(), "%4d-%2d-%2d%n", &y, &mo, &d, &n) == 3 && n == static_cast<int>(t.size())) {
    } else {
        return std::nullopt;
    }
    // Second 60 is let through as a leap second; 10:15:60 becomes 10:16:00.
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s >= 61)
        return std::nullopt;
    DateTime dt = FromCivil(y, mo, d, h, mi, s);
    if (!dt.IsValid() || dt.ToCivil().day != d) return std::nullopt;  // 2026-02-30 and the like
    return dt;
}

std::string DateTime::ToIso() const {
    Civil c = ToCivil();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", c.year, c.month, c.day, c.hour, c.minute, c.second);
    return buf;
}

DateTime Clock::SystemLocalNow() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t tt = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&tt, &local);
    // time_t holds whole seconds, so the fraction comes from the same reading; a second reading
    // could fall in another second.
    auto sub = duration_cast<microseconds>(now.time_since_epoch()).count() % 1'000'000;
    return DateTime::FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                               local.tm_sec + static_cast<double>(sub) / 1e6);
}

DateTime Clock::Now() {
    if (g_set) return g_setPoint.AddSeconds(Time::realtimeSinceStartup() - g_realAtSet);
    return SystemLocalNow().AddSeconds(g_shift);
}

void Clock::Set(DateTime at) {
    g_set = true;
    g_setPoint = at.Clamped();
    g_realAtSet = Time::realtimeSinceStartup();
}

void Clock::Advance(double seconds) {
    // Only the set point moves; g_realAtSet stays, so time already run since Set still counts.
    if (g_set) g_setPoint = g_setPoint.AddSeconds(seconds);
    else if (!std::isnan(seconds)) {
        // The shift never needs to be larger than the whole range.
        const double most = static_cast<double>(DateTime::MaxValue().ticks / DateTime::TicksPerSecond);
        g_shift = std::clamp(g_shift + seconds, -most, most);
    }
}

void Clock::OnRealtimeReset() {
    if (!g_set) return;
    // Now() must still see the old counter. Set to 12:00 at counter 30 and reset at 45, the clock
    // is anchored at 12:00:15 with counter 0.
    g_setPoint = Now();
    g_realAtSet = 0;
}

void Clock::UseSystemTime() { g_set = false; g_shift = 0; }
bool Clock::IsSet() { return g_set; }

}  // namespace Engine
