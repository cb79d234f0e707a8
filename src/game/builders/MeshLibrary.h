#pragma once
// Meshes shared by every instance of a prop, made once per process and kept for its
// lifetime: renderers hold them by pointer, and pooled or destroyed objects come and go.
#include "platform/render/Mesh.h"

#include <functional>
#include <string>

namespace Quillo::Scripts::Game::Builders {

class MeshLibrary {
public:
    // The mesh stored under key, made by make() the first time the key is asked for.
    static const Engine::Mesh* Get(const std::string& key, const std::function<Engine::Mesh()>& make);
    static std::size_t Count();
};

// Small mesh edits the builders compose shapes with.
Engine::Mesh Moved(Engine::Mesh m, const Engine::Vector3& offset);
Engine::Mesh Turned(Engine::Mesh m, const Engine::Quaternion& rotation);
// Appends b's triangles to a (one draw instead of two; same material).
Engine::Mesh Merged(Engine::Mesh a, const Engine::Mesh& b);
// Multiplies texture coordinates.
Engine::Mesh UvScaled(Engine::Mesh m, const Engine::Vector2& scale);
// A box whose faces are grids of cells about tile units across, each cell showing the
// whole texture: textures are sampled clamped, so repeating one needs its own geometry.
Engine::Mesh TiledBox(const Engine::Vector3& size, float tile);
// "0.35x0.2x0.22": keys that name a shape by its numbers.
std::string Key(const std::string& shape, std::initializer_list<float> numbers);

}  // namespace Quillo::Scripts::Game::Builders
