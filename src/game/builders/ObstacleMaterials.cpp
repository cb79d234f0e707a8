/*
 * Maps material names to recipes that build the material when called. Each recipe takes the name
 * the material should carry and hands it to PlainMaterial with a flat colour, or to
 * TexturedMaterial with a texture path and sometimes a colour. A caller finds a recipe by its key
 * and runs it, so the table itself holds functions and no finished materials.
 */
#include "game/builders/ObstacleMaterials.h"
#include "game/builders/MaterialLibrary.h"
#include "game/builders/TextureAssets.h"

#include "platform/core/Log.h"

namespace Quillo::Scripts::Game::Builders {
namespace {

using Engine::Color;
using Engine::Material;


}  // namespace

// Returns one table by reference that lasts until the program ends, so callers may keep the
// reference. The key is not passed to the recipe by itself: the caller hands the name over again,
// usually the same string.
const std::map<std::string, std::function<Material(const std::string&)>>& ObstacleMaterialRecipes() {
    // Filled on the first call, which keeps it independent of the order in which other files'
    // statics start. Keys must stay unique: a std::map built from a list keeps a single entry per
    // key and drops the repeat without an error.
    static const std::map<std::string, std::function<Material(const std::string&)>> r = {
        {"Fragile Crate", [](const std::string& n) { return TexturedMaterial(n, "Textures/Fragile Crate"); }},
        {"Spiked Ball", [](const std::string& n) { return TexturedMaterial(n, "Textures/Spiked Ball"); }},
        {"Spike", [](const std::string& n) { return PlainMaterial(n, {0.82f, 0.85f, 0.88f, 1}); }},
        // Warning yellow and black, for everything that moves and hurts.
        {"Hazard Band", [](const std::string& n) { return PlainMaterial(n, {0.98f, 0.78f, 0.1f, 1}); }},
        {"Hazard Stripes", [](const std::string& n) { return TexturedMaterial(n, "Textures/Hazard Stripes"); }},
        {"Machine Body", [](const std::string& n) { return TexturedMaterial(n, "Textures/Metal", {0.45f, 0.5f, 0.56f, 1}); }},
        {"Gun Metal", [](const std::string& n) { return PlainMaterial(n, {0.2f, 0.21f, 0.24f, 1}); }},
        {"Bullet", [](const std::string& n) { return PlainMaterial(n, {1.f, 0.8f, 0.3f, 1}, Engine::MaterialShader::Unlit); }},
        {"Wheel Tyre", [](const std::string& n) { return PlainMaterial(n, {0.12f, 0.12f, 0.13f, 1}); }},
        {"Wheel Rim", [](const std::string& n) { return PlainMaterial(n, {0.85f, 0.2f, 0.15f, 1}); }},
        {"Pendulum Ball", [](const std::string& n) { return TexturedMaterial(n, "Textures/Spiked Ball", {0.9f, 0.85f, 0.8f, 1}); }},
        {"Chain", [](const std::string& n) { return PlainMaterial(n, {0.55f, 0.56f, 0.58f, 1}); }},
        {"Catapult Wood", [](const std::string& n) { return TexturedMaterial(n, "Textures/Wood Crate", {0.8f, 0.7f, 0.6f, 1}); }},
        {"Stone", [](const std::string& n) { return PlainMaterial(n, {0.45f, 0.42f, 0.4f, 1}); }},
        {"Trampoline Mat", [](const std::string& n) { return TexturedMaterial(n, "Textures/Trampoline Mat"); }},
        {"Trampoline Frame", [](const std::string& n) { return PlainMaterial(n, {0.15f, 0.45f, 0.85f, 1}); }},
        {"Copper", [](const std::string& n) { return TexturedMaterial(n, "Textures/Copper Coil"); }},
        {"Tesla Glow", [](const std::string& n) { return PlainMaterial(n, {0.55f, 0.85f, 1.f, 1}, Engine::MaterialShader::Unlit); }},
        {"Shock Area", [](const std::string& n) { return PlainMaterial(n, {0.35f, 0.75f, 1.f, 1}, Engine::MaterialShader::Unlit); }},
        {"Fire Glow", [](const std::string& n) { return PlainMaterial(n, {1.f, 0.55f, 0.12f, 1}, Engine::MaterialShader::Unlit); }},
        {"Ice Crystal", [](const std::string& n) { return PlainMaterial(n, {0.78f, 0.94f, 1.f, 1}, Engine::MaterialShader::Unlit); }},
        {"Ice Block", [](const std::string& n) {
             // The one colour in the table with an alpha below 1, at 0.45.
             Material m = PlainMaterial(n, {0.7f, 0.9f, 1.f, 0.45f});
             // The flag is set apart from the alpha, which is why this recipe needs a body of its
             // own instead of returning the call directly.
             m.transparent = true;
             return m;
         }},
        {"Dart Tip", [](const std::string& n) { return PlainMaterial(n, {0.3f, 0.32f, 0.35f, 1}); }},
        {"Plane Body", [](const std::string& n) { return PlainMaterial(n, {0.93f, 0.94f, 0.96f, 1}); }},
        {"Plane Tail", [](const std::string& n) { return PlainMaterial(n, {0.85f, 0.18f, 0.16f, 1}); }},
    };
    return r;
}

}  // namespace Quillo::Scripts::Game::Builders
