#pragma once
// How a surface looks: a colour, an optional main texture, and whether it is see-through.
// Renderers share a material by pointer, so changing a shared material changes every
// renderer using it; MeshRenderer::materialInstance() gives one renderer its own copy.
// A sky material uses the sky fields instead (a top-bottom gradient or a cube of six images).
#include "platform/core/Types.h"
#include "platform/render/Image.h"

#include <array>
#include <string>

namespace Engine {

enum class MaterialShader {
    Lit,          // directional light + ambient + fog
    Unlit,        // colour and texture only (fog still applies)
    SkyGradient,  // sky: skyTop at the zenith to skyBottom at the horizon and below
    SkyCube,      // sky: six images, +X -X +Y -Y +Z -Z
};

class Material {
public:
    Material() = default;
    explicit Material(std::string n, Color c = Color::White()) : name(std::move(n)), color(c) {}
    static Material Gradient(std::string n, Color top, Color bottom) {
        Material m(std::move(n));
        m.shader = MaterialShader::SkyGradient;
        m.skyTop = top;
        m.skyBottom = bottom;
        return m;
    }

    std::string name;
    MaterialShader shader = MaterialShader::Lit;
    Color color = Color::White();
    const Image* mainTexture = nullptr;  // not owned; rows bottom to top
    Vector2 mainTextureScale{1, 1};
    Vector2 mainTextureOffset{0, 0};
    // Blended over what is behind it and drawn after all opaque surfaces, far to near.
    bool transparent = false;

    Color skyTop{0.35f, 0.6f, 0.95f, 1};
    Color skyBottom{0.85f, 0.9f, 1.f, 1};
    float skyExponent = 1.f;  // >1 keeps the horizon colour higher up
    std::array<const Image*, 6> skyCube{};

    bool IsSky() const { return shader == MaterialShader::SkyGradient || shader == MaterialShader::SkyCube; }
};

}  // namespace Engine
