/*
 * Keeps clips by name in a process-wide map of shared pointers to const, so replacing or removing
 * an entry leaves a clip alive for whoever still holds it. The map has no lock, so calls from
 * several threads must not overlap.
 */
#include "platform/anim/AnimationClips.h"

#include <map>

namespace Engine {
namespace {
std::map<std::string, std::shared_ptr<const AnimationClip>>& Library() {
    static std::map<std::string, std::shared_ptr<const AnimationClip>> clips;
    return clips;
}
}  // namespace

std::shared_ptr<const AnimationClip> AnimationClips::Register(const std::string& name, AnimationClip clip) {
    clip.name = name;
    // Sorted now because events may have been pushed directly, and the clip is const from here on.
    clip.SortEvents();
    auto shared = std::make_shared<const AnimationClip>(std::move(clip));
    Library()[name] = shared;
    return shared;
}

std::shared_ptr<const AnimationClip> AnimationClips::Find(const std::string& name) {
    auto it = Library().find(name);
    return it == Library().end() ? nullptr : it->second;
}

bool AnimationClips::Unregister(const std::string& name) { return Library().erase(name) > 0; }

std::vector<std::string> AnimationClips::Names() {
    std::vector<std::string> out;
    for (const auto& [n, c] : Library()) out.push_back(n);
    return out;
}

void AnimationClips::Clear() { Library().clear(); }

}  // namespace Engine
