/*
 * Answers questions about the machine from /proc/meminfo, the C++ runtime and uname, with a
 * fallback value for each when the source gives nothing.
 */
#include "platform/app/SystemInfo.h"

#include <sys/utsname.h>

#include <charconv>
#include <fstream>
#include <sstream>
#include <thread>

namespace Engine {

int SystemInfo::ParseMemTotalMegabytes(std::string_view text) {
    const std::string_view key = "MemTotal:";
    // at is either the key's position or npos; a match in the middle of a line is skipped by
    // moving past it.
    std::size_t at = 0;
    // The key must start a line: "SwapMemTotal:" or a value mentioning it does not count.
    while ((at = text.find(key, at)) != std::string_view::npos && at != 0 && text[at - 1] != '\n') at += key.size();
    if (at == std::string_view::npos) return 0;
    std::size_t p = at + key.size();
    while (p < text.size() && (text[p] == ' ' || text[p] == '\t')) ++p;
    long long kb = 0;
    const auto [end, ec] = std::from_chars(text.data() + p, text.data() + text.size(), kb);
    // Missing digits, a number too large for long long, and zero or less all count as malformed.
    if (ec != std::errc() || kb <= 0) return 0;
    std::string_view rest = text.substr(static_cast<std::size_t>(end - text.data()));
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    if (rest.substr(0, 2) != "kB") return 0;  // the kernel always says kB; anything else is not meminfo
    // Whole megabytes, rounded down: 16384000 kB gives 16000.
    return static_cast<int>(kb / 1024);
}

int SystemInfo::systemMemorySize() {
    // An override of 0 counts as set; only negative values fall through to the real size.
    if (memoryOverride_ >= 0) return memoryOverride_;
    // Read once per process, so a failed read is remembered as 0.
    static const int cached = [] {
        std::ifstream in("/proc/meminfo");
        std::stringstream ss;
        ss << in.rdbuf();
        return ParseMemTotalMegabytes(ss.str());
    }();
    return cached;
}

int SystemInfo::processorCount() {
    const unsigned n = std::thread::hardware_concurrency();
    // hardware_concurrency may return 0 when the count is unknown.
    return n ? static_cast<int>(n) : 1;
}

std::string SystemInfo::operatingSystem() {
    utsname u{};
    if (uname(&u) != 0) return "Linux";
    return std::string(u.sysname) + " " + u.release;
}

}  // namespace Engine
