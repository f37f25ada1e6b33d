#pragma once

#include "platform/core/Component.h"

namespace creak {

// How a scene's navigation mesh is built, set in the scene: the agents' size and which
// layers' static colliders count (leave out doors and other things that move, which
// carve with a NavMeshObstacle instead). Takes effect when the mesh is first built.
class NavMeshSurface : public Component {
  public:
    int layerMask = -1; // every layer
    float agentRadius = 0.4f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45;

    void awake() override;
    // Builds again from the scene as it is now (after static geometry changed).
    void buildNavMesh();

  private:
    void configure();
};

} // namespace creak
