#pragma once
// Draws a mesh with a material at its object's transform. The mesh and the shared
// material are not owned (resources, or builtin shapes); materialInstance() makes this
// renderer's own copy the first time it is asked for, as engines do for per-object tints.
#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

#include <memory>

namespace Engine {

class MeshRenderer : public Behaviour {
public:
    const char* TypeName() const override { return "MeshRenderer"; }
    unsigned WantedFrameHooks() const override { return 0; }
    void OnEnable() override;
    void OnDisable() override;

    const Mesh* mesh() const { return mesh_; }
    void SetMesh(const Mesh* m) { mesh_ = m; }

    // The material drawn: this renderer's instance if it has one, else the shared one.
    const Material* material() const { return instance_ ? instance_.get() : shared_; }
    Material* sharedMaterial() const { return shared_; }
    // Replaces the shared material and drops any instance.
    void SetSharedMaterial(Material* m) { shared_ = m; instance_.reset(); }
    // This renderer's own copy (made from the shared material, or a default one).
    Material* materialInstance();
    bool hasMaterialInstance() const { return instance_ != nullptr; }

    // World-space bounds of the mesh (for culling and sorting).
    Bounds worldBounds() const;

private:
    const Mesh* mesh_ = nullptr;
    Material* shared_ = nullptr;
    std::unique_ptr<Material> instance_;
};

}  // namespace Engine
