#pragma once
// Process-wide clip library: templates and controllers name clips, the game registers
// the procedural ones at launch.
#include "platform/anim/AnimationClip.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class AnimationClips {
public:
    // Replaces a clip of the same name; animators bound earlier keep the clip they hold.
    // The clip's own name is set to the registered name.
    static std::shared_ptr<const AnimationClip> Register(const std::string& name, AnimationClip clip);
    static std::shared_ptr<const AnimationClip> Find(const std::string& name);
    static bool Unregister(const std::string& name);
    static std::vector<std::string> Names();
    static void Clear();
};

}  // namespace Engine
