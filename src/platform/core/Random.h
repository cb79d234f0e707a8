#pragma once
#include <array>
#include <cstdint>

namespace Engine {

// One shared, seedable generator (xorshift128). Its state can be taken and put back,
// so a test or a replay can resume the exact sequence.
class Random {
public:
    struct State { std::array<std::uint32_t, 4> s{}; bool operator==(const State&) const = default; };

    static void InitState(std::int32_t seed);
    static State GetState();
    static void SetState(const State& state);

    static int Range(int minInclusive, int maxExclusive);       // top excluded
    static float Range(float minInclusive, float maxInclusive); // top included
    static float value();  // [0, 1], both included
    static std::uint32_t NextUInt();
};

}  // namespace Engine
