#pragma once
#include "platform/core/Types.h"

#include <vector>

namespace Engine {

// A Catmull-Rom spline through points, open or closed, sampled for travel at constant
// speed: PointAt(0.5) is halfway along the length, not halfway through the points.
class CatmullRomPath {
public:
    CatmullRomPath() = default;
    CatmullRomPath(std::vector<Vector3> points, bool closed, int subdivisions = 10);

    // Progress 0..1 along the length; a closed path wraps, an open one clamps.
    Vector3 PointAt(float progress) const;
    float Length() const { return table_.empty() ? 0.f : table_.back(); }
    bool closed() const { return closed_; }
    const std::vector<Vector3>& points() const { return points_; }
    int SegmentCount() const;
    // The spline on segment i (points i to i + 1) at parameter u in 0..1.
    Vector3 SegmentPoint(int i, float u) const;

private:
    std::vector<Vector3> points_;
    std::vector<float> table_;  // cumulative length at each sample, SegmentCount() * sub_ + 1 entries
    bool closed_ = false;
    int sub_ = 10;
};

}  // namespace Engine
