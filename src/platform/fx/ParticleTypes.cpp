/*
 * Turns the particle modules' ranges, curves and gradients into single values. Ranges draw from
 * Random on evaluation, while curves and gradients share one key search, which needs the keys
 * sorted by ascending time.
 */
#include "platform/fx/ParticleTypes.h"
#include "platform/core/Random.h"

#include <algorithm>

namespace Engine {

float MinMaxCurve::Evaluate() const { return IsConstant() ? min : Random::Range(min, max); }

Color MinMaxGradient::Evaluate() const { return min == max ? min : Lerp(min, max, Random::value()); }

namespace {
template <class K, class V, class Get, class Mix>
V Piecewise(const std::vector<K>& keys, float t, V fallback, Get get, Mix mix) {
    if (keys.empty()) return fallback;
    // Times outside the keys hold the nearest end value; nothing is extrapolated.
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            // Keys at 0.2 and 0.6 with t = 0.3 give u = 0.1 / 0.4 = 0.25, a quarter of the way to
            // the later key.
            const float u = span > 0 ? (t - keys[i - 1].time) / span : 1.f;
            return mix(get(keys[i - 1]), get(keys[i]), u);
        }
    }
    return get(keys.back());
}
}  // namespace

float FloatCurve::Evaluate(float t) const {
    return Piecewise(keys, t, 1.f, [](const Key& k) { return k.value; }, [](float a, float b, float u) { return a + (b - a) * u; });
}

Color Gradient::Evaluate(float t) const {
    return Piecewise(keys, t, Color::White(), [](const Key& k) { return k.color; }, [](const Color& a, const Color& b, float u) { return Lerp(a, b, u); });
}

}  // namespace Engine
