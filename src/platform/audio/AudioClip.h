#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Where a RIFF WAVE file keeps its sound, and in what form: what the header says, checked.
struct WavLayout {
    std::uint16_t format = 1;  // 1 PCM, 3 float (an extensible header's sub-format)
    int channels = 1;
    int frequency = 0;
    int bits = 16;
    std::size_t dataOffset = 0;  // of the 'data' chunk's first byte, from the file's start
    std::size_t frames = 0;
};

// Decoded sound: interleaved signed 16-bit PCM. Clips are immutable once loaded and
// shared between sources, so backends may cache converted copies keyed by the clip.
// A clip read from a file knows its form and length from the header; its samples are
// converted on the first samples() (only a backend that sounds asks), so headless runs
// never decode a sound.
class AudioClip {
public:
    AudioClip(std::string path, std::vector<std::int16_t> samples, int channels, int frequency);
    // Samples read from `file` when first asked for; `layout` was checked when it loaded.
    AudioClip(std::string path, std::string file, const WavLayout& layout);

    // The file name without folder ("KX_button"), as traces and logs show it.
    const std::string& name() const { return name_; }
    // The resource path it was loaded from ("Sounds/KX_button").
    const std::string& path() const { return path_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    std::size_t frames() const { return frames_; }
    float length() const { return frequency_ > 0 ? static_cast<float>(frames()) / static_cast<float>(frequency_) : 0.f; }
    // Empty (and said once in the log, naming the file) when the file cannot be read any
    // more as it was at load.
    const std::vector<std::int16_t>& samples() const;

private:
    void Decode() const;

    std::string path_;
    std::string name_;
    std::string file_;  // empty for a clip made from samples
    WavLayout layout_;
    mutable std::once_flag decoded_;
    mutable std::vector<std::int16_t> samples_;
    int channels_;
    int frequency_;
    std::size_t frames_;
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

// The same checks on a file, reading only its chunk headers; the clip decodes its samples
// on first use. A damaged file gets the message DecodeWav gives for its bytes.
AudioClipResult LoadWavFile(std::string path, const std::string& file, std::string_view label);

}  // namespace Engine
