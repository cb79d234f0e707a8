#pragma once
// A perspective camera looking along its transform's forward (+Z). Its screen is the
// game's Screen (pixels, origin bottom-left), so every query works headless too.
#include "platform/core/Component.h"
#include "platform/core/Ray.h"
#include "platform/core/Types.h"
#include "platform/render/Screen.h"

#include <vector>

namespace Engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// A viewport rectangle in 0..1 of the screen.
struct ViewportRect {
    float x = 0, y = 0, width = 1, height = 1;
};

class Camera : public Behaviour {
public:
    const char* TypeName() const override { return "Camera"; }
    unsigned WantedFrameHooks() const override { return 0; }
    void OnEnable() override;
    void OnDisable() override;

    // The first enabled camera tagged "MainCamera" in the current world, or null.
    static Camera* main();
    // Every enabled camera of the current world, in the order they were enabled.
    static std::vector<Camera*> allCameras();

    float fieldOfView = 60.f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    ViewportRect rect;
    float depth = 0;  // cameras draw in ascending depth
    // Drawn after the interface instead of before it (still in depth order), for a 3D
    // picture that sits inside a screen; such a camera usually clears depth only.
    bool drawOverInterface = false;

    ScreenRect pixelRect() const;
    int pixelWidth() const { return pixelRect().width; }
    int pixelHeight() const { return pixelRect().height; }
    float aspect() const;

    Matrix4x4 projectionMatrix() const;
    // World to view space in the GL convention (looking down -Z).
    Matrix4x4 worldToCameraMatrix() const;

    // x, y in 0..1 of the camera's rect; z = distance in front of the camera along forward.
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    // x, y in screen pixels (origin bottom-left); z as above.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // x, y in screen pixels, z the distance in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToWorldPoint(const Vector2& px, float depthFromCamera) const { return ScreenToWorldPoint(Vector3(px, depthFromCamera)); }
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    // From the near plane through the screen pixel.
    Ray ScreenPointToRay(const Vector2& px) const;
    Ray ViewportPointToRay(const Vector2& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
};

}  // namespace Engine
