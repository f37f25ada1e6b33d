/*
 * Turns a collider description into a Bullet shape, bundled with everything that shape points to.
 * buildShape picks the shape by kind, then wraps one with an offset centre in a compound with a
 * single child. Static meshes skip the wrapper because their vertices already include the offset.
 * Bullet keeps raw pointers to the child and the mesh, so both travel in BuiltShape and must live
 * as long as the outer shape.
 */
#include "platform/physics/bullet/ShapeFactory.h"

#include "platform/physics/bullet/Convert.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>
#include <algorithm>

namespace creak::physics {

// Defaulted here because unique_ptr needs the complete Bullet types to delete them, and the header
// only declares those.
BuiltShape::BuiltShape() = default;
BuiltShape::BuiltShape(BuiltShape&&) noexcept = default;
BuiltShape& BuiltShape::operator=(BuiltShape&&) noexcept = default;
BuiltShape::~BuiltShape() = default;

namespace {

constexpr float kHullMargin = 0.005f;

std::unique_ptr<btCollisionShape> capsule(const ShapeDesc& d) {
    const float r = std::max(d.radius, 1e-3f);
    // The described height includes both caps, while Bullet wants the straight part: height 2 with
    // radius 0.5 gives 1. A height below the diameter gives 0, leaving a ball.
    const float h = std::max(d.height - 2 * r, 0.0f);
    if (d.direction == 0) return std::make_unique<btCapsuleShapeX>(r, h);
    if (d.direction == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
    return std::make_unique<btCapsuleShape>(r, h);
}

std::unique_ptr<btCollisionShape> hull(const ShapeDesc& d, const glm::vec3& scale) {
    auto shape = std::make_unique<btConvexHullShape>();
    for (const glm::vec3& v : *d.vertices)
        shape->addPoint(toBt(v * scale), false);
    // Gives an empty vertex list one point, so the hull is never without points.
    if (d.vertices->empty()) shape->addPoint(btVector3(0, 0, 0), false);
    // Bullet pads hulls by their margin; keep the pad thin so bodies rest on their faces.
    shape->setMargin(kHullMargin);
    // The points were added without updating the bounds, so they are computed once here.
    shape->recalcLocalAabb();
    return shape;
}

// The mesh keeps only triangles whose indices are in range.
std::unique_ptr<btCollisionShape> triangles(const ShapeDesc& d, const glm::vec3& scale,
                                            BuiltShape& out) {
    auto at = [&](int i) { return toBt((*d.vertices)[i] * scale + d.center); };
    auto mesh = std::make_unique<btTriangleMesh>();
    const auto count = static_cast<int>(d.vertices->size());
    const std::vector<int>& t = *d.triangles;
    // One or two indices left over at the end are ignored: 7 indices make 2 triangles.
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        if (std::min({t[i], t[i + 1], t[i + 2]}) < 0 ||
            std::max({t[i], t[i + 1], t[i + 2]}) >= count)
            continue;
        mesh->addTriangle(at(t[i]), at(t[i + 1]), at(t[i + 2]), false);
    }
    // With no usable triangle the result is a compound without children, and out.mesh stays null.
    if (mesh->getNumTriangles() == 0) return std::make_unique<btCompoundShape>();
    auto shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
    out.mesh = std::move(mesh);
    return shape;
}

} // namespace

BuiltShape buildShape(const ShapeDesc& local, const glm::vec3& scale, bool moving) {
    const ShapeDesc d = local.scaled(scale);
    BuiltShape out;
    std::unique_ptr<btCollisionShape> shape;
    switch (d.kind) {
    case ShapeDesc::Kind::Box:
        // Bullet takes half extents, so a side of 2 becomes 1; the floor keeps a flat box from
        // having zero thickness.
        shape = std::make_unique<btBoxShape>(toBt(glm::max(d.size * 0.5f, 1e-3f)));
        break;
    case ShapeDesc::Kind::Sphere:
        shape = std::make_unique<btSphereShape>(std::max(d.radius, 1e-3f));
        break;
    case ShapeDesc::Kind::Capsule:
        shape = capsule(d);
        break;
    case ShapeDesc::Kind::ConvexHull:
        shape = hull(d, scale);
        break;
    case ShapeDesc::Kind::TriangleMesh:
        shape = moving ? hull(d, scale) : triangles(d, scale, out);
        break;
    }
    if (d.center == glm::vec3(0) || (d.kind == ShapeDesc::Kind::TriangleMesh && !moving)) {
        // Mesh vertices take their offset directly, so the mesh stays a plain static shape.
        out.shape = std::move(shape);
        return out;
    }
    auto compound = std::make_unique<btCompoundShape>(false, 1);
    compound->addChildShape(btTransform(btQuaternion::getIdentity(), toBt(d.center)), shape.get());
    out.inner = std::move(shape);
    out.shape = std::move(compound);
    return out;
}

} // namespace creak::physics
