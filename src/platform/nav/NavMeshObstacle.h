#pragma once

#include "platform/core/Component.h"
#include "platform/nav/NavMesh.h"

#include <glm/vec3.hpp>

namespace creak {

struct NavBuildSettings;

// A box (in its object's frame) that cuts itself out of the navigation mesh while
// carving is on, as an open door does. Changes reach the mesh in the same frame's
// navigation update; agents whose path crossed it search a new one.
class NavMeshObstacle : public Component {
  public:
    bool carving = false;
    glm::vec3 center{0};
    glm::vec3 size{1};

    // The mesh is cut out under the box (false while it lies off the mesh).
    bool isCarving() const { return id_ != 0; }

    void onEnable() override;
    void onDisable() override;

  private:
    friend class Navigation;
    struct Box {
        glm::vec3 center{0};
        glm::vec3 halfExtents{0};
        float yaw = 0;
    };
    // The world box, grown by the agents' radius (carving is not eroded like walls).
    Box worldBox(const NavBuildSettings& settings) const;
    void sync(NavMesh& mesh);
    void uncarve(NavMesh& mesh);
    void forget() { id_ = 0; }

    NavObstacleId id_ = 0;
    Box applied_;
};

} // namespace creak
