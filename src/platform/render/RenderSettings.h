#pragma once
// Scene-wide look: sky, fog and ambient light. Set at run time (a location applies its
// sky and fog when it is built); reset to the defaults when a scene unloads.
#include "platform/core/Types.h"
#include "platform/render/Material.h"

namespace Engine {

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

class RenderSettings {
public:
    // Not owned. Null draws the camera's background colour instead of a sky.
    static const Material* skybox() { return skybox_; }
    static void SetSkybox(const Material* m) { skybox_ = m; }

    static bool fog() { return fog_; }
    static void SetFog(bool on) { fog_ = on; }
    static Color fogColor() { return fogColor_; }
    static void SetFogColor(const Color& c) { fogColor_ = c; }
    static FogMode fogMode() { return fogMode_; }
    static void SetFogMode(FogMode m) { fogMode_ = m; }
    static float fogDensity() { return fogDensity_; }
    static void SetFogDensity(float d) { fogDensity_ = d < 0 ? 0 : d; }
    static float fogStartDistance() { return fogStart_; }
    static void SetFogStartDistance(float d) { fogStart_ = d; }
    static float fogEndDistance() { return fogEnd_; }
    static void SetFogEndDistance(float d) { fogEnd_ = d; }

    static Color ambientLight() { return ambient_; }
    static void SetAmbientLight(const Color& c) { ambient_ = c; }

    // How much fog covers a point at this distance from the camera: 0 none, 1 all fog colour.
    static float FogAmount(float distance);
    // The built-in sky used until a scene sets its own.
    static const Material* DefaultSkybox();
    static void Reset();

private:
    static inline const Material* skybox_ = DefaultSkybox();
    static inline bool fog_ = false;
    static inline Color fogColor_{0.5f, 0.5f, 0.5f, 1};
    static inline FogMode fogMode_ = FogMode::ExponentialSquared;
    static inline float fogDensity_ = 0.01f;
    static inline float fogStart_ = 0.f;
    static inline float fogEnd_ = 300.f;
    static inline Color ambient_{0.4f, 0.4f, 0.45f, 1};
};

}  // namespace Engine
