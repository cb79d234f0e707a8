#pragma once
// What lets a frame skip laying out the UI again. Every change the UI's own components
// make to something the layout reads (a component registered or gone, switched on or
// off, an anchor, pivot, size or anchored position, a canvas group's switches, a
// canvas's settings, a button's look) bumps the stamp. A layout that finds the stamp,
// the screen size and the tree it walked last time unchanged would produce exactly the
// same rectangles, so it keeps them. One stamp serves every world: a change in one only
// costs the others a layout.
#include <cstdint>

namespace Engine::UI {

class LayoutStamp {
public:
    static void Bump() { ++value_; }
    static std::uint64_t value() { return value_; }

private:
    static inline std::uint64_t value_ = 1;
};

}  // namespace Engine::UI
