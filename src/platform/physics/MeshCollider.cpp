/*
 * Holds a collision mesh and hands it to the backend by pointer, with a version number that tells
 * one content from the next.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/reflect/Registry.h"

namespace creak {

void MeshCollider::setVertices(std::vector<glm::vec3> vertices) {
    vertices_ = std::move(vertices);
    // ShapeDesc compares the vectors by address, which stays the same when their content is
    // replaced, so only the version shows the change.
    ++version_;
}

void MeshCollider::setTriangles(std::vector<int> triangles) {
    triangles_ = std::move(triangles);
    ++version_;
}

void MeshCollider::setMesh(std::vector<glm::vec3> vertices, std::vector<int> triangles) {
    setVertices(std::move(vertices));
    setTriangles(std::move(triangles));
}

ShapeDesc MeshCollider::shape() const {
    ShapeDesc d;
    d.kind = convex ? ShapeDesc::Kind::ConvexHull : ShapeDesc::Kind::TriangleMesh;
    d.center = center;
    // These point into this collider, so the description must not outlive it.
    d.vertices = &vertices_;
    d.triangles = &triangles_;
    d.meshVersion = version_;
    return d;
}

// Both arrays go through their setters, so a reflected write raises the version too.
static const auto reflectMeshCollider =
    Type<MeshCollider>("MeshCollider")
        .base<Collider>()
        .field("convex", &MeshCollider::convex)
        .property("vertices", &MeshCollider::vertices, &MeshCollider::setVertices)
        .property("triangles", &MeshCollider::triangles, &MeshCollider::setTriangles);

} // namespace creak
