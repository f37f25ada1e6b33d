#pragma once

#include "platform/nav/NavMeshData.h"
#include "platform/nav/NavMeshPath.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace creak {

using NavObstacleId = std::uint32_t; // 0 is no obstacle

// Triangles of the walkable polygons, for drawing the mesh over the game view.
struct NavDebugMesh {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;
};

// A tiled navigation mesh with its queries and carving box obstacles.
class NavMesh {
  public:
    // Empty, with the reason in `error`, when the data does not make a mesh.
    static std::unique_ptr<NavMesh> create(const NavMeshData& data, std::string& error);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    const NavBuildSettings& settings() const;

    // The nearest point of the mesh no farther than maxDistance from `point`.
    std::optional<NavMeshHit> samplePosition(const glm::vec3& point, float maxDistance) const;
    // Both ends are first moved onto the mesh (within an agent's height vertically and
    // snapDistance() horizontally); an end that cannot be gives an invalid path.
    NavMeshPath calculatePath(const glm::vec3& from, const glm::vec3& to) const;
    static constexpr float snapDistance() { return 1.0f; }

    // A box that cuts the mesh out under it (centre, half extents, yaw in radians as
    // the world frame turns), taking effect in updateObstacles. 0 when the box lies
    // outside the mesh or no slot is free.
    NavObstacleId addBoxObstacle(const glm::vec3& center, const glm::vec3& halfExtents, float yaw);
    void removeObstacle(NavObstacleId id);
    // Rebuilds tiles changed by obstacles, at most maxTiles of them; true when
    // nothing is left to do.
    bool updateObstacles(int maxTiles);

    NavDebugMesh debugMesh() const;
    int polygonCount() const;

  private:
    friend class NavCrowd;
    struct Impl;
    explicit NavMesh(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace creak
