/*
 * Builds the triangles of an image: a rectangle, rounded rectangle or circle, optionally cut down
 * by a fill amount, or a nine-part grid for a sprite with borders. The shape is first made as a
 * convex polygon, then clipped against half-planes for the fill, and emitted as a fan. Texture
 * coordinates come from each point's place in the full rectangle, so a partial fill uncovers the
 * sprite instead of squeezing it.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine::UI {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kCornerSegments = 8;
constexpr int kCircleSegments = 64;

using Poly = std::vector<Vector2>;

// Sutherland-Hodgman against one half-plane: keeps the points p with dot(n, p) >= d.
void ClipHalfPlane(const Poly& in, Poly& out, Vector2 n, float d) {
    // Cleared before in is read, so the two must be different polygons. Empty input gives empty
    // output.
    out.clear();
    const std::size_t count = in.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Vector2 a = in[i], b = in[(i + 1) % count];
        const float da = glm::dot(n, a) - d, db = glm::dot(n, b) - d;
        if (da >= 0) out.push_back(a);
        // The edge crosses the line where the signed distance is zero: with da = 3 and db = -1
        // that is 3/4 of the way from a to b. Their signs differ here, so the divisor cannot be
        // zero.
        if ((da >= 0) != (db >= 0)) out.push_back(a + (b - a) * (da / (da - db)));
    }
}

// The shape as a convex polygon, counter-clockwise.
void ShapePolygon(Image::Shape shape, const Rect& r, float radius, Poly& out) {
    out.clear();
    const Vector2 lo = r.min, hi = r.max();
    if (shape == Image::Shape::Circle) {
        const Vector2 c = r.center(), half = r.size * 0.5f;
        for (int i = 0; i < kCircleSegments; ++i) {
            const float a = 2 * kPi * static_cast<float>(i) / kCircleSegments;
            out.push_back(c + Vector2(std::cos(a), std::sin(a)) * half);
        }
        return;
    }
    // At most half the shorter side, or the corner arcs would overlap: a radius of 50 on a 100x40
    // rect becomes 20.
    radius = std::min({radius, r.size.x * 0.5f, r.size.y * 0.5f});
    if (shape == Image::Shape::Rectangle || radius <= 0) {
        out = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
        return;
    }
    // Corner centres counter-clockwise from the bottom right, each arc a quarter turn.
    const Vector2 centres[4] = {{hi.x - radius, lo.y + radius}, {hi.x - radius, hi.y - radius},
                                {lo.x + radius, hi.y - radius}, {lo.x + radius, lo.y + radius}};
    for (int corner = 0; corner < 4; ++corner) {
        const float start = -kPi * 0.5f + kPi * 0.5f * static_cast<float>(corner);
        // Both ends of the arc are included, giving nine points a corner; the straight sides are
        // simply the edges between one arc's end and the next one's start.
        for (int s = 0; s <= kCornerSegments; ++s) {
            const float a = start + kPi * 0.5f * static_cast<float>(s) / kCornerSegments;
            out.push_back(centres[corner] + Vector2(std::cos(a), std::sin(a)) * radius);
        }
    }
}

void EmitFan(UiMesh& mesh, const Poly& poly, const Rect& r, const Color& c) {
    if (poly.size() < 3) return;
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (const Vector2& p : poly) mesh.Add({p, (p - r.min) / r.size, c});
    // A fan from the first point covers the shape only because the polygon is convex, and clipping
    // a convex polygon by half-planes keeps it so.
    for (std::uint32_t i = 1; i + 1 < poly.size(); ++i) mesh.Triangle(first, first + i, first + i + 1);
}

}  // namespace

void Image::Populate(UiMesh& mesh, const Rect& rect, float, float groupAlpha) {
    const Color c = VertexColor(groupAlpha);
    // Empty rectangles must stop here, since the texture coordinates and the radial fill divide by
    // the size.
    if (rect.size.x <= 0 || rect.size.y <= 0 || c.a <= 0) return;
    const bool filling = fillMethod_ != FillMethod::None;
    if (filling && fillAmount_ <= 0) return;
    mesh.Use(sprite_, false);
    const bool sliced = sprite_ && !sprite_->Empty() && (border_.x > 0 || border_.y > 0 || border_.z > 0 || border_.w > 0);
    // Slicing applies to an unfilled plain rectangle; with a fill method or another shape the
    // sprite is stretched over the whole rect and its borders are ignored.
    if (!filling && sliced && shape_ == Shape::Rectangle) {
        PopulateSliced(mesh, rect, c);
        return;
    }

    // Scratch polygons that keep their capacity between calls, so redrawing rarely allocates;
    // ShapePolygon and ClipHalfPlane clear them before use.
    static thread_local Poly poly, a, b;
    ShapePolygon(shape_, rect, cornerRadius_, poly);
    if (!filling || fillAmount_ >= 1) {
        EmitFan(mesh, poly, rect, c);
        return;
    }
    const Vector2 lo = rect.min, hi = rect.max();
    switch (fillMethod_) {
    case FillMethod::Horizontal:
        // On a rect from x = 0 to 200 with amount 0.25, the right origin keeps x >= 150 and the
        // other keeps x <= 50, written with a negated normal because the clip keeps the larger
        // side.
        if (fillOrigin_ == Right) ClipHalfPlane(poly, a, {1, 0}, hi.x - rect.size.x * fillAmount_);
        else ClipHalfPlane(poly, a, {-1, 0}, -(lo.x + rect.size.x * fillAmount_));
        EmitFan(mesh, a, rect, c);
        break;
    case FillMethod::Vertical:
        if (fillOrigin_ == Top) ClipHalfPlane(poly, a, {0, 1}, hi.y - rect.size.y * fillAmount_);
        else ClipHalfPlane(poly, a, {0, -1}, -(lo.y + rect.size.y * fillAmount_));
        EmitFan(mesh, a, rect, c);
        break;
    case FillMethod::Radial360: {
        // The sweep is measured on the rect mapped to a square, so 0.125 reaches a corner
        // whatever the aspect. Pieces of at most half a turn are each a convex wedge.
        const Vector2 centre = rect.center(), half = rect.size * 0.5f;
        Poly unit;
        for (const Vector2& p : poly) unit.push_back((p - centre) / half);
        // Indexed by the fill origin: bottom, right, top, left.
        static const float starts[4] = {-kPi * 0.5f, 0.f, kPi * 0.5f, kPi};
        const float start = starts[std::clamp(fillOrigin_, 0, 3)];
        const float sweep = 2 * kPi * fillAmount_;
        // Angles grow counter-clockwise, so a clockwise fill ends at the start angle. From the top
        // with amount 0.75 it runs from -pi to pi/2, drawn as -pi to 0 and then 0 to pi/2.
        float from = fillClockwise_ ? start - sweep : start;
        const float to = fillClockwise_ ? start : start + sweep;
        // The small tolerance stops rounding from leaving a sliver as an extra last piece.
        while (from < to - 1e-6f) {
            const float e = std::min(from + kPi, to);
            const Vector2 d0(std::cos(from), std::sin(from)), d1(std::cos(e), std::sin(e));
            ClipHalfPlane(unit, a, {-d0.y, d0.x}, 0.f);  // left of the start ray
            ClipHalfPlane(a, b, {d1.y, -d1.x}, 0.f);     // right of the end ray
            for (Vector2& p : b) p = centre + p * half;
            EmitFan(mesh, b, rect, c);
            from = e;
        }
        break;
    }
    case FillMethod::None:
        break;
    }
}

void Image::PopulateSliced(UiMesh& mesh, const Rect& rect, const Color& c) {
    // Borders keep their size (one canvas unit per sprite pixel) and shrink together only
    // when the rect is smaller than both borders.
    float l = border_.x, bo = border_.y, r = border_.z, t = border_.w;
    // Borders of 30 and 30 in a width of 40 scale by 2/3 to 20 each, leaving no middle column.
    // Width and height shrink separately.
    if (l + r > rect.size.x && l + r > 0) { const float k = rect.size.x / (l + r); l *= k; r *= k; }
    if (bo + t > rect.size.y && bo + t > 0) { const float k = rect.size.y / (bo + t); bo *= k; t *= k; }
    const Vector2 lo = rect.min, hi = rect.max();
    const float xs[4] = {lo.x, lo.x + l, hi.x - r, hi.x};
    const float ys[4] = {lo.y, lo.y + bo, hi.y - t, hi.y};
    const float tw = static_cast<float>(sprite_->width), th = static_cast<float>(sprite_->height);
    // Uses the unshrunk borders: a squeezed corner still shows its whole part of the sprite, only
    // smaller.
    const float us[4] = {0, border_.x / tw, 1 - border_.z / tw, 1};
    const float vs[4] = {0, border_.y / th, 1 - border_.w / th, 1};
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) mesh.Add({{xs[i], ys[j]}, {us[i], vs[j]}, c});
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Skips cells without area, such as the column of a zero border or a middle that the
            // borders have used up.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            // Vertices lie in rows of four from the bottom up, so v + 4 is directly above v and
            // the quad runs counter-clockwise.
            const std::uint32_t v = first + static_cast<std::uint32_t>(j * 4 + i);
            mesh.Quad(v, v + 1, v + 5, v + 4);
        }
}

}  // namespace Engine::UI
