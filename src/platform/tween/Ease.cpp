/*
 * Maps a tween's linear progress to eased progress by closed formulas. EaseValue first settles the
 * two ends and fills in default parameters, then picks the formula; the bounce and elastic shapes
 * come from the helpers above it. Many InOut curves are an In half and an Out half, each squeezed
 * into half the time and height so that they meet at 0.5. Nothing is stored between calls.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {
constexpr float kPi = 3.14159265358979f;

float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Elastic with amplitude a >= 1 and period p; the phase shift keeps the start at 0.
float InElastic(float t, float a, float p) {
    // Below 1 the asin argument would exceed 1 and give NaN. With a = 1 the shift s is a quarter
    // period: 0.075 for p = 0.3.
    if (a < 1.f) a = 1.f;
    const float s = p / (2 * kPi) * std::asin(1.f / a);
    t -= 1.f;
    return -(a * std::pow(2.f, 10.f * t) * std::sin((t - s) * 2 * kPi / p));
}
float OutElastic(float t, float a, float p) {
    if (a < 1.f) a = 1.f;
    const float s = p / (2 * kPi) * std::asin(1.f / a);
    // At t = 0 the sine term is -1 / a, so the sum starts at 0. At t = 1 a remnant scaled by 2^-10
    // can remain, which the pinned end in EaseValue hides.
    return a * std::pow(2.f, -10.f * t) * std::sin((t - s) * 2 * kPi / p) + 1.f;
}
}  // namespace

float EaseValue(Ease ease, float t, float param, float period) {
    // The ends are pinned so a finished tween lands exactly on its end value.
    if (!(t > 0.f)) return 0.f;  // also catches NaN
    if (t >= 1.f) return 1.f;
    const bool back = ease == Ease::InBack || ease == Ease::OutBack || ease == Ease::InOutBack;
    // Zero is a real value, not a request for the default: InBack with overshoot 0 is plain t * t
    // * t.
    const float s = param >= 0.f ? param : (back ? kDefaultOvershoot : kDefaultElasticAmplitude);
    const float p = period > 0.f ? period : kDefaultElasticPeriod;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.f - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.f);
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2.f - t);
        // The halves meet at 0.5 and mirror each other: t = 0.25 gives 0.125 and t = 0.75 gives
        // 0.875.
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1.f - 2 * (1 - t) * (1 - t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: { const float u = t - 1; return u * u * u + 1.f; }
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1.f - 4 * (1 - t) * (1 - t) * (1 - t);
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: { const float u = 1 - t; return 1.f - u * u * u * u; }
        case Ease::InOutQuart: { const float u = 1 - t; return t < 0.5f ? 8 * t * t * t * t : 1.f - 8 * u * u * u * u; }
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: { const float u = 1 - t; return 1.f - u * u * u * u * u; }
        case Ease::InOutQuint: { const float u = 1 - t; return t < 0.5f ? 16 * t * t * t * t * t : 1.f - 16 * u * u * u * u * u; }
        // Tends to 2^-10, about 0.001, near t = 0 and not to 0, so this curve relies on the pinned
        // start.
        case Ease::InExpo: return std::pow(2.f, 10.f * (t - 1.f));
        case Ease::OutExpo: return 1.f - std::pow(2.f, -10.f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? 0.5f * std::pow(2.f, 20.f * t - 10.f) : 1.f - 0.5f * std::pow(2.f, -20.f * t + 10.f);
        case Ease::InCirc: return 1.f - std::sqrt(1.f - t * t);
        case Ease::OutCirc: { const float u = t - 1; return std::sqrt(1.f - u * u); }
        case Ease::InOutCirc:
            return t < 0.5f ? 0.5f * (1.f - std::sqrt(1.f - 4 * t * t))
                            : 0.5f * (std::sqrt(1.f - (2 * t - 2) * (2 * t - 2)) + 1.f);
        // Negative while t < s / (s + 1), which is about 0.63 for the default overshoot.
        case Ease::InBack: return t * t * ((s + 1) * t - s);
        case Ease::OutBack: { const float u = t - 1; return u * u * ((s + 1) * u + s) + 1.f; }
        case Ease::InOutBack: {
            // Each half is drawn at half height, which would shrink the overshoot; the larger
            // factor brings it back to about 10 % at the default.
            const float k = s * 1.525f;
            const float u = 2 * t;
            if (u < 1) return 0.5f * (u * u * ((k + 1) * u - k));
            const float w = u - 2;
            return 0.5f * (w * w * ((k + 1) * w + k) + 2.f);
        }
        case Ease::InBounce: return 1.f - OutBounce(1.f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? 0.5f * (1.f - OutBounce(1.f - 2 * t)) : 0.5f * OutBounce(2 * t - 1.f) + 0.5f;
        case Ease::InElastic: return InElastic(t, s, p);
        case Ease::OutElastic: return OutElastic(t, s, p);
        case Ease::InOutElastic:
            return t < 0.5f ? 0.5f * InElastic(2 * t, s, p) : 0.5f * OutElastic(2 * t - 1.f, s, p) + 0.5f;
    }
    // Reached only by a value outside the enum, which then runs linearly.
    return t;
}

const char* EaseName(Ease ease) {
    // Indexed by the enum's value, so the order must match Ease exactly; a curve added there needs
    // its name at the same position here.
    static const char* const names[] = {
        "Linear",    "InSine",    "OutSine",    "InOutSine",    "InQuad",    "OutQuad",    "InOutQuad",
        "InCubic",   "OutCubic",  "InOutCubic", "InQuart",      "OutQuart",  "InOutQuart", "InQuint",
        "OutQuint",  "InOutQuint", "InExpo",    "OutExpo",      "InOutExpo", "InCirc",     "OutCirc",
        "InOutCirc", "InBack",    "OutBack",    "InOutBack",    "InBounce",  "OutBounce",  "InOutBounce",
        "InElastic", "OutElastic", "InOutElastic",
    };
    const auto i = static_cast<std::size_t>(ease);
    // A negative enum value turns into a huge index in the cast and also ends up as "Unknown".
    return i < sizeof(names) / sizeof(names[0]) ? names[i] : "Unknown";
}

}  // namespace Engine
