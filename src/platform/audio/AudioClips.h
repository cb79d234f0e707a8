#pragma once
#include "platform/audio/AudioClip.h"

#include <string>

namespace Engine {

// Clips by resource path ("Sounds/KX_button" -> Sounds/KX_button.wav), found through
// Resources::Locate (the overlay, the build's generated assets where the synthesised
// effects are written, then the root), loaded once and cached. The cache is dropped when
// the resource folders change.
class AudioClips {
public:
    static AudioClipResult Load(const std::string& resourcePath);
    static void ClearCache();
};

}  // namespace Engine
