#pragma once
// Small pictures with an alpha channel, painted once per process from signed distances:
// the particle shapes of the effects and the ring the lesson's panels pulse with. White
// (or nearly) so a particle's or a material's colour tints them.
#include "platform/render/Image.h"

#include <glm/glm.hpp>

#include <functional>

namespace Quillo::Scripts::Game::Vfx {

// A ring with a dark rim under its bright band, so it reads on a pale sky too.
const Engine::Image& RingImage();
// A four-pointed glint with a round core.
const Engine::Image& SparkImage();
// A long diamond, lit at the top, darker at its edge: ice and metal shards.
const Engine::Image& ShardImage();

// The painting kit the pictures share, for other painted pictures.
namespace Art {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};
// Straight-alpha "over".
void Over(Rgba& dst, float r, float g, float b, float a);
// How much of a pixel lies inside a distance of d (negative inside).
inline float Coverage(float d) { return glm::clamp(0.5f - d, 0.f, 1.f); }
float Capsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r);
float RoundBox(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float r);
// Calls paint(pixel, pixel centre) for every pixel (y up, as images store their rows)
// and stores the result.
Engine::Image Paint(const char* name, int width, int height, const std::function<void(Rgba&, glm::vec2)>& paint);
// The same picture painted the first time a renderer draws it: headless runs never do.
Engine::Image PaintWhenDrawn(const char* name, int width, int height, std::function<void(Rgba&, glm::vec2)> paint);

}  // namespace Art

}  // namespace Quillo::Scripts::Game::Vfx
