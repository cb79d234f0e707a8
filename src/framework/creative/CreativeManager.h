#pragma once

namespace Vantor::Scripts::Systems::Creative {

// Creative tools; its launch does nothing.
// Its launch operation is in the registry now; its behaviour comes with its own work.
class CreativeManager {
public:
    static void Initialize();
    static void ResetStatics();
};

}  // namespace Vantor::Scripts::Systems::Creative
