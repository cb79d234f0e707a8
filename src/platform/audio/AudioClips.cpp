#include "platform/audio/AudioClips.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>

#ifndef QUILLO_GENERATED_ASSETS_DIR
#define QUILLO_GENERATED_ASSETS_DIR "assets"
#endif
#ifndef QUILLO_ASSETS_DIR
#define QUILLO_ASSETS_DIR "assets"
#endif

namespace Engine {
namespace {

struct State {
    std::vector<std::string> roots;
    std::map<std::string, AudioClipPtr> cache;
    std::mutex mutex;
};

std::vector<std::string> DefaultRoots() { return {QUILLO_GENERATED_ASSETS_DIR, QUILLO_ASSETS_DIR}; }

State& S() {
    static State s{DefaultRoots(), {}, {}};
    return s;
}

// Resource paths are relative and stay inside the root.
bool SafeRelative(const std::string& p) {
    const std::filesystem::path path(p);
    if (p.empty() || path.is_absolute()) return false;
    for (const auto& part : path) if (part == "..") return false;
    return true;
}

}  // namespace

AudioClipResult AudioClips::Load(const std::string& resourcePath) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    if (auto it = s.cache.find(resourcePath); it != s.cache.end()) return {it->second, {}};
    if (!SafeRelative(resourcePath))
        return {nullptr, "audio clip \"" + resourcePath + "\": resource paths must be relative and stay inside the assets folder"};

    const bool hasExtension = resourcePath.size() > 4 && resourcePath.compare(resourcePath.size() - 4, 4, ".wav") == 0;
    const std::string file = hasExtension ? resourcePath : resourcePath + ".wav";
    std::string tried;
    for (const std::string& root : s.roots) {
        const std::filesystem::path full = std::filesystem::path(root) / file;
        std::ifstream in(full, std::ios::binary);
        if (!in) {
            tried += (tried.empty() ? "" : ", ") + full.string();
            continue;
        }
        in.seekg(0, std::ios::end);
        const auto size = static_cast<std::streamoff>(in.tellg());
        in.seekg(0, std::ios::beg);
        std::vector<std::uint8_t> bytes(size > 0 ? static_cast<std::size_t>(size) : 0);
        if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size))
            return {nullptr, full.string() + ": read failed"};
        const std::string clipPath = hasExtension ? resourcePath.substr(0, resourcePath.size() - 4) : resourcePath;
        AudioClipResult r = DecodeWav(clipPath, bytes.data(), bytes.size(), full.string());
        if (r) s.cache.emplace(resourcePath, r.clip);
        return r;
    }
    return {nullptr, "audio clip \"" + resourcePath + "\": file not found (looked for " + tried + ")"};
}

void AudioClips::SetRoot(std::string folder) { SetRoots({std::move(folder)}); }

void AudioClips::SetRoots(std::vector<std::string> folders) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.roots = std::move(folders);
    s.cache.clear();  // a clip found under the old roots may not exist under the new ones
}

const std::vector<std::string>& AudioClips::Roots() { return S().roots; }
void AudioClips::ResetRoots() { SetRoots(DefaultRoots()); }

void AudioClips::ClearCache() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.cache.clear();
}

}  // namespace Engine
