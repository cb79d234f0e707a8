#include "SandboxScene.h"

namespace Sandbox {

std::vector<SceneInfo>& SceneRegistry::All() {
    static std::vector<SceneInfo> scenes;  // built on first use: registrars run before main
    return scenes;
}

const SceneInfo* SceneRegistry::Find(const std::string& name) {
    for (const auto& s : All())
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace Sandbox
