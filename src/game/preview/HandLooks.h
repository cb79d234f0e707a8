#pragma once
// What the hand skins are made of: the hand meshes ("Meshes/Hands", "Meshes/Hands Glove",
// ...) and the hand materials ("Materials/Hands Classic", ...) that the skin assets name.
// A hand mesh is a few parts (the hand, a cuff, plates, a gem, a glow), each drawn in its
// own material: a skin's `materials` go to the parts in order. Both are made once per
// process and never freed, like the props' meshes and materials.
#include "platform/assets/Result.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

#include <string>
#include <vector>

namespace Engine { class GameObject; }

namespace Quillo::Scripts::Game::Data { class HandsData; }

namespace Quillo::Scripts::Game::Preview {

struct HandMesh {
    std::vector<const Engine::Mesh*> parts;
};

class HandLooks {
public:
    // The mesh or material of that name, or null (logged once per name) for one it does
    // not know.
    static const HandMesh* Mesh(const std::string& name);
    static Engine::Material* Material(const std::string& name);
    static bool KnowsMesh(const std::string& name);
    static bool KnowsMaterial(const std::string& name);
    static std::vector<std::string> MeshNames();
    static std::vector<std::string> MaterialNames();

    // Puts the hand on `hand`: its children "Part 0", "Part 1", ... draw the mesh's parts
    // in the materials (the last one goes on when there are fewer materials than parts);
    // parts left over from a bigger mesh are switched off. An unknown mesh or material
    // changes nothing and fails naming it.
    static Engine::Status Dress(Engine::GameObject* hand, const std::string& mesh, const std::vector<std::string>& materials);
    // The same with a skin's mesh and materials; the error names the skin.
    static Engine::Status Dress(Engine::GameObject* hand, const Data::HandsData& skin);
};

// The "Hand Model" template builder, for the shop's preview models: args `mesh`,
// `materials` (as a skin names them) and `sparkle` (a ring of twinkling stars, for the
// Epic skins). The hand is drawn large, turned to show its back and knuckles.
void RegisterHandModelBuilder();

}  // namespace Quillo::Scripts::Game::Preview
