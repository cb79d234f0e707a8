#pragma once
// Triangles a graphic produces in its own local space; the UI system moves them to
// screen pixels and appends them to the frame's draw list.
#include "platform/core/Types.h"
#include "platform/render/DrawList2D.h"

#include <cstdint>
#include <vector>

namespace Engine::UI {

struct UiVertex {
    Vector2 position;  // local space
    Vector2 uv;
    Color color;
};

struct UiBatch {
    const Engine::Image* texture = nullptr;
    bool alphaTexture = false;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UiBatch> batches;

    void Clear() { vertices.clear(); indices.clear(); batches.clear(); }
    // Starts (or continues) a batch with this texture.
    void Use(const Engine::Image* texture, bool alphaTexture) {
        if (batches.empty() || batches.back().texture != texture || batches.back().alphaTexture != alphaTexture)
            batches.push_back({texture, alphaTexture, static_cast<std::uint32_t>(indices.size()), 0});
    }
    std::uint32_t Add(const UiVertex& v) { vertices.push_back(v); return static_cast<std::uint32_t>(vertices.size() - 1); }
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        indices.push_back(a); indices.push_back(b); indices.push_back(c);
        batches.back().indexCount += 3;
    }
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) { Triangle(a, b, c); Triangle(a, c, d); }
};

}  // namespace Engine::UI
