#include "platform/audio/AudioClips.h"

#include "platform/assets/Resources.h"

#include <fstream>
#include <map>
#include <mutex>

namespace Engine {
namespace {

struct State {
    std::map<std::string, AudioClipPtr> cache;
    std::uint64_t foldersVersion = 0;  // Resources' folders the cache was filled from
    std::mutex mutex;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

AudioClipResult AudioClips::Load(const std::string& resourcePath) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    // A clip found in the old folders may not exist in the new ones.
    if (const std::uint64_t now = Resources::FoldersVersion(); now != s.foldersVersion) {
        s.cache.clear();
        s.foldersVersion = now;
    }
    if (auto it = s.cache.find(resourcePath); it != s.cache.end()) return {it->second, {}};

    const bool hasExtension = resourcePath.size() > 4 && resourcePath.compare(resourcePath.size() - 4, 4, ".wav") == 0;
    const std::string clipPath = hasExtension ? resourcePath.substr(0, resourcePath.size() - 4) : resourcePath;
    static constexpr std::string_view kWav[] = {".wav"};
    auto found = Resources::Locate(clipPath, kWav);
    if (!found) return {nullptr, "audio clip \"" + resourcePath + "\": " + found.error};

    const std::string& file = found.value.file;
    std::ifstream in(file, std::ios::binary);
    if (!in) return {nullptr, file + ": cannot open the file"};
    in.seekg(0, std::ios::end);
    const auto size = static_cast<std::streamoff>(in.tellg());
    in.seekg(0, std::ios::beg);
    std::vector<std::uint8_t> bytes(size > 0 ? static_cast<std::size_t>(size) : 0);
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) return {nullptr, file + ": read failed"};
    AudioClipResult r = DecodeWav(clipPath, bytes.data(), bytes.size(), file);
    if (r) s.cache.emplace(resourcePath, r.clip);
    return r;
}

void AudioClips::ClearCache() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.cache.clear();
}

}  // namespace Engine
