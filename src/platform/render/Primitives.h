#pragma once

#include "platform/render/Mesh.h"

#include <memory>

namespace creak {

// Procedural meshes centred on the origin, with normals, UVs and light-map UVs.
namespace primitives {
// A cube of side 1; its light-map UVs give each face its own cell of a 3x2 atlas.
std::shared_ptr<Mesh> box();
// A square of side `size` in the XZ plane facing +Y, in `subdivisions` cells a side
// (so that vertex lighting and fog have vertices to work with).
std::shared_ptr<Mesh> plane(float size = 10, int subdivisions = 10);
// Height 2, radius 0.5, along Y.
std::shared_ptr<Mesh> cylinder(int segments = 24);
// Radius 0.5.
std::shared_ptr<Mesh> sphere(int segments = 24, int rings = 16);
// Height 2, radius 0.5, along Y.
std::shared_ptr<Mesh> capsule(int segments = 24, int capRings = 8);
// A quad of side 1 in the XY plane facing -Z (towards a camera looking along +Z).
std::shared_ptr<Mesh> quad();
} // namespace primitives

} // namespace creak
