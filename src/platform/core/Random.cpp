/*
 * Draws every random number from one shared four-word state. Both Range forms and value go through
 * NextUInt, so a draw by one caller moves the sequence for the others. Until a seed or state is
 * set, a fixed constant fills the state and each run repeats the same numbers.
 */
#include "platform/core/Random.h"

namespace Engine {
namespace {
Random::State g_state = [] {
    Random::State s;
    std::uint32_t x = 0x12345678u;
    for (auto& v : s.s) { x = 1812433253u * (x ^ (x >> 30)) + 1; v = x; }
    return s;
}();
}  // namespace

void Random::InitState(std::int32_t seed) {
    std::uint32_t x = static_cast<std::uint32_t>(seed);
    g_state.s[0] = x;
    for (int i = 1; i < 4; ++i) {
        x = 1812433253u * (x ^ (x >> 30)) + static_cast<std::uint32_t>(i);
        g_state.s[i] = x;
    }
    // From an all-zero state xorshift would return zero forever.
    if ((g_state.s[0] | g_state.s[1] | g_state.s[2] | g_state.s[3]) == 0) g_state.s[0] = 1;
}

Random::State Random::GetState() { return g_state; }
void Random::SetState(const State& state) { g_state = state; }

std::uint32_t Random::NextUInt() {
    auto& s = g_state.s;
    std::uint32_t t = s[0] ^ (s[0] << 11);
    s[0] = s[1]; s[1] = s[2]; s[2] = s[3];
    s[3] = s[3] ^ (s[3] >> 19) ^ t ^ (t >> 8);
    return s[3];
}

int Random::Range(int minInclusive, int maxExclusive) {
    // Returns without a draw, so the sequence stays put, and keeps a zero span out of the modulo
    // below.
    if (minInclusive == maxExclusive) return minInclusive;
    if (maxExclusive < minInclusive) {
        // Mirrors the engine: swapped bounds give a value in (max, min].
        std::uint32_t span = static_cast<std::uint32_t>(minInclusive - maxExclusive);
        // Range(5, 2) has span 3 and gives 5, 4 or 3.
        return minInclusive - static_cast<int>(NextUInt() % span);
    }
    std::uint32_t span = static_cast<std::uint32_t>(maxExclusive - minInclusive);
    return minInclusive + static_cast<int>(NextUInt() % span);
}

// Dividing the low 23 bits by their largest value lets the result reach exactly 1.
float Random::value() { return static_cast<float>(NextUInt() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu); }

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

}  // namespace Engine
