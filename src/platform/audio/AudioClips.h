#pragma once
#include "platform/audio/AudioClip.h"

#include <string>
#include <vector>

namespace Engine {

// Clips by resource path ("Sounds/KX_button" -> <root>/Sounds/KX_button.wav), loaded once
// and cached. Roots are searched in order: by default the build's generated assets
// (where the synthesised effects are written) and then the repository's assets folder.
class AudioClips {
public:
    static AudioClipResult Load(const std::string& resourcePath);

    static void SetRoot(std::string folder);               // a single root
    static void SetRoots(std::vector<std::string> folders);
    static const std::vector<std::string>& Roots();
    static void ResetRoots();                              // back to the defaults
    static void ClearCache();
};

}  // namespace Engine
