#include "game/tutorial/TutorialArt.h"
#include "game/builders/BuilderArgs.h"
#include "game/builders/BuilderKit.h"
#include "game/tutorial/TutorialPanel.h"
#include "game/vfx/VfxArt.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Image.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace Quillo::Scripts::Game::Tutorial {
namespace {

using glm::vec2;
using Vfx::Art::Capsule;
using Vfx::Art::Coverage;
using Vfx::Art::Over;
using Vfx::Art::RoundBox;

constexpr int kHandSize = 256;
// Where the fingertip is in the hand picture, in pixels; the ring is centred on it.
constexpr float kTipX = 118, kTipY = 16;

// The hand's parts, back to front: each is drawn with a crease line, so fingers read over
// the palm; the whole is ringed by a thick dark outline and a drop shadow.
struct Part {
    std::function<float(vec2)> sdf;
    float r, g, b;
};
std::vector<Part> HandParts() {
    constexpr float skin[3] = {1.f, 0.96f, 0.9f};
    constexpr float cuff[3] = {0.22f, 0.55f, 1.f};
    return {
        {[](vec2 p) { return RoundBox(p, {152, 152}, {46, 40}, 24); }, skin[0], skin[1], skin[2]},
        {[](vec2 p) { return Capsule(p, {200, 138}, {199, 116}, 13); }, skin[0], skin[1], skin[2]},
        {[](vec2 p) { return Capsule(p, {178, 134}, {178, 106}, 15); }, skin[0], skin[1], skin[2]},
        {[](vec2 p) { return Capsule(p, {151, 132}, {151, 100}, 16); }, skin[0], skin[1], skin[2]},
        {[](vec2 p) { return Capsule(p, {110, 160}, {84, 126}, 15); }, skin[0], skin[1], skin[2]},
        {[](vec2 p) { return Capsule(p, {kTipX, 132}, {kTipX, kTipY + 19}, 19); }, skin[0], skin[1], skin[2]},
        {[](vec2 p) { return RoundBox(p, {154, 210}, {52, 20}, 9); }, cuff[0], cuff[1], cuff[2]},
    };
}

Engine::Image PaintHand() {
    const std::vector<Part> parts = HandParts();
    auto unionAt = [&](vec2 p) {
        float d = 1e9f;
        for (const Part& part : parts) d = std::min(d, part.sdf(p));
        return d;
    };
    constexpr float outline = 7, crease = 3;
    return Vfx::Art::Paint("Tutorial Hand", kHandSize, kHandSize, [&](Vfx::Art::Rgba& c, vec2 p) {
        // A soft shadow down and to the right lifts the hand off whatever is behind it.
        const float shadow = unionAt(p - vec2(5, -7));
        Over(c, 0, 0, 0.05f, 0.35f * std::clamp((outline + 4 - shadow) / 8, 0.f, 1.f));
        Over(c, 0.1f, 0.1f, 0.16f, Coverage(unionAt(p) - outline));
        for (const Part& part : parts) {
            const float d = part.sdf(p);
            if (d > 1) continue;
            Over(c, 0.1f, 0.1f, 0.16f, Coverage(d));
            // Lit from the upper left, so the parts look rounded.
            const float light = 0.86f + 0.14f * std::clamp((p.y - p.x * 0.3f) / 200.f, 0.f, 1.f);
            Over(c, part.r * light, part.g * light, part.b * light, Coverage(d + crease));
        }
    });
}

Engine::Material* PanelMaterial(const Engine::Image& image, const char* name) {
    auto* m = new Engine::Material(name);
    m->shader = Engine::MaterialShader::Unlit;
    m->transparent = true;
    m->mainTexture = &image;
    return m;
}

// Process-wide, like the shared material library: renderers point at them.
Engine::Material* HandMaterial() {
    static Engine::Material* m = PanelMaterial(HandImage(), "Tutorial Hand");
    return m;
}
Engine::Material* RingMaterial() {
    static Engine::Material* m = PanelMaterial(Vfx::RingImage(), "Tutorial Ring");
    return m;
}

constexpr float kHandQuad = 1.25f;  // world units across the hand picture
constexpr float kRingQuad = 0.9f;

Engine::GameObject* Quad(Engine::GameObject* parent, const char* name, Engine::Material* material, float size,
                         const Engine::Vector3& local) {
    Engine::GameObject* go = Builders::ChildNamed(parent, name, local);
    go->transform()->SetLocalScale(Engine::Vector3(size, size, 1));
    auto* r = go->GetComponent<Engine::MeshRenderer>();
    if (!r) r = go->AddComponent<Engine::MeshRenderer>();
    r->SetMesh(Engine::Mesh::Builtin(Engine::PrimitiveType::Quad));
    r->SetSharedMaterial(material);
    return go;
}

}  // namespace

const Engine::Image& HandImage() {
    // Painted the first time a renderer draws it: headless runs (tests, solutions) never do.
    static const Engine::Image img = [] {
        Engine::Image i;
        i.name = "Tutorial Hand";
        i.Defer(kHandSize, kHandSize, [] {
            Engine::Image painted = PaintHand();
            return std::move(painted.rgba);
        });
        return i;
    }();
    return img;
}

Engine::Status BuildTutorialPanel(Engine::GameObject* object, const Engine::Json& args) {
    Builders::BuilderArgs a(args, "Tutorial Panel", {"color"});
    const Engine::Color tint = a.Colour("color", {1, 0.84f, 0.16f, 1});
    if (Engine::Status s = a.status(); !s) return s;

    Engine::GameObject* board = Builders::ChildNamed(object, PanelBoard);
    // The quads face their -Z; turned round, they face the object's +Z.
    board->transform()->SetLocalEulerAngles({0, 180, 0});
    // Seen from the camera the board's +Z is away, so the ring sits a little behind the
    // hand, centred on the fingertip; the fingertip is at the object's own point, so the
    // object is placed where the hand should point.
    const Engine::Vector3 tip((kTipX / kHandSize - 0.5f) * kHandQuad, (kTipY / kHandSize - 0.5f) * kHandQuad, 0);
    const Engine::Vector3 handAt(-tip.x, -tip.y, 0);
    Quad(board, PanelHand, HandMaterial(), kHandQuad, handAt + Engine::Vector3(0, 0, -0.01f));
    Engine::GameObject* ring = Quad(board, PanelRing, RingMaterial(), kRingQuad, handAt + tip + Engine::Vector3(0, 0, 0.01f));
    ring->GetComponent<Engine::MeshRenderer>()->materialInstance()->color = tint;
    if (!object->GetComponent<TutorialPanel>()) object->AddComponent<TutorialPanel>();
    return {};
}

}  // namespace Quillo::Scripts::Game::Tutorial
