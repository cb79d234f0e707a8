#pragma once

namespace Vantor::Scripts::Systems::Audio {

// Sound effects and the mute switch.
// Its launch operation is in the registry now; its behaviour comes with its own work.
class AudioManager {
public:
    static void Initialize();
    static void ResetStatics();
};

}  // namespace Vantor::Scripts::Systems::Audio
