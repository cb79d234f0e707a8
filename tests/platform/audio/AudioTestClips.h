#pragma once
#include "platform/audio/AudioClip.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace QuilloTest {

// A mono 440 Hz tone of the given length: loud enough to find in a mix.
inline Engine::AudioClipPtr ToneClip(const std::string& path, float seconds, int rate = 44100) {
    std::vector<std::int16_t> s(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<std::int16_t>(12000 * std::sin(2 * 3.14159265 * 440 * static_cast<double>(i) / rate));
    return std::make_shared<const Engine::AudioClip>(path, std::move(s), 1, rate);
}

}  // namespace QuilloTest
