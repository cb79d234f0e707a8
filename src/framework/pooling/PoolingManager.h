#pragma once

namespace Vantor::Scripts::Systems::Pooling {

// Object pools pre-filled at launch.
// Its launch operation is in the registry now; its behaviour comes with its own work.
class PoolingManager {
public:
    static void Initialize();
    static void ResetStatics();
};

}  // namespace Vantor::Scripts::Systems::Pooling
