/*
 * Sums the distances between neighbouring corners, giving 0 for fewer than two corners.
 */
#include "platform/nav/NavMeshPath.h"

#include <glm/geometric.hpp>

namespace creak {

float NavMeshPath::length() const {
    float sum = 0;
    for (std::size_t i = 1; i < corners.size(); ++i)
        sum += glm::distance(corners[i - 1], corners[i]);
    return sum;
}

} // namespace creak
