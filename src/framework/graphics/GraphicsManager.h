#pragma once

namespace Vantor::Scripts::Systems::Graphics {

// Frame rate, quality and resolution by device memory.
// Its launch operation is in the registry now; its behaviour comes with its own work.
class GraphicsManager {
public:
    static void Initialize();
    static void ResetStatics();
};

}  // namespace Vantor::Scripts::Systems::Graphics
