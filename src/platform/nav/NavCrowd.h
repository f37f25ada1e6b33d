#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace creak {

class NavMesh;

struct NavAgentParams {
    float radius = 0.4f;
    float height = 2.0f;
    float maxSpeed = 3.5f;
    float maxAcceleration = 8.0f;
};

struct NavAgentState {
    glm::vec3 position{0};
    glm::vec3 velocity{0};
    bool pathPending = false; // a path is being searched for
    bool hasPath = false;     // following a path
    bool partial = false;     // the path ends short of the target
    bool failed = false;      // the last move request found no path
    bool onMesh = false;      // false once the mesh under the agent is gone
};

// The agents of one mesh, moved together so that they steer around each other.
class NavCrowd {
  public:
    static constexpr int kMaxAgents = 128;
    explicit NavCrowd(NavMesh& mesh);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // An agent at the mesh point nearest `position`; -1 when none is near enough
    // or the crowd is full.
    int add(const glm::vec3& position, const NavAgentParams& params);
    void remove(int agent);
    void setParams(int agent, const NavAgentParams& params);
    // False when no mesh point is near the target.
    bool requestMove(int agent, const glm::vec3& target);
    // Brakes to a stand (at the agent's acceleration) and forgets the target.
    void stop(int agent);

    void update(float dt);
    NavAgentState state(int agent) const;
    // Corners from the agent along its path to its target (empty without a path).
    std::vector<glm::vec3> corners(int agent) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace creak
