#include "game/builders/MeshLibrary.h"

#include <cstdio>
#include <map>
#include <memory>

namespace Quillo::Scripts::Game::Builders {
namespace {
std::map<std::string, std::unique_ptr<Engine::Mesh>>& Store() {
    static std::map<std::string, std::unique_ptr<Engine::Mesh>> meshes;
    return meshes;
}
}  // namespace

const Engine::Mesh* MeshLibrary::Get(const std::string& key, const std::function<Engine::Mesh()>& make) {
    auto& store = Store();
    if (auto it = store.find(key); it != store.end()) return it->second.get();
    auto mesh = std::make_unique<Engine::Mesh>(make());
    mesh->name = key;
    mesh->MarkChanged();
    return (store[key] = std::move(mesh)).get();
}

std::size_t MeshLibrary::Count() { return Store().size(); }

Engine::Mesh Moved(Engine::Mesh m, const Engine::Vector3& offset) {
    for (auto& v : m.vertices) v.position += offset;
    m.MarkChanged();
    return m;
}

Engine::Mesh Turned(Engine::Mesh m, const Engine::Quaternion& rotation) {
    for (auto& v : m.vertices) {
        v.position = rotation * v.position;
        v.normal = rotation * v.normal;
    }
    m.MarkChanged();
    return m;
}

Engine::Mesh Merged(Engine::Mesh a, const Engine::Mesh& b) {
    const auto base = static_cast<std::uint32_t>(a.vertices.size());
    a.vertices.insert(a.vertices.end(), b.vertices.begin(), b.vertices.end());
    for (std::uint32_t i : b.indices) a.indices.push_back(base + i);
    a.MarkChanged();
    return a;
}

Engine::Mesh UvScaled(Engine::Mesh m, const Engine::Vector2& scale) {
    for (auto& v : m.vertices) v.uv *= scale;
    m.MarkChanged();
    return m;
}

std::string Key(const std::string& shape, std::initializer_list<float> numbers) {
    std::string k = shape;
    char buf[32];
    bool first = true;
    for (float n : numbers) {
        std::snprintf(buf, sizeof buf, "%s%.4g", first ? " " : "x", static_cast<double>(n));
        k += buf;
        first = false;
    }
    return k;
}

}  // namespace Quillo::Scripts::Game::Builders
