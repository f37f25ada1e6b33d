#pragma once

#include "platform/nav/NavBuildSettings.h"
#include "platform/nav/NavGeometry.h"

#include <glm/vec3.hpp>

namespace creak::navtest {

// Boxes as closed, outward-facing triangle meshes: the floors, walls and blocks of
// the fixture scenes below.
void addBox(NavGeometry& g, const glm::vec3& min, const glm::vec3& max);

// A 20 x 20 m floor (top at y 0, x and z in -10..10) with a wall along z 0 from
// x -6 to the east edge: the way from south to north leads round its west end.
NavGeometry roomWithWall();
// roomWithWall plus a 4 x 4 m platform at x 16..20, cut off from it by a 6 m gap.
NavGeometry roomWithIsland();
// Two 20 x 10 m rooms (south z -10..0, north 0..10) with a wall between them
// pierced by two 1.2 m doorways: west at x -5, east at x 5.
NavGeometry twoDoorways();
// A floor with a block of the given height east of x 2 (the block is 4 m deep):
// walkable from the floor only if the step is low enough.
NavGeometry stepUp(float height);
// Two 40 x 40 m storeys 4 m apart joined by a ramp, with rows of interior walls:
// the size of the house's bigger floors.
NavGeometry twoStoreys();

} // namespace creak::navtest
