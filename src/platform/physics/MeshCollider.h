#pragma once

#include "platform/physics/Collider.h"

namespace creak {

// A static triangle mesh or, with `convex`, the convex hull of the vertices (which
// may then move with a Rigidbody). Triangles are index triples into `vertices`.
class MeshCollider : public Collider {
  public:
    bool convex = false;

    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }
    void setVertices(std::vector<glm::vec3> vertices);
    void setTriangles(std::vector<int> triangles);
    void setMesh(std::vector<glm::vec3> vertices, std::vector<int> triangles);

    ShapeDesc shape() const override;

  private:
    std::vector<glm::vec3> vertices_;
    std::vector<int> triangles_;
    std::uint32_t version_ = 0;
};

} // namespace creak
