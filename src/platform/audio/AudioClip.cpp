#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Engine {

AudioClip::AudioClip(std::string path, std::vector<std::int16_t> samples, int channels, int frequency)
    : path_(std::move(path)), samples_(std::move(samples)), channels_(channels), frequency_(frequency) {
    const auto slash = path_.find_last_of('/');
    name_ = slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

namespace {

std::uint32_t U32(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

AudioClipResult Fail(std::string_view label, const std::string& what) {
    return {nullptr, std::string(label) + ": " + what};
}

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

std::int16_t FromFloat(float f) {
    if (!std::isfinite(f)) return 0;
    f = std::clamp(f, -1.f, 1.f);
    return static_cast<std::int16_t>(std::lround(f * 32767.f));
}

}  // namespace

AudioClipResult DecodeWav(std::string path, const std::uint8_t* data, std::size_t size, std::string_view label) {
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        return Fail(label, "not a RIFF WAVE file");

    const std::uint8_t* fmt = nullptr;
    std::size_t fmtSize = 0;
    const std::uint8_t* pcm = nullptr;
    std::size_t pcmSize = 0;
    std::size_t at = 12;
    while (at + 8 <= size) {
        const std::uint8_t* id = data + at;
        const std::size_t chunkSize = U32(data + at + 4);
        const std::size_t body = at + 8;
        if (chunkSize > size - body) {
            return Fail(label, "chunk '" + std::string(reinterpret_cast<const char*>(id), 4) +
                                   "' claims " + std::to_string(chunkSize) + " bytes but only " +
                                   std::to_string(size - body) + " remain (truncated file)");
        }
        if (std::memcmp(id, "fmt ", 4) == 0) { fmt = data + body; fmtSize = chunkSize; }
        else if (std::memcmp(id, "data", 4) == 0) { pcm = data + body; pcmSize = chunkSize; }
        at = body + chunkSize + (chunkSize & 1);  // chunks are padded to even sizes
    }
    if (!fmt) return Fail(label, "missing 'fmt ' chunk");
    if (fmtSize < 16) return Fail(label, "'fmt ' chunk too short (" + std::to_string(fmtSize) + " bytes)");
    if (!pcm) return Fail(label, "missing 'data' chunk");

    std::uint16_t format = U16(fmt);
    const int channels = U16(fmt + 2);
    const std::uint32_t rate = U32(fmt + 4);
    const int bits = U16(fmt + 14);
    if (format == kFormatExtensible) {
        if (fmtSize < 40) return Fail(label, "extensible 'fmt ' chunk too short");
        format = U16(fmt + 24);  // first two bytes of the sub-format GUID carry the tag
    }
    if (format != kFormatPcm && format != kFormatFloat)
        return Fail(label, "unsupported sample format " + std::to_string(format) + " (PCM or float only)");
    if (channels < 1 || channels > 2)
        return Fail(label, "unsupported channel count " + std::to_string(channels) + " (mono or stereo only)");
    if (rate < 1000 || rate > 384000) return Fail(label, "implausible sample rate " + std::to_string(rate));
    const bool bitsOk = format == kFormatFloat ? bits == 32 : (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    if (!bitsOk) return Fail(label, "unsupported bits per sample " + std::to_string(bits));

    const std::size_t bytesPerSample = static_cast<std::size_t>(bits / 8);
    const std::size_t frameBytes = bytesPerSample * static_cast<std::size_t>(channels);
    const std::size_t frames = pcmSize / frameBytes;
    if (frames == 0) return Fail(label, "'data' chunk holds no samples");

    std::vector<std::int16_t> out(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::uint8_t* s = pcm + i * bytesPerSample;
        if (format == kFormatFloat) {
            float f;
            std::memcpy(&f, s, 4);
            out[i] = FromFloat(f);
        } else if (bits == 8) {
            out[i] = static_cast<std::int16_t>((int(s[0]) - 128) << 8);  // 8-bit WAV is unsigned
        } else {
            // Keep the top 16 bits of wider samples.
            out[i] = static_cast<std::int16_t>(s[bytesPerSample - 2] | (s[bytesPerSample - 1] << 8));
        }
    }
    return {std::make_shared<const AudioClip>(std::move(path), std::move(out), channels, static_cast<int>(rate)), {}};
}

}  // namespace Engine
