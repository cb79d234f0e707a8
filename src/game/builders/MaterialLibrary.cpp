/*
 * Makes shared materials on first request and keeps them. Get looks a name up among the materials
 * already made, then among the recipes here, then among the obstacle recipes; a recipe is a
 * function that takes the name and returns a finished Material, which is put in the store. Callers
 * get a borrowed pointer, and a change made through it affects everything that uses the same
 * material.
 */
#include "game/builders/MaterialLibrary.h"
#include "game/builders/ObstacleMaterials.h"
#include "game/builders/TextureAssets.h"

#include "platform/core/Log.h"

#include <functional>
#include <map>
#include <memory>
#include <set>

namespace Quillo::Scripts::Game::Builders {

Engine::Material TexturedMaterial(const std::string& name, const std::string& texture, Engine::Color tint) {
    Engine::Material m(name, tint);
    auto img = Textures::Load(texture);
    if (img) m.mainTexture = img.value;
    else Engine::Log::Error("MaterialLibrary: material '" + name + "' has no texture: " + img.error);
    return m;
}

Engine::Material PlainMaterial(const std::string& name, Engine::Color c, Engine::MaterialShader shader) {
    Engine::Material m(name, c);
    m.shader = shader;
    return m;
}

namespace {

using Engine::Color;
using Engine::Material;


Material Sky(const std::string& name, Color top, Color bottom, float exponent) {
    Material m = Material::Gradient(name, top, bottom);
    // At height 0.1 an exponent of 2.5 gives 0.1^(1/2.5), about 0.4, so the blend is much nearer
    // the top colour than the 0.1 an exponent of 1 would give.
    m.skyExponent = exponent;
    return m;
}

const std::map<std::string, std::function<Material(const std::string&)>>& Recipes() {
    // Functions are stored rather than materials, so a texture is loaded only when its material is
    // first asked for. Each is called with its own key, which keeps key and material name the
    // same. Of two entries with one key the map silently keeps a single one.
    static const std::map<std::string, std::function<Material(const std::string&)>> r = {
        // Eyes glow whatever the light, so a robot reads as one from any side.
        {"Robot Eye", [](const std::string& n) { return PlainMaterial(n, {0.45f, 0.95f, 1.f, 1}, Engine::MaterialShader::Unlit); }},
        {"Robot Joint", [](const std::string& n) { return PlainMaterial(n, {0.16f, 0.17f, 0.19f, 1}); }},
        {"Armor", [](const std::string& n) { return TexturedMaterial(n, "Textures/Metal", {0.75f, 0.8f, 0.9f, 1}); }},
        {"Saw Blade", [](const std::string& n) { return TexturedMaterial(n, "Textures/Saw Blade"); }},
        {"Saw Mount", [](const std::string& n) { return TexturedMaterial(n, "Textures/Metal", {0.55f, 0.57f, 0.6f, 1}); }},
        {"Metal", [](const std::string& n) { return TexturedMaterial(n, "Textures/Metal"); }},
        {"Wood Crate", [](const std::string& n) { return TexturedMaterial(n, "Textures/Wood Crate"); }},
        {"Gas Bottle", [](const std::string& n) { return TexturedMaterial(n, "Textures/Gas Bottle"); }},
        {"Gas Valve", [](const std::string& n) { return PlainMaterial(n, {0.72f, 0.6f, 0.25f, 1}); }},
        {"Barrel", [](const std::string& n) { return TexturedMaterial(n, "Textures/Barrel"); }},
        {"Platform Port", [](const std::string& n) { return TexturedMaterial(n, "Textures/Platform Port"); }},
        {"Platform City", [](const std::string& n) { return TexturedMaterial(n, "Textures/Platform City"); }},
        {"Platform Airport", [](const std::string& n) { return TexturedMaterial(n, "Textures/Platform Airport"); }},
        // The six surfaces a location table picks from: a style row (port, city) and a
        // location column; the column gives the surface, the city style a cooler, paler cast.
        {"Port Platform Port", [](const std::string& n) { return TexturedMaterial(n, "Textures/Platform Port"); }},
        {"Port Platform City", [](const std::string& n) { return TexturedMaterial(n, "Textures/Platform City"); }},
        {"Port Platform Airport", [](const std::string& n) { return TexturedMaterial(n, "Textures/Platform Airport"); }},
        {"City Platform Port", [](const std::string& n) { return TexturedMaterial(n, "Textures/Platform Port", {0.82f, 0.88f, 0.98f, 1}); }},
        {"City Platform City", [](const std::string& n) { return TexturedMaterial(n, "Textures/Platform City", {0.82f, 0.88f, 0.98f, 1}); }},
        {"City Platform Airport", [](const std::string& n) { return TexturedMaterial(n, "Textures/Platform Airport", {0.82f, 0.88f, 0.98f, 1}); }},
        {"Platform Underside", [](const std::string& n) { return PlainMaterial(n, {0.36f, 0.33f, 0.3f, 1}); }},
        {"Bollard", [](const std::string& n) { return TexturedMaterial(n, "Textures/Metal", {0.25f, 0.28f, 0.32f, 1}); }},
        {"Lamp Post", [](const std::string& n) { return PlainMaterial(n, {0.2f, 0.24f, 0.22f, 1}); }},
        {"Lamp Light", [](const std::string& n) { return PlainMaterial(n, {1.f, 0.93f, 0.7f, 1}, Engine::MaterialShader::Unlit); }},
        // The renderer raises height to 1/exponent, so above 1 the blue comes down towards the horizon.
        {"Sky Port", [](const std::string& n) { return Sky(n, {0.22f, 0.48f, 0.86f, 1}, {0.93f, 0.82f, 0.68f, 1}, 2.5f); }},
        {"Sky City", [](const std::string& n) { return Sky(n, {0.2f, 0.36f, 0.66f, 1}, {0.78f, 0.84f, 0.92f, 1}, 2.2f); }},
        {"Sky Airport", [](const std::string& n) { return Sky(n, {0.42f, 0.68f, 0.95f, 1}, {0.96f, 0.95f, 0.9f, 1}, 2.5f); }},
    };
    return r;
}

// The map owns the materials and nothing here removes one; adding entries does not move a
// Material, so pointers given out earlier stay good.
std::map<std::string, std::unique_ptr<Material>>& Made() {
    static std::map<std::string, std::unique_ptr<Material>> made;
    return made;
}

}  // namespace

Material* MaterialLibrary::Get(const std::string& name) {
    auto& made = Made();
    if (auto it = made.find(name); it != made.end()) return it->second.get();
    const auto* recipes = &Recipes();
    // Recipes in this file win over obstacle recipes of the same name.
    if (!recipes->count(name)) recipes = &ObstacleMaterialRecipes();
    auto recipe = recipes->find(name);
    if (recipe == recipes->end()) {
        static std::set<std::string> reported;
        if (reported.insert(name).second) Engine::Log::Error("MaterialLibrary: no material named '" + name + "'");
        return nullptr;
    }
    // The right side of the assignment runs first, so a recipe that throws leaves no empty entry
    // for the lookup above to return as null.
    return (made[name] = std::make_unique<Material>(recipe->second(name))).get();
}

// Looks at recipes only: nothing is made and no texture is loaded.
bool MaterialLibrary::Knows(const std::string& name) { return Recipes().count(name) != 0 || ObstacleMaterialRecipes().count(name) != 0; }

std::vector<std::string> MaterialLibrary::Names() {
    std::vector<std::string> out;
    // Each group comes out in the sorted order of its map, this file's first; a name present in
    // both would appear twice.
    for (const auto& [n, _] : Recipes()) out.push_back(n);
    for (const auto& [n, _] : ObstacleMaterialRecipes()) out.push_back(n);
    return out;
}

// The same words end the platform and sky names above, so an accepted kind can complete one, as in
// "Sky " + "Port". A new location needs its recipes as well as its word here.
bool IsLocationKind(const std::string& kind) { return kind == "Port" || kind == "City" || kind == "Airport"; }

}  // namespace Quillo::Scripts::Game::Builders
