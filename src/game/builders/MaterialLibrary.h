#pragma once
// Materials many renderers share (props, platforms, robot details, skies), made once per
// process by name and never freed, so they outlive every renderer that points at them.
//
// Names: "Robot Eye", "Robot Joint", "Saw Blade", "Saw Mount", "Metal", "Wood Crate",
// "Gas Bottle", "Gas Valve", "Barrel", "Platform Port", "Platform City",
// "Platform Airport", "Port Platform Port" .. "City Platform Airport" (style, then
// location), "Platform Underside", "Bollard", "Lamp Post", "Lamp Light",
// "Armor", "Sky Port", "Sky City", "Sky Airport".
#include "platform/render/Material.h"

#include <string>
#include <vector>

namespace Quillo::Scripts::Game::Builders {

class MaterialLibrary {
public:
    // The material, or null (logged once per name) for a name it does not know. A
    // missing texture is logged with its path and the material keeps its plain colour.
    static Engine::Material* Get(const std::string& name);
    static bool Knows(const std::string& name);
    static std::vector<std::string> Names();
};

// A material painted with a texture (a missing one is logged and the tint stays), and a
// plain one; for the libraries of shared materials.
Engine::Material TexturedMaterial(const std::string& name, const std::string& texture,
                                  Engine::Color tint = Engine::Color::White());
Engine::Material PlainMaterial(const std::string& name, Engine::Color c,
                               Engine::MaterialShader shader = Engine::MaterialShader::Lit);

// "Port", "City", "Airport": the location kinds the painted textures come in.
bool IsLocationKind(const std::string& kind);

}  // namespace Quillo::Scripts::Game::Builders
