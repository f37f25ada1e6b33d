#pragma once

#include <glm/vec3.hpp>
#include <vector>

namespace creak {

enum class NavMeshPathStatus {
    Complete, // reaches the destination
    Partial,  // the destination is not reachable: ends at the nearest reachable point
    Invalid,  // no path (start or end not on the mesh)
};

// A path as its corners: the start, every turn, the end.
struct NavMeshPath {
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;
    std::vector<glm::vec3> corners;
    float length() const;
};

// The nearest point of the mesh found by a sampling query.
struct NavMeshHit {
    glm::vec3 position{0};
    float distance = 0;
};

} // namespace creak
