#pragma once

namespace Vantor::Scripts::Systems::Fade {

// The full-screen fade overlay.
// Its launch operation is in the registry now; its behaviour comes with its own work.
class FadeGameManager {
public:
    static void Initialize();
    static void ResetStatics();
};

}  // namespace Vantor::Scripts::Systems::Fade
