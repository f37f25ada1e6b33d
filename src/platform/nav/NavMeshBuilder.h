#pragma once

#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshData.h"

namespace creak {

// Voxelises the geometry tile by tile into the layers a NavMesh is made from. Takes
// about as long as the geometry is large; cache the result (NavMeshCache).
// Triangles with an index out of range are skipped.
NavMeshData buildNavMeshData(const NavGeometry& geometry, const NavBuildSettings& settings);

} // namespace creak
