#pragma once
// What the device is: memory, processors, graphics. Tests can pretend to be another device.
#include <string>
#include <string_view>

namespace Engine {

class SystemInfo {
public:
    // Physical memory in megabytes (MemTotal of /proc/meminfo), 0 if it cannot be read.
    static int systemMemorySize();
    static int processorCount();
    static std::string operatingSystem();
    static std::string deviceModel() { return "PC"; }
    static const std::string& graphicsDeviceName() { return graphicsDevice_; }
    static void SetGraphicsDeviceName(std::string n) { graphicsDevice_ = std::move(n); }

    // Pretend to have this much memory (a phone tier in tests); negative stops pretending.
    static void SetSystemMemorySizeOverride(int megabytes) { memoryOverride_ = megabytes; }
    // The MemTotal line of a meminfo text, in megabytes; 0 when absent or malformed.
    static int ParseMemTotalMegabytes(std::string_view meminfo);

private:
    static inline int memoryOverride_ = -1;
    static inline std::string graphicsDevice_ = "Null Device";
};

}  // namespace Engine
