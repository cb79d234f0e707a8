#pragma once
// Templates (prefabs): a JSON tree of objects read once, instantiated many times.
//
//   { "name": "Enemy", "tag": "Enemy", "layer": 8, "active": true,
//     "position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//     "components": [ {"type": "EnemyController", "enabled": true, "hp": 3, "head": "Body/Head"} ],
//     "children": [ {"name": "Body", "children": [{"name": "Head", "id": "head"}]},
//                   {"template": "Prefabs/Saw", "name": "Saw 1", "position": [2, 0, 0],
//                    "components": [{"type": "Saw", "speed": 4}],          // overrides the Saw's fields
//                    "overrides": {"Blade": {"active": false}}},           // child objects of the copy
//                   {"name": "Skeleton", "builder": "RobotSkeleton", "args": {"bones": 12}} ] }
//
// Object references in fields: "A/B" from the root of the file that wrote them, "./A" or
// "../B" from the object holding the field, "#id", "/" for the root. Every reference, type
// and nested template is checked when the template loads, so instantiating cannot fail on
// content that loaded.
#include "platform/assets/Fields.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Result.h"
#include "platform/core/GameObject.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class Template {
public:
    // How deep objects may nest, nested templates included: deeper trees are refused
    // with the file named, so neither the loader nor the scene walks unbounded depths.
    static constexpr int kMaxDepth = 64;

    struct Data;
    explicit Template(std::unique_ptr<Data> data);
    ~Template();
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    // Reads template JSON; nested templates load through Resources. displayName is what
    // errors name ("Prefabs/Enemy.json").
    static Result<std::unique_ptr<Template>> Parse(std::string_view text, const std::string& displayName);

    const std::string& name() const;    // the root object's name
    const std::string& source() const;  // the file it was read from
    std::size_t objectCount() const;
    const Data& data() const { return *data_; }

private:
    std::unique_ptr<Data> data_;
};

template <>
struct AssetLoader<Template> {
    static constexpr std::string_view extensions[] = {".json"};
    static Result<std::unique_ptr<Template>> Load(const AssetFile& f);
};

// Procedural parts: gets the (still inactive) object and its "args", adds children and
// components. A failure is logged with the template and the object; the rest still builds.
using TemplateBuilder = std::function<Status(GameObject* object, const Json& args)>;

class TemplateBuilders {
public:
    static void Register(const std::string& name, TemplateBuilder builder);
    static const TemplateBuilder* Find(std::string_view name);
};

// In a .cpp:  QUILLO_TEMPLATE_BUILDER("RobotSkeleton", &BuildRobotSkeleton);
#define QUILLO_TEMPLATE_BUILDER(name, fn)                                                                  \
    [[maybe_unused]] static const bool QUILLO_TEMPLATE_BUILDER_CAT(quilloTemplateBuilder_, __LINE__) = \
        (::Engine::TemplateBuilders::Register(name, fn), true)
#define QUILLO_TEMPLATE_BUILDER_CAT2(a, b) a##b
#define QUILLO_TEMPLATE_BUILDER_CAT(a, b) QUILLO_TEMPLATE_BUILDER_CAT2(a, b)

// Builds the tree in the current world. Everything is created inactive, references are
// filled in, and only then does the root take its authored activity: components Awake
// with every reference in place, and not at all under an inactive parent.
GameObject* Instantiate(const Template& t, Transform* parent = nullptr);
// Same, with the root placed at a world position and rotation.
GameObject* Instantiate(const Template& t, const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr);
// Loads by path and instantiates; a missing or malformed template gives the error and null.
Result<GameObject*> InstantiateResource(const std::string& path, Transform* parent = nullptr);

// Clones a live tree: names, tags, layers, activity, local poses and every registered
// component with its registered fields. References into the tree point at the clones;
// references outside it are kept. Unregistered component types are skipped (and reported
// once per type). The clone's root takes the original's activity at the end.
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr);

// Clones the component's object tree and returns the clone's matching component.
Component* InstantiateComponent(Component* original, Transform* parent, const Vector3* position = nullptr,
                                const Quaternion* rotation = nullptr);
template <class T>
    requires std::is_base_of_v<Component, T>
T* Instantiate(T* original, Transform* parent = nullptr) {
    return static_cast<T*>(InstantiateComponent(original, parent));
}
template <class T>
    requires std::is_base_of_v<Component, T>
T* Instantiate(T* original, const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr) {
    return static_cast<T*>(InstantiateComponent(original, parent, &position, &rotation));
}

}  // namespace Engine
