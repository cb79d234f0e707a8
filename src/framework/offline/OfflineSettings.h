#pragma once

namespace Vantor::Scripts::Systems::Offline {

// Settings asset "Offline System/Settings".
struct OfflineSettings {
    int minDeltaSeconds = 0;
    int maxDeltaSeconds = 0;
};

}  // namespace Vantor::Scripts::Systems::Offline
