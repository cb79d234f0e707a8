#pragma once
// What one camera sees, gathered by the render system for a backend: plain data, no
// components, so a backend never walks the scene itself.
#include "platform/core/Types.h"
#include "platform/render/BillboardRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderSettings.h"

#include <vector>

namespace Engine {

struct MeshDraw {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    Matrix4x4 model{1.f};
    float viewDepth = 0;  // distance along the camera's forward, for sorting
};

struct BillboardDraw {
    const std::vector<Billboard>* billboards = nullptr;
    const Image* texture = nullptr;
    BillboardBlend blend = BillboardBlend::Alpha;
    float viewDepth = 0;
};

struct LineStripDraw {
    const std::vector<Vector3>* points = nullptr;
    float width = 0.05f;
    Color color;
};

struct FogParams {
    bool enabled = false;
    FogMode mode = FogMode::ExponentialSquared;
    Color color;
    float density = 0, start = 0, end = 300;
};

struct SceneView {
    // Camera
    Matrix4x4 view{1.f}, projection{1.f};
    Vector3 cameraPosition{0}, cameraRight{1, 0, 0}, cameraUp{0, 1, 0}, cameraForward{0, 0, 1};
    ScreenRect pixelRect;  // in the game's screen
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor;
    // Lighting and atmosphere
    bool hasLight = false;
    Vector3 lightDirection{0, -1, 0};  // the way the light travels
    Color lightColor = Color::White();
    float lightIntensity = 1;
    Color ambient;
    FogParams fog;
    const Material* sky = nullptr;
    // Contents, opaque front to back, transparent back to front
    std::vector<MeshDraw> opaque;
    std::vector<MeshDraw> transparent;
    std::vector<BillboardDraw> billboards;
    std::vector<LineStripDraw> lines;

    void ClearContents() { opaque.clear(); transparent.clear(); billboards.clear(); lines.clear(); }
};

}  // namespace Engine
