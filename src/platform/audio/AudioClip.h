#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Decoded sound: interleaved signed 16-bit PCM. Clips are immutable once loaded and
// shared between sources, so backends may cache converted copies keyed by the clip.
class AudioClip {
public:
    AudioClip(std::string path, std::vector<std::int16_t> samples, int channels, int frequency);

    // The file name without folder ("KX_button"), as traces and logs show it.
    const std::string& name() const { return name_; }
    // The resource path it was loaded from ("Sounds/KX_button").
    const std::string& path() const { return path_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    std::size_t frames() const { return channels_ > 0 ? samples_.size() / static_cast<std::size_t>(channels_) : 0; }
    float length() const { return frequency_ > 0 ? static_cast<float>(frames()) / static_cast<float>(frequency_) : 0.f; }
    const std::vector<std::int16_t>& samples() const { return samples_; }

private:
    std::string path_;
    std::string name_;
    std::vector<std::int16_t> samples_;
    int channels_;
    int frequency_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

struct AudioClipResult {
    AudioClipPtr clip;
    std::string error;  // names the file and what is wrong with it
    explicit operator bool() const { return clip != nullptr; }
};

// Reads a RIFF WAVE image: PCM 8/16/24/32-bit or 32-bit float, mono or stereo.
// `label` names the source in error messages.
AudioClipResult DecodeWav(std::string path, const std::uint8_t* data, std::size_t size, std::string_view label);

}  // namespace Engine
