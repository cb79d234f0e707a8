#include "platform/audio/AudioClips.h"

#include "platform/assets/Resources.h"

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

    // Only the header is read now: the samples are decoded when a backend that sounds
    // first asks for them.
    const std::string& file = found.value.file;
    AudioClipResult r = LoadWavFile(clipPath, file, file);
    if (r) s.cache.emplace(resourcePath, r.clip);
    return r;
}

void AudioClips::ClearCache() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.cache.clear();
}

}  // namespace Engine
