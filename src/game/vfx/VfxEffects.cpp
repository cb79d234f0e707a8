/*
 * Builds named one-shot particle effects from recipes written in code. An effect is a list of
 * layers, each a plain record of one burst; helpers make the common kinds, and recipes adjust
 * their fields before Root joins them. BuildEffect checks the arguments and picks the recipe, then
 * Configure turns each layer into a particle system with a renderer and a drawer. A layer with an
 * empty name goes on the effect's own object, the others on children found by name. Play on awake
 * is off, so the built systems wait to be started.
 */
#include "game/vfx/VfxEffects.h"
#include "game/vfx/VfxArt.h"
#include "game/builders/BuilderArgs.h"
#include "game/builders/BuilderKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/drawing/ParticleDrawer.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/render/BillboardRenderer.h"

#include <algorithm>
#include <functional>
#include <map>

namespace Quillo::Scripts::Game::Vfx {
namespace {

using Engine::BillboardBlend;
using Engine::Color;
using Engine::FloatCurve;
using Engine::Gradient;
using Engine::MinMaxCurve;
using Shape = Engine::ParticleSystemShapeType;

enum class Look { Dot, Ring, Spark, Shard };

// The pictures are process-wide statics, so a renderer can keep the pointer for as long as it
// lives.
const Engine::Image* LookImage(Look look) {
    switch (look) {
        case Look::Dot: return nullptr;  // the renderer's soft round dot
        case Look::Ring: return &RingImage();
        case Look::Spark: return &SparkImage();
        case Look::Shard: return &ShardImage();
    }
    return nullptr;
}

// One burst of particles: the whole of one layer of an effect. Levels are mostly pale
// (sky, fog, planks), where added light turns white, so the layers that must read are
// blended over the scene; only small hot cores add light.
struct Layer {
    std::string name;  // empty: the effect's own object
    BillboardBlend blend = BillboardBlend::Alpha;
    Look look = Look::Dot;
    // A maximum of 0 means no burst at all, for a layer whose particles are emitted by explicit
    // calls.
    MinMaxCurve count = 10;
    float at = 0;  // seconds after the effect starts
    MinMaxCurve lifetime = 0.5f, speed = 1, size = 0.2f, rotation = {0, 360};
    // The two ends of the start colour's range; setting both to one colour gives the whole burst
    // that colour.
    Color from = Color::White(), to = Color::White();
    Gradient overLife;     // multiplies the start colour; empty keeps it
    FloatCurve sizeCurve;  // multiplies the start size; empty keeps it
    // Handed on as the gravity modifier, so a negative value makes particles rise, as smoke and
    // fire do here.
    float gravity = 0;
    Shape shape = Shape::Sphere;
    float radius = 0.05f;
    float thickness = 1;             // 0 emits from the shape's surface only
    Engine::Vector3 euler{0, 0, 0};  // turns a hemisphere (its axis is +Z)
};

using Effect = std::vector<Layer>;

// Key times are fractions of a particle's life, listed in rising order from 0 to 1.
Gradient Keys(std::initializer_list<Gradient::Key> keys) { return Gradient{std::vector<Gradient::Key>(keys)}; }
FloatCurve Curve(std::initializer_list<FloatCurve::Key> keys) { return FloatCurve{std::vector<FloatCurve::Key>(keys)}; }
// Full until holdUntil of its life, then fading out.
Gradient FadeOut(float holdUntil = 0.4f) { return Keys({{0, Color::White()}, {holdUntil, Color::White()}, {1, {1, 1, 1, 0}}}); }
// Fades in, then out: smoke that must not cover the fire it comes from.
Gradient FadeInOut(float peak) { return Keys({{0, {1, 1, 1, 0}}, {peak, Color::White()}, {1, {1, 1, 1, 0}}}); }
// Fire: pale yellow at first, the start colour, then dark red going to nothing.
Gradient Burning() {
    // These multiply the start colour, so green and blue falling faster than red is what turns the
    // fire dark red. At 0.65 of its life an orange of (1, 0.45, 0.08) has become about (0.75,
    // 0.17, 0.02).
    return Keys({{0, {1, 1, 0.9f, 1}}, {0.25f, {1, 0.9f, 0.75f, 1}}, {0.65f, {0.75f, 0.38f, 0.25f, 0.85f}}, {1, {0.3f, 0.12f, 0.08f, 0}}});
}

// A single still particle on the point itself, swelling while it fades. size is what it reaches at
// 0.4 of its life: a flash of 1.7 starts at 0.85 and ends at 1.87.
Layer Flash(Color c, float size, float life = 0.1f) {
    Layer l;
    l.name = "Flash";
    l.count = 1;
    l.lifetime = life;
    l.speed = 0;
    l.size = size;
    l.from = l.to = c;
    l.overLife = Gradient::Fade(Color::White(), {1, 1, 1, 0});
    l.sizeCurve = Curve({{0, 0.5f}, {0.4f, 1.f}, {1, 1.1f}});
    l.radius = 0;
    return l;
}

// A shock ring spreading from the point.
Layer Ring(Color c, float size, float life) {
    Layer l;
    l.name = "Ring";
    l.look = Look::Ring;
    l.count = 1;
    l.lifetime = life;
    l.speed = 0;
    l.size = size;
    l.from = l.to = c;
    l.radius = 0;
    l.overLife = FadeOut(0.3f);
    // size is the picture's width at the end of its life, so a ring of 3.2 starts at 0.64.
    l.sizeCurve = Curve({{0, 0.2f}, {1, 1.f}});
    return l;
}

// Bits flung out from the point: the common part of sparks and shards.
Layer Burst(std::string name, Look look, Color a, Color b, MinMaxCurve count, MinMaxCurve speed, MinMaxCurve life,
            MinMaxCurve size, float gravity) {
    // What is not set here keeps the Layer defaults: a small sphere, no delay, no fade and no
    // change of size. Sparks and Shards add their own fade and shrinking.
    Layer l;
    l.name = std::move(name);
    l.look = look;
    l.count = count;
    l.speed = speed;
    l.lifetime = life;
    l.size = size;
    l.from = a;
    l.to = b;
    l.gravity = gravity;
    return l;
}

// Sparks stay at full strength until 0.55 of their life and shrink all the way to 0.35 of their
// size, so one of 0.2 ends at 0.07.
Layer Sparks(Color a, Color b, MinMaxCurve count, MinMaxCurve speed, MinMaxCurve life, MinMaxCurve size, float gravity) {
    Layer l = Burst("Sparks", Look::Spark, a, b, count, speed, life, size, gravity);
    l.overLife = FadeOut(0.55f);
    l.sizeCurve = FloatCurve::Linear(1, 0.35f);
    return l;
}

// Starts 0.06 s late and fades in over a quarter of its life, so the blast is seen first. With the
// plain explosion's shortest life of 0.9 s it is at its fullest after 0.06 + 0.225 = 0.285 s, when
// the 0.1 s flash has gone.
Layer Smoke(Color a, Color b, MinMaxCurve count, MinMaxCurve size, MinMaxCurve life) {
    Layer l;
    l.name = "Smoke";
    l.count = count;
    l.at = 0.06f;
    l.speed = {0.4f, 1.1f};
    l.lifetime = life;
    l.size = size;
    l.from = a;
    l.to = b;
    l.gravity = -0.06f;
    l.radius = 0.3f;
    l.overLife = FadeInOut(0.25f);
    l.sizeCurve = FloatCurve::Linear(0.5f, 1.4f);
    return l;
}

// Heavier-looking than sparks: they hold their colour until 0.7 of their life and lose less than a
// third of their size. The name is a parameter because debris uses the same layer.
Layer Shards(std::string name, Color a, Color b, MinMaxCurve count, MinMaxCurve speed, MinMaxCurve life, MinMaxCurve size,
             float gravity) {
    Layer l = Burst(std::move(name), Look::Shard, a, b, count, speed, life, size, gravity);
    l.overLife = FadeOut(0.7f);
    l.sizeCurve = FloatCurve::Linear(1, 0.7f);
    return l;
}

// Size comes before life here, as in Smoke, Core and Glow, but life before size in Burst, Sparks
// and Shards. Both have the same type, so swapped arguments still compile.
Layer Fireball(MinMaxCurve count, MinMaxCurve speed, MinMaxCurve size, MinMaxCurve life) {
    Layer l;
    l.name = "Fireball";
    l.count = count;
    l.speed = speed;
    l.size = size;
    l.lifetime = life;
    l.from = {1, 0.78f, 0.25f, 1};
    l.to = {1, 0.45f, 0.08f, 1};
    l.gravity = -0.2f;
    l.radius = 0.25f;
    // Multiplies the yellow and orange above, so changing either the start colours or Burning
    // shifts the fire's whole run of colour.
    l.overLife = Burning();
    l.sizeCurve = Curve({{0, 0.55f}, {0.3f, 1.1f}, {1, 0.8f}});
    return l;
}

// A few small particles adding light at the heart of a blast.
Layer Core(Color c, MinMaxCurve size, MinMaxCurve life) {
    Layer l;
    l.name = "Core";
    // The one layer kind that adds light. Overlapping additive particles build up towards white,
    // so count and radius are kept small.
    l.blend = BillboardBlend::Additive;
    l.count = {5, 7};
    l.speed = {0.2f, 0.8f};
    l.size = size;
    l.lifetime = life;
    l.from = l.to = c;
    l.radius = 0.15f;
    l.overLife = FadeOut(0.2f);
    return l;
}

Layer Flames(MinMaxCurve count) {
    // Takes the fire colours and the Burning fade from Fireball, then overrides its shape, lift,
    // radius and size curve to make tongues that narrow as they die.
    Layer l = Fireball(count, {0.9f, 2.2f}, {0.2f, 0.34f}, {0.3f, 0.55f});
    l.name = "Flames";
    l.shape = Shape::Hemisphere;
    l.euler = {-90, 0, 0};  // the hemisphere opens upwards
    l.gravity = -0.4f;
    l.radius = 0.1f;
    l.sizeCurve = Curve({{0, 0.7f}, {0.4f, 1.2f}, {1, 0.4f}});
    return l;
}

// Alpha blended, unlike Core, so a coloured haze still shows in front of a pale background.
Layer Glow(Color c, MinMaxCurve count, MinMaxCurve size, MinMaxCurve life) {
    Layer l;
    l.name = "Glow";
    l.count = count;
    l.speed = {0.1f, 0.5f};
    l.size = size;
    l.lifetime = life;
    l.from = l.to = c;
    l.radius = 0.2f;
    l.overLife = FadeOut(0.2f);
    l.sizeCurve = FloatCurve::Linear(0.8f, 1.3f);
    return l;
}

// The first layer goes on the effect's own object, the others on named children.
Effect Root(Layer first, std::vector<Layer> rest) {
    // The empty name is the mark by which BuildEffect puts this layer on the effect's own object,
    // whatever name its helper gave it.
    first.name.clear();
    Effect e{std::move(first)};
    for (auto& l : rest) e.push_back(std::move(l));
    return e;
}

// Colour pairs passed as the two ends of a layer's range; some recipes replace the second end with
// a paler colour of their own.
const Color kSparkA{1, 0.86f, 0.3f, 1}, kSparkB{1, 0.62f, 0.12f, 1};
const Color kIceA{0.8f, 0.95f, 1, 0.95f}, kIceB{0.5f, 0.8f, 1, 0.9f};
const Color kVoltA{0.55f, 0.8f, 1, 1}, kVoltB{0.25f, 0.5f, 1, 1};
const Color kSmokeA{0.22f, 0.21f, 0.2f, 0.7f}, kSmokeB{0.38f, 0.36f, 0.34f, 0.6f};

Effect FireworkEffect(Color c) {
    // Halfway to white: the default (1, 0.3, 0.35) gives (1, 0.65, 0.675), so flash, core and
    // glitter stay in the family of the chosen colour.
    const Color light = Engine::Lerp(c, Color::White(), 0.5f);
    Layer stars = Sparks(c, light, 80, {4.2f, 5.2f}, {1.1f, 1.5f}, {0.45f, 0.65f}, 0.35f);
    stars.name = "Stars";
    stars.shape = Shape::Sphere;
    // Emitting from the surface only, at nearly equal speeds, makes the stars open as a hollow
    // shell. The slower glitter, 1.2 to 3.2 against 4.2 to 5.2, fills the inside a moment later.
    stars.thickness = 0;
    stars.radius = 0.1f;
    stars.overLife = FadeOut(0.6f);
    stars.sizeCurve = FloatCurve::Linear(1, 0.5f);
    Layer glitter = Sparks({1, 0.95f, 0.7f, 1}, light, 40, {1.2f, 3.2f}, {0.8f, 1.3f}, {0.22f, 0.32f}, 0.25f);
    glitter.name = "Glitter";
    glitter.at = 0.08f;
    Layer core = Core(light, {0.8f, 1.2f}, {0.2f, 0.3f});
    return Root(Flash(light, 2.2f, 0.2f), {core, stars, glitter});
}

// The recipes are functions, so each build gets fresh layers it can change or move from. The map
// is ordered by key, which also fixes the order of EffectNames.
const std::map<std::string, std::function<Effect()>>& Recipes() {
    static const std::map<std::string, std::function<Effect()>> all{
        {"Hit",
         [] {
             return Root(Flash({1, 1, 0.85f, 0.9f}, 0.55f),
                         {Ring({1, 1, 1, 1}, 1.1f, 0.3f),
                          Sparks(kSparkA, {1, 1, 0.8f, 1}, {12, 16}, {2.5f, 4.5f}, {0.22f, 0.38f}, {0.18f, 0.28f}, 0.6f)});
         }},
        {"Hit Fire",
         [] {
             // The sparks have negative gravity, so they drift upwards with the flames like
             // embers.
             return Root(Flash({1, 0.7f, 0.3f, 0.9f}, 0.6f),
                         {Flames({14, 18}), Sparks(kSparkA, kSparkB, {8, 12}, {2, 4}, {0.3f, 0.5f}, {0.12f, 0.18f}, -0.2f)});
         }},
        {"Hit Ice",
         [] {
             // Smoke reused as cold mist: pale, slower and without the delay, since there is no
             // fire for it to hide. It keeps the slight rise and the fade in.
             Layer frost = Smoke({0.92f, 0.97f, 1, 0.6f}, {0.75f, 0.9f, 1, 0.5f}, {5, 7}, {0.3f, 0.5f}, {0.45f, 0.7f});
             frost.name = "Frost";
             frost.at = 0;
             frost.speed = {0.2f, 0.6f};
             return Root(Ring({0.55f, 0.88f, 1, 1}, 0.9f, 0.28f),
                         {Shards("Shards", kIceA, kIceB, {12, 16}, {1.8f, 3.5f}, {0.35f, 0.6f}, {0.14f, 0.22f}, 1.2f), frost});
         }},
        {"Hit Electric",
         [] {
             // With no gravity the sparks fly straight, and their short lives keep them close:
             // between 4 x 0.12 = 0.48 and 7 x 0.25 = 1.75 units.
             return Root(Ring({0.45f, 0.72f, 1, 1}, 1.0f, 0.22f),
                         {Sparks(kVoltA, {0.9f, 0.97f, 1, 1}, {16, 22}, {4, 7}, {0.12f, 0.25f}, {0.12f, 0.2f}, 0),
                          Glow({0.3f, 0.55f, 1, 0.6f}, 3, {0.35f, 0.55f}, {0.15f, 0.25f})});
         }},
        {"Explosion",
         [] {
             // All layers but the smoke start together. The debris falls faster than the sparks,
             // with gravity 1.6 against 1.0, and outlasts most of the fire.
             return Root(Flash({1, 0.95f, 0.7f, 0.85f}, 1.7f),
                         {Fireball({18, 24}, {1.2f, 2.6f}, {0.65f, 1.15f}, {0.35f, 0.6f}), Core({1, 0.75f, 0.3f, 1}, {0.4f, 0.6f}, {0.15f, 0.25f}),
                          Smoke(kSmokeA, kSmokeB, {9, 12}, {0.6f, 1.1f}, {0.9f, 1.4f}),
                          Sparks(kSparkA, kSparkB, {20, 26}, {5, 9}, {0.4f, 0.8f}, {0.12f, 0.2f}, 1.0f),
                          Shards("Debris", {0.2f, 0.2f, 0.22f, 1}, {0.35f, 0.34f, 0.34f, 1}, {6, 8}, {3, 6}, {0.6f, 0.9f}, {0.12f, 0.18f}, 1.6f)});
         }},
        {"Explosion Fire",
         [] {
             // Larger and longer than the plain explosion, with rising flames in place of debris
             // and darker smoke.
             return Root(Flash({1, 0.88f, 0.6f, 0.85f}, 2.3f, 0.12f),
                         {Fireball({24, 30}, {1.8f, 3.6f}, {0.8f, 1.4f}, {0.45f, 0.75f}), Flames({18, 24}),
                          Core({1, 0.7f, 0.25f, 1}, {0.6f, 0.9f}, {0.2f, 0.3f}),
                          Smoke({0.16f, 0.14f, 0.13f, 0.75f}, {0.3f, 0.27f, 0.25f, 0.65f}, {11, 14}, {0.9f, 1.5f}, {1.1f, 1.6f}),
                          Sparks(kSparkA, kSparkB, {28, 36}, {5, 10}, {0.5f, 0.9f}, {0.13f, 0.2f}, 0.8f)});
         }},
        {"Explosion Electric",
         [] {
             Layer arcs = Sparks(kVoltA, {0.9f, 0.97f, 1, 1}, {28, 34}, {6, 10}, {0.18f, 0.35f}, {0.14f, 0.22f}, 0);
             // Renamed because the effect has a second Sparks layer, and children are picked by
             // layer name; each layer needs an object of its own.
             arcs.name = "Arcs";
             return Root(Ring({0.45f, 0.72f, 1, 1}, 3.2f, 0.35f),
                         {Flash({0.75f, 0.88f, 1, 0.8f}, 1.6f), arcs, Glow({0.25f, 0.5f, 1, 0.55f}, {7, 9}, {0.8f, 1.3f}, {0.25f, 0.4f}),
                          Sparks(kVoltA, kVoltB, {16, 20}, {2, 4.5f}, {0.4f, 0.7f}, {0.1f, 0.16f}, 1.0f)});
         }},
        {"Body Ice",
         [] {
             // Played by Emit(3) per body part, never by a burst.
             Layer shard = Shards("", kIceA, kIceB, 0, {1.5f, 3.0f}, {0.7f, 1.1f}, {0.28f, 0.42f}, 1.4f);
             shard.radius = 0.12f;
             // With no other layers, the particle system sits on the effect's own object and no
             // children are made.
             return Root(shard, {});
         }},
        {"Armor Explosion",
         [] {
             return Root(Ring({1, 1, 1, 1}, 1.1f, 0.22f),
                         {Flash({1, 0.96f, 0.85f, 0.85f}, 0.7f),
                          Shards("Shards", {0.5f, 0.53f, 0.58f, 1}, {0.75f, 0.78f, 0.82f, 1}, {10, 14}, {2.5f, 5}, {0.5f, 0.8f}, {0.16f, 0.26f}, 1.6f),
                          Sparks(kSparkA, kSparkB, {12, 16}, {3, 6}, {0.2f, 0.4f}, {0.1f, 0.16f}, 0.8f)});
         }},
        {"Firework", [] { return FireworkEffect({1, 0.3f, 0.35f, 1}); }},
    };
    return all;
}

// Adds its components without looking for existing ones, so it must run once per object; that is
// why the named layers of an effect need different names.
void Configure(Engine::GameObject* go, const Layer& l, bool unscaled) {
    auto* ps = go->AddComponent<Engine::ParticleSystem>();
    ps->main.loop = false;
    ps->main.playOnAwake = false;
    ps->main.useUnscaledTime = unscaled;
    // In world space, particles already in flight stay on their course when the effect's object
    // moves or is used again elsewhere.
    ps->main.simulationSpace = Engine::ParticleSystemSimulationSpace::World;
    // The duration must reach past the burst's time, or a system that does not loop would end
    // before firing it: smoke at 0.06 gets 0.11. Particles live out their own lifetimes beyond it.
    ps->main.duration = l.at + 0.05f;
    ps->main.startLifetime = l.lifetime;
    ps->main.startSpeed = l.speed;
    ps->main.startSize = l.size;
    ps->main.startRotation = l.rotation;
    ps->main.startColor = Engine::MinMaxGradient(l.from, l.to);
    ps->main.gravityModifier = l.gravity;
    // The cap holds for each layer by itself; the largest burst in the recipes is the firework's
    // 80 stars.
    ps->main.maxParticles = 400;
    ps->emission.rateOverTime = 0;
    ps->emission.bursts.clear();
    // Body Ice has a count of 0 and gets no burst, so playing its system emits nothing by itself.
    if (l.count.max > 0) {
        Engine::ParticleBurst b;
        b.time = l.at;
        b.count = l.count;
        ps->emission.bursts.push_back(b);
    }
    ps->shape.shapeType = l.shape;
    ps->shape.radius = l.radius;
    ps->shape.radiusThickness = l.thickness;
    // An empty gradient or curve switches its module off, which leaves the start colour or size
    // unchanged.
    ps->colorOverLifetime.enabled = !l.overLife.keys.empty();
    ps->colorOverLifetime.color = l.overLife;
    ps->sizeOverLifetime.enabled = !l.sizeCurve.keys.empty();
    ps->sizeOverLifetime.size = l.sizeCurve;
    auto* r = go->AddComponent<Engine::BillboardRenderer>();
    r->blend = l.blend;
    r->texture = LookImage(l.look);
    go->AddComponent<Engine::ParticleDrawer>();
}

}  // namespace

const std::vector<std::string>& EffectNames() {
    static const std::vector<std::string> names = [] {
        // Collected from the recipes, so a new recipe appears here without a second list to keep
        // up.
        std::vector<std::string> n;
        for (const auto& [name, recipe] : Recipes()) n.push_back(name);
        return n;
    }();
    return names;
}

Engine::Status BuildEffect(Engine::GameObject* object, const Engine::Json& args) {
    Builders::BuilderArgs a(args, "Vfx Effect", {"effect", "color"});
    const std::string name = a.Text("effect", "");
    const auto it = Recipes().find(name);
    // Error records the problem without leaving the function, so a wrong name and a misplaced
    // colour are both checked before the status is returned. Nothing has been built by then.
    if (it == Recipes().end()) a.Error("effect", "expected one of the effect names, got \"" + name + "\"");
    const bool firework = name == "Firework";
    const Color color = a.Colour("color", {1, 0.3f, 0.35f, 1});
    if (!firework && a.Raw("color")) a.Error("color", "only a firework takes a colour");
    if (Engine::Status s = a.status(); !s) return s;

    // An unknown name has already returned above, so the iterator is valid here. A firework is
    // made directly because its recipe has a fixed colour; that entry still serves the look-up and
    // the list of names.
    const Effect effect = firework ? FireworkEffect(color) : it->second();
    // Fireworks go off while the game is paused or slowed, like the calls that start them.
    for (const Layer& l : effect) {
        Engine::GameObject* go = l.name.empty() ? object : Builders::ChildNamed(object, l.name);
        go->transform()->SetLocalEulerAngles(l.euler);
        Configure(go, l, firework);
    }
    return {};
}

}  // namespace Quillo::Scripts::Game::Vfx
