/*
 * Turns a list of points into a smooth curve and finds positions on it by distance travelled. The
 * constructor walks every segment in small steps and stores the running length in table_; PointAt
 * searches that table for a distance, converts the hit back to a segment and parameter, and lets
 * SegmentPoint evaluate the curve. With fewer than two points the table stays empty, and PointAt
 * returns the lone point or the origin.
 */
#include "platform/tween/CatmullRomPath.h"

#include <algorithm>
#include <cmath>

namespace Engine {

CatmullRomPath::CatmullRomPath(std::vector<Vector3> points, bool closed, int subdivisions)
    : points_(std::move(points)), closed_(closed), sub_(std::max(1, subdivisions)) {
    // A closed path needs three points to enclose anything.
    if (closed_ && points_.size() < 3) closed_ = false;
    const int segs = SegmentCount();
    if (segs <= 0) return;
    // One entry for the start plus sub_ per segment: 4 open points at 10 subdivisions give 3 * 10
    // + 1 = 31.
    table_.reserve(static_cast<std::size_t>(segs * sub_ + 1));
    table_.push_back(0.f);
    Vector3 prev = points_[0];
    for (int s = 0; s < segs; ++s) {
        for (int k = 1; k <= sub_; ++k) {
            const Vector3 p = SegmentPoint(s, static_cast<float>(k) / sub_);
            table_.push_back(table_.back() + glm::length(p - prev));
            prev = p;
        }
    }
}

int CatmullRomPath::SegmentCount() const {
    const int n = static_cast<int>(points_.size());
    if (n < 2) return 0;
    // A closed path has one more segment, from the last point back to the first.
    return closed_ ? n : n - 1;
}

// Needs at least two points and i in 0..SegmentCount() - 1; neither is checked.
Vector3 CatmullRomPath::SegmentPoint(int i, float u) const {
    const int n = static_cast<int>(points_.size());
    auto at = [&](int k) { return points_[static_cast<std::size_t>(k)]; };
    const Vector3 p1 = at(i);
    const Vector3 p2 = at(closed_ ? (i + 1) % n : i + 1);
    // Pinned so a path tween lands exactly on its points.
    if (u <= 0.f) return p1;
    if (u >= 1.f) return p2;
    Vector3 p0, p3;
    if (closed_) {
        // Adding n keeps the index from going negative: i = 0 with n = 4 gives 3.
        p0 = at((i - 1 + n) % n);
        p3 = at((i + 2) % n);
    } else {
        // Mirrored end points give the open ends a natural tangent.
        p0 = i > 0 ? at(i - 1) : p1 + (p1 - p2);
        p3 = i + 2 < n ? at(i + 2) : p2 + (p2 - p1);
    }
    const float u2 = u * u, u3 = u2 * u;
    return 0.5f * ((2.f * p1) + (-p0 + p2) * u + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * u2 +
                   (-p0 + 3.f * p1 - 3.f * p2 + p3) * u3);
}

Vector3 CatmullRomPath::PointAt(float progress) const {
    if (points_.empty()) return Vector3(0);
    if (table_.empty() || Length() <= 0.f) return points_[0];
    if (closed_) {
        // Keeps the fraction, also below zero: 1.25 becomes 0.25 and -0.25 becomes 0.75.
        progress -= std::floor(progress);
    } else {
        progress = std::clamp(progress, 0.f, 1.f);
        if (progress >= 1.f) return points_.back();
    }
    const float d = progress * Length();
    // First sample beyond d; the one before it starts the piece that holds d.
    auto it = std::upper_bound(table_.begin(), table_.end(), d);
    std::size_t j = static_cast<std::size_t>(std::max<std::ptrdiff_t>(1, it - table_.begin())) - 1;
    // When d reaches the full length the search ends past the table, so j is held to the last
    // piece, which keeps j + 1 valid.
    j = std::min(j, table_.size() - 2);
    const float span = table_[j + 1] - table_[j];
    const float f = span > 0.f ? (d - table_[j]) / span : 0.f;
    // Each segment owns sub_ pieces: j = 23 and f = 0.5 with sub_ = 10 give 2.35, so segment 2 at
    // u = 0.35.
    const float g = (static_cast<float>(j) + f) / static_cast<float>(sub_);  // in segments
    int seg = static_cast<int>(std::floor(g));
    float u = g - static_cast<float>(seg);
    if (seg >= SegmentCount()) { seg = SegmentCount() - 1; u = 1.f; }
    return SegmentPoint(seg, u);
}

}  // namespace Engine
