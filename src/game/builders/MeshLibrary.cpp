/*
 * Keeps one copy of each named mesh for the whole process, and supplies the small functions that
 * shapes are put together with. Get looks a key up in the map behind Store and runs the maker only
 * when the key is new, so Key has to spell out the numbers a shape depends on. The editing
 * functions take their first mesh by value and return it, which lets calls nest, and they mark the
 * result as changed once its vertices are final.
 */
#include "game/builders/MeshLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

namespace Quillo::Scripts::Game::Builders {
namespace {
// Built on first use, so it is ready even when a mesh is asked for while other statics are still
// being set up.
std::map<std::string, std::unique_ptr<Engine::Mesh>>& Store() {
    static std::map<std::string, std::unique_ptr<Engine::Mesh>> meshes;
    return meshes;
}
}  // namespace

const Engine::Mesh* MeshLibrary::Get(const std::string& key, const std::function<Engine::Mesh()>& make) {
    auto& store = Store();
    if (auto it = store.find(key); it != store.end()) return it->second.get();
    // make runs before the map is touched: if it throws, no empty entry stays behind to be handed
    // out later as null.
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
    // The turn is about the mesh's own origin, so an offset applied earlier swings round with it,
    // while one applied afterwards does not.
    for (auto& v : m.vertices) {
        v.position = rotation * v.position;
        v.normal = rotation * v.normal;
    }
    m.MarkChanged();
    return m;
}

Engine::Mesh Merged(Engine::Mesh a, const Engine::Mesh& b) {
    // Read before the insert, since b's indices count from b's own first vertex: with 24 vertices
    // in a, b's index 5 becomes 29.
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

Engine::Mesh TiledBox(const Engine::Vector3& size, float tile) {
    using Engine::Vector3;
    Engine::Mesh m;
    const Vector3 h = size * 0.5f;
    // Each face: its normal and the two in-plane axes (u, v) with their extents.
    struct Face { Vector3 n, u, v; float eu, ev; };
    const Face faces[] = {
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}, size.x, size.z},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}, size.x, size.z},
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}, size.x, size.y}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}, size.x, size.y},
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}, size.z, size.y},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}, size.z, size.y},
    };
    for (const Face& f : faces) {
        // Cells stretch to fill the face exactly: 2 units at tile 0.5 give 4 cells, 0.3 units give
        // 1. The floor of 1 keeps a thin side from vanishing when it rounds to 0. tile must be
        // above zero.
        const int nu = std::max(1, static_cast<int>(std::lround(f.eu / tile)));
        const int nv = std::max(1, static_cast<int>(std::lround(f.ev / tile)));
        // The absolute normal picks the half size along its own axis: for (0, -1, 0) and a height
        // of 1 the centre lies at (0, -0.5, 0).
        const Vector3 centre = f.n * glm::dot(glm::abs(f.n), h);
        for (int i = 0; i < nu; ++i)
            for (int j = 0; j < nv; ++j) {
                const float u0 = -f.eu / 2 + f.eu * i / nu, u1 = -f.eu / 2 + f.eu * (i + 1) / nu;
                const float v0 = -f.ev / 2 + f.ev * j / nv, v1 = -f.ev / 2 + f.ev * (j + 1) / nv;
                // Cells share no vertices, because the texture starts again from 0 in each one and
                // a shared corner would need two coordinates.
                const auto base = static_cast<std::uint32_t>(m.vertices.size());
                m.vertices.push_back({centre + f.u * u0 + f.v * v0, f.n, {0, 0}});
                m.vertices.push_back({centre + f.u * u1 + f.v * v0, f.n, {1, 0}});
                m.vertices.push_back({centre + f.u * u1 + f.v * v1, f.n, {1, 1}});
                m.vertices.push_back({centre + f.u * u0 + f.v * v1, f.n, {0, 1}});
                m.AddTriangleFacingNormals(base, base + 1, base + 2);
                m.AddTriangleFacingNormals(base, base + 2, base + 3);
            }
    }
    m.MarkChanged();
    return m;
}

std::string Key(const std::string& shape, std::initializer_list<float> numbers) {
    std::string k = shape;
    char buf[32];
    bool first = true;
    for (float n : numbers) {
        // Four significant digits are kept, so sizes that agree that far share a key; a shape
        // "Box" with 0.35 and 2 gives "Box 0.35x2".
        std::snprintf(buf, sizeof buf, "%s%.4g", first ? " " : "x", static_cast<double>(n));
        k += buf;
        first = false;
    }
    return k;
}

}  // namespace Quillo::Scripts::Game::Builders
