/*
 * Supplies the default sky, the fog curve and the reset to starting values for settings shared by
 * the whole program.
 */
#include "platform/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

namespace Engine {

const Material* RenderSettings::DefaultSkybox() {
    // Built on first call, because skybox_'s initialiser already needs it during static
    // initialisation.
    static const Material sky = Material::Gradient("Default Sky", {0.32f, 0.55f, 0.9f, 1}, {0.82f, 0.88f, 0.96f, 1});
    return &sky;
}

float RenderSettings::FogAmount(float distance) {
    if (!fog_) return 0.f;
    distance = std::max(distance, 0.f);
    float visible = 1.f;  // the share of the surface colour that survives
    switch (fogMode_) {
        case FogMode::Linear: {
            const float span = fogEnd_ - fogStart_;
            // From 0 to 300, distance 75 leaves 0.75 visible, so fog is 0.25. A span near zero or
            // negative becomes a hard step at the end distance, avoiding the division.
            visible = span > 1e-6f ? (fogEnd_ - distance) / span : (distance < fogEnd_ ? 1.f : 0.f);
            break;
        }
        case FogMode::Exponential: visible = std::exp(-fogDensity_ * distance); break;
        case FogMode::ExponentialSquared: {
            const float d = fogDensity_ * distance;
            // Density 0.01 at distance 100 gives d = 1, so about 0.63 fog.
            visible = std::exp(-d * d);
            break;
        }
    }
    return 1.f - std::clamp(visible, 0.f, 1.f);
}

void RenderSettings::Reset() {
    skybox_ = DefaultSkybox();
    fog_ = false;
    fogColor_ = {0.5f, 0.5f, 0.5f, 1};
    fogMode_ = FogMode::ExponentialSquared;
    fogDensity_ = 0.01f;
    fogStart_ = 0.f;
    fogEnd_ = 300.f;
    ambient_ = {0.4f, 0.4f, 0.45f, 1};
}

}  // namespace Engine
