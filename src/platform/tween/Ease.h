#pragma once
#include <functional>

namespace Engine {

// Easing curves: progress 0..1 in, eased progress out. Every curve returns exactly 0 at 0
// and exactly 1 at 1; Back and Elastic overshoot in between.
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    InElastic, OutElastic, InOutElastic,
};

// A caller's own curve (an animation curve, a step function).
using EaseFunction = std::function<float(float)>;

// The usual overshoot of Back eases (about 10 % beyond the end).
inline constexpr float kDefaultOvershoot = 1.70158f;
// Elastic eases: amplitude (at least 1) and period in units of the tween's duration.
inline constexpr float kDefaultElasticAmplitude = 1.f;
inline constexpr float kDefaultElasticPeriod = 0.3f;

// For Back eases `param` is the overshoot; for Elastic eases it is the amplitude. A
// negative param or a period of 0 means the curve's default.
float EaseValue(Ease ease, float t, float param = -1.f, float period = 0.f);

const char* EaseName(Ease ease);

}  // namespace Engine
