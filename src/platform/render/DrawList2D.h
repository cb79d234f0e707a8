#pragma once
// Screen-space triangles the user interface hands to the renderer each frame, in window
// pixels with the origin at the bottom left. The UI fills it; a renderer draws it over
// the 3D scene in command order; the null renderer ignores it.
#include "platform/render/Image.h"

#include <cstdint>
#include <vector>

namespace Engine {

struct Vertex2D {
    float x, y;          // pixels, origin bottom-left
    float u, v;          // texture coordinates (0..1, v up)
    std::uint8_t r, g, b, a;
};

struct DrawCmd2D {
    const Image* texture = nullptr;  // null draws plain vertex colour
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    bool alphaTexture = false;       // texture holds coverage in alpha only (glyph atlases)
};

struct DrawList2D {
    std::vector<Vertex2D> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<DrawCmd2D> commands;

    void Clear() { vertices.clear(); indices.clear(); commands.clear(); }
    bool Empty() const { return commands.empty(); }

    // Appends triangles with this texture, merging with the last command when it matches.
    void AddTriangles(const Image* texture, bool alphaTexture, const Vertex2D* verts, std::size_t vertCount,
                      const std::uint32_t* idx, std::size_t idxCount) {
        const auto base = static_cast<std::uint32_t>(vertices.size());
        vertices.insert(vertices.end(), verts, verts + vertCount);
        if (commands.empty() || commands.back().texture != texture || commands.back().alphaTexture != alphaTexture)
            commands.push_back({texture, static_cast<std::uint32_t>(indices.size()), 0, alphaTexture});
        for (std::size_t i = 0; i < idxCount; ++i) indices.push_back(base + idx[i]);
        commands.back().indexCount += static_cast<std::uint32_t>(idxCount);
    }
    void AddQuad(const Image* texture, bool alphaTexture, const Vertex2D q[4]) {
        static const std::uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
        AddTriangles(texture, alphaTexture, q, 4, idx, 6);
    }
};

}  // namespace Engine
