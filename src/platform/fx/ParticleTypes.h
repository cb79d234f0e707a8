#pragma once
// Value types of the particle modules: constants or random ranges, curves and gradients.
#include "platform/core/Types.h"

#include <vector>

namespace Engine {

// A constant, or a value drawn uniformly between two constants for each use.
struct MinMaxCurve {
    float min = 0, max = 0;
    MinMaxCurve() = default;
    MinMaxCurve(float constant) : min(constant), max(constant) {}
    MinMaxCurve(float a, float b) : min(a), max(b) {}
    bool IsConstant() const { return min == max; }
    // Draws from Engine::Random only when it is a range.
    float Evaluate() const;
};

struct MinMaxGradient {
    Color min = Color::White(), max = Color::White();
    MinMaxGradient() = default;
    MinMaxGradient(const Color& c) : min(c), max(c) {}
    MinMaxGradient(const Color& a, const Color& b) : min(a), max(b) {}
    Color Evaluate() const;
};

// Piecewise linear over normalised time [0, 1]; empty means 1 everywhere.
struct FloatCurve {
    struct Key { float time = 0, value = 1; };
    std::vector<Key> keys;
    static FloatCurve Linear(float from, float to) { return {{{0, from}, {1, to}}}; }
    float Evaluate(float t) const;
};

// Piecewise linear colour over normalised time [0, 1]; empty means white.
struct Gradient {
    struct Key { float time = 0; Color color; };
    std::vector<Key> keys;
    static Gradient Fade(const Color& from, const Color& to) { return {{{0, from}, {1, to}}}; }
    Color Evaluate(float t) const;
};

inline Color operator*(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace Engine
