#pragma once
// The drawn rope as a round tube: a smooth curve through the rope's particles with a ring
// of vertices around it at every step, lit like any other mesh. The curve is a
// centripetal Catmull-Rom spline, which passes through every particle without overshoot
// or loops where particles bunch up; the rings are carried along it by rotation-minimising
// frames, so the tube never twists or pinches at a bend. Both ends are closed by small
// domes, so a rope end reads as a rounded tip on the object it holds.
#include "platform/core/Types.h"

#include <vector>

namespace Engine {

class Mesh;

struct RopeMeshOptions {
    float radius = 0.03f;
    int sides = 8;          // vertices around the tube
    int subdivisions = 4;   // curve steps between two particles
};

class RopeMesh {
public:
    // The smoothed centre line through points (world space, in order). Consecutive
    // duplicates are dropped; fewer than two distinct points give an empty line.
    static std::vector<Vector3> Centreline(const std::vector<Vector3>& points, int subdivisions);

    // Fills out with the tube around Centreline(points); an empty line empties the mesh.
    // Vertices are in the space of the points, offset by -origin (the drawing object's
    // place), so the mesh stays precise far from the world's origin.
    static void Build(const std::vector<Vector3>& points, const RopeMeshOptions& options, Mesh& out,
                      const Vector3& origin = Vector3(0));
};

}  // namespace Engine
