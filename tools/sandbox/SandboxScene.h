#pragma once
// Self-registering physics scenes. A scene builds itself into a world and reports its
// measurements; the headless runner (and later the renderer) drives it.
#include "platform/core/World.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Sandbox {

class Scene {
public:
    virtual ~Scene() = default;
    virtual void Build(Engine::World& world) = 0;
    // Called after each frame; t is the simulated time since Build.
    virtual void Update(double t) {}
    virtual void Measure(nlohmann::json& out) = 0;
    virtual double defaultSeconds() const { return 3.0; }
};

struct SceneInfo {
    std::string name;
    std::string description;
    std::function<std::unique_ptr<Scene>()> make;
};

class SceneRegistry {
public:
    static std::vector<SceneInfo>& All();
    static const SceneInfo* Find(const std::string& name);
};

template <class T>
struct Registrar {
    Registrar(const char* name, const char* description) {
        SceneRegistry::All().push_back({name, description, [] { return std::make_unique<T>(); }});
    }
};

}  // namespace Sandbox
