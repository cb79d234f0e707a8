#pragma once
// A material as authored in a data asset: a surface colour and texture, or a sky gradient.
// The engine material is built as the fields are read, so renderers and the sky can point
// at it for as long as the asset is loaded.
#include "game/builders/TextureRef.h"
#include "platform/assets/Fields.h"
#include "platform/render/Material.h"

#include <string>

namespace Quillo::Scripts::Game::Data {

struct MaterialData {
    const Engine::Material& material() const { return material_; }

    std::string name() const { return material_.name; }
    void SetName(std::string n) { material_.name = std::move(n); }
    Engine::Color color() const { return material_.color; }
    void SetColor(Engine::Color c) { material_.color = c; }
    // The surface texture by resource name ("Textures/Platform City"), tinted by the colour;
    // a name that does not load is an error naming the field, and the colour alone is drawn.
    const Builders::TextureRef& mainTexture() const { return mainTexture_; }
    void SetMainTexture(Builders::TextureRef t) {
        mainTexture_ = std::move(t);
        material_.mainTexture = mainTexture_.get();
    }
    // Either sky colour makes this a gradient sky.
    Engine::Color skyTop() const { return material_.skyTop; }
    void SetSkyTop(Engine::Color c) { material_.skyTop = c; material_.shader = Engine::MaterialShader::SkyGradient; }
    Engine::Color skyBottom() const { return material_.skyBottom; }
    void SetSkyBottom(Engine::Color c) { material_.skyBottom = c; material_.shader = Engine::MaterialShader::SkyGradient; }
    float skyExponent() const { return material_.skyExponent; }
    void SetSkyExponent(float e) { material_.skyExponent = e; }

    static const Engine::FieldTable<MaterialData>& Fields();

private:
    Engine::Material material_;
    Builders::TextureRef mainTexture_;
};

}  // namespace Quillo::Scripts::Game::Data
