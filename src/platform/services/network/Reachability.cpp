/*
 * Answers from the override when one is set, otherwise scans the system's interface list afresh,
 * stopping at the first match.
 */
#include "platform/services/network/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace Engine {

bool Reachability::IsReachable() {
    if (override_) return *override_;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool reachable = false;
    for (ifaddrs* i = list; i && !reachable; i = i->ifa_next) {
        // getifaddrs lists an interface without an address with this null.
        if (!i->ifa_addr) continue;
        const int family = i->ifa_addr->sa_family;
        const unsigned flags = i->ifa_flags;
        // An unplugged port can be UP yet not RUNNING.
        reachable = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
                    !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return reachable;
}

}  // namespace Engine
