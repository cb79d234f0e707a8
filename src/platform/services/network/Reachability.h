#pragma once
// Whether the device has some way to reach the internet, as phones report it: a network
// interface other than loopback that is up and has an address. No traffic is sent.
#include <optional>

namespace Engine {

class Reachability {
public:
    static bool IsReachable();
    // Tests pretend to be offline or online; nullopt asks the device again.
    static void SetOverride(std::optional<bool> reachable) { override_ = reachable; }

private:
    static inline std::optional<bool> override_;
};

}  // namespace Engine
