/*
 * Registers cameras with the render system while they are enabled and converts points between
 * world, viewport and screen pixels. The pixel rectangle underlies the screen conversions and the
 * aspect ratio. On the way out a world point goes through the view and projection matrices; on the
 * way back it is computed from field of view and distance, without inverting a matrix. Both ways
 * must clamp the field of view alike, or a round trip would not return to the same point.
 */
#include "platform/render/Camera.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {

void Camera::OnEnable() { world()->GetSystem<RenderSystem>().Register(this); }
void Camera::OnDisable() {
    if (auto* rs = world()->FindSystem<RenderSystem>()) rs->Unregister(this);
}

Camera* Camera::main() {
    World* w = World::CurrentOrNull();
    RenderSystem* rs = w ? w->FindSystem<RenderSystem>() : nullptr;
    if (!rs) return nullptr;
    for (Camera* c : rs->cameras())
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

// The caller gets its own copy of the list, so switching cameras on or off while walking it
// doesn't disturb the loop.
std::vector<Camera*> Camera::allCameras() {
    World* w = World::CurrentOrNull();
    RenderSystem* rs = w ? w->FindSystem<RenderSystem>() : nullptr;
    return rs ? rs->cameras() : std::vector<Camera*>{};
}

ScreenRect Camera::pixelRect() const {
    const float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
    const float x0 = std::clamp(rect.x, 0.f, 1.f), y0 = std::clamp(rect.y, 0.f, 1.f);
    const float x1 = std::clamp(rect.x + rect.width, 0.f, 1.f), y1 = std::clamp(rect.y + rect.height, 0.f, 1.f);
    ScreenRect r;
    r.x = static_cast<int>(std::lround(x0 * sw));
    r.y = static_cast<int>(std::lround(y0 * sh));
    // Width comes from two rounded edges, not from rounding the width itself, so neighbouring
    // viewports meet without a gap. On a screen 801 wide, the left half covers 0 to 401 and the
    // right half starts at 401 with width 400. The minimum of 1 keeps later divisions by the size
    // valid.
    r.width = std::max(1, static_cast<int>(std::lround(x1 * sw)) - r.x);
    r.height = std::max(1, static_cast<int>(std::lround(y1 * sh)) - r.y);
    return r;
}

float Camera::aspect() const {
    const ScreenRect r = pixelRect();
    return static_cast<float>(r.width) / static_cast<float>(r.height);
}

Matrix4x4 Camera::projectionMatrix() const {
    const float nearP = std::max(nearClipPlane, 1e-4f);
    // Near must stay above zero and far beyond near, or the projection would divide by zero.
    const float farP = std::max(farClipPlane, nearP * 1.001f);
    return glm::perspective(glm::radians(std::clamp(fieldOfView, 0.01f, 179.f)), aspect(), nearP, farP);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // Rigid pose only: a scaled camera object must not distort the view.
    const Matrix4x4 pose = glm::translate(Matrix4x4(1.f), transform()->position()) * glm::mat4_cast(transform()->rotation());
    // Flip Z: the engine's cameras look along +Z, GL's along -Z.
    return glm::scale(Matrix4x4(1.f), Vector3(1, 1, -1)) * glm::inverse(pose);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector4 view = worldToCameraMatrix() * Vector4(world, 1);
    const Vector4 clip = projectionMatrix() * view;
    // A point level with the camera has w 0, so a tiny value replaces it to avoid dividing by
    // zero. Points behind keep their negative w and come out mirrored; their negative z tells them
    // apart.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -view.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    const ScreenRect r = pixelRect();
    return {static_cast<float>(r.x) + v.x * static_cast<float>(r.width), static_cast<float>(r.y) + v.y * static_cast<float>(r.height), v.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    const ScreenRect r = pixelRect();
    return {(s.x - static_cast<float>(r.x)) / static_cast<float>(r.width), (s.y - static_cast<float>(r.y)) / static_cast<float>(r.height), s.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
    const float halfH = std::tan(glm::radians(std::clamp(fieldOfView, 0.01f, 179.f)) * 0.5f);
    const float halfW = halfH * aspect();
    // Half the view's height grows with distance. At 60 degrees and z 10 it is tan(30) * 10, about
    // 5.77, so viewport y 1 lies 5.77 above the centre line and y 0.5 lies on it.
    const Vector3 local((v.x * 2 - 1) * halfW * v.z, (v.y * 2 - 1) * halfH * v.z, v.z);
    return transform()->position() + transform()->rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(const Vector2& v) const {
    // The distance has to be above zero, since the direction is taken from the camera's position
    // to this point and would otherwise have no length.
    const Vector3 onNear = ViewportToWorldPoint(Vector3(v, std::max(nearClipPlane, 1e-4f)));
    return Ray(onNear, onNear - transform()->position());
}

Ray Camera::ScreenPointToRay(const Vector2& px) const {
    const Vector3 v = ScreenToViewportPoint(Vector3(px, 0));
    return ViewportPointToRay(Vector2(v.x, v.y));
}

}  // namespace Engine
