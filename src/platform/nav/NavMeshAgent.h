#pragma once

#include "platform/core/Component.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavMeshPath.h"

#include <glm/vec3.hpp>
#include <vector>

namespace creak {

class Navigation;

// Walks its object along the navigation mesh to a destination, steering around the
// scene's other agents. The object is moved after the frame's updates; while the agent
// is disabled (or its object inactive) the object stays where it is.
class NavMeshAgent : public Component {
  public:
    // Closer than this to the end of its path an agent with stopping distance 0 has arrived.
    static constexpr float kArrivalTolerance = 0.1f;

    float speed = 3.5f;         // metres per second
    float acceleration = 8;     // metres per second squared, also when braking
    float angularSpeed = 120;   // degrees per second the object turns toward its motion
    float stoppingDistance = 0; // arrives (and brakes) this far along the path from the end
    bool isStopped = false;     // brakes and holds still, keeping destination and path

    const glm::vec3& destination() const { return destination_; }
    // Asks for a path; it is searched in the frame's navigation update (pathPending
    // until then). Setting the destination again while a path is searched is fine.
    void setDestination(const glm::vec3& target);
    void resetPath();
    // Puts the agent at the mesh point nearest `position` at once, forgetting its
    // path; false (and nothing moves) when no mesh is near.
    bool warp(const glm::vec3& position);

    glm::vec3 velocity() const { return velocity_; }
    bool pathPending() const { return requestNew_ || pathPending_; }
    // Along the path to its end; the straight distance once arrived, 0 within the
    // arrival tolerance.
    float remainingDistance() const { return remaining_; }
    bool hasPath() const { return hasPath_; }
    NavMeshPathStatus pathStatus() const { return status_; }
    bool isOnNavMesh() const { return id_ >= 0; }
    // The corners still ahead, for drawing the path.
    std::vector<glm::vec3> pathCorners() const { return corners_; }

    void onEnable() override;
    void onDisable() override;

  private:
    friend class Navigation;
    NavAgentParams params() const;
    // The navigation's frame update: requests before the crowd moves, results after.
    void prepare(NavCrowd& crowd);
    void follow(NavCrowd& crowd, float dt);
    void arrive(NavCrowd& crowd);
    void faceMotion(float dt);
    // The object was put elsewhere since the agent last moved it.
    bool movedByGame() const;
    void wrote();
    // Leaves the crowd (the mesh is rebuilt, the agent goes away or was moved).
    void detach(NavCrowd* crowd);

    Navigation* navigation_ = nullptr;
    int id_ = -1;
    NavAgentParams applied_{};
    std::uint32_t writtenVersion_ = 0;
    glm::vec3 writtenPosition_{0};
    glm::vec3 destination_{0};
    bool hasDestination_ = false;
    bool requestNew_ = false; // the destination has not been handed to the crowd yet
    bool moving_ = false;     // the crowd holds our destination as its target
    bool pathPending_ = false;
    bool hasPath_ = false;
    bool arrived_ = false;
    bool warnedOffMesh_ = false;
    float remaining_ = 0;
    glm::vec3 pathEnd_{0};
    glm::vec3 velocity_{0};
    NavMeshPathStatus status_ = NavMeshPathStatus::Invalid;
    std::vector<glm::vec3> corners_;
};

} // namespace creak
