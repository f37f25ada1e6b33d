/*
 * Places an object relative to its parent and derives world values on demand. Local setters store
 * a value and mark the subtree dirty; localToWorld later rebuilds the cached matrix, bringing
 * dirty ancestors up to date first. World setters convert into the parent's space and go through
 * the local setters. Rotation and scale are multiplied along the parent chain, not read back from
 * the matrix. Re-parenting updates both child lists, can restore the world pose and notifies the
 * owning object.
 */
#include "platform/core/Transform.h"

#include "platform/core/MathUtil.h"
#include "platform/core/Object.h"

#include <algorithm>
#include <glm/gtc/matrix_inverse.hpp>

namespace creak {

void Transform::markDirty() {
    // The version moves even when the matrix is already stale, so a reader comparing versions does
    // not miss a second change made before the matrix is rebuilt.
    ++version_;
    if (dirty_) {
        // Descendants of a dirty transform are dirty already; still bump their versions.
        for (Transform* c : children_)
            c->markDirty();
        return;
    }
    dirty_ = true;
    for (Transform* c : children_)
        c->markDirty();
}

void Transform::setLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    markDirty();
}

void Transform::setLocalRotation(const glm::quat& r) {
    localRotation_ = glm::normalize(r);
    markDirty();
}

void Transform::setLocalScale(const glm::vec3& s) {
    localScale_ = s;
    markDirty();
}

glm::vec3 Transform::localEulerAngles() const {
    return quatToEuler(localRotation_);
}
void Transform::setLocalEulerAngles(const glm::vec3& d) {
    setLocalRotation(eulerToQuat(d));
}

const glm::mat4& Transform::localToWorld() const {
    if (dirty_) {
        const glm::mat4 local = composeTRS(localPosition_, localRotation_, localScale_);
        // The recursive call rebuilds stale ancestors first, so a rebuilt child has no dirty
        // transform above it.
        world_ = parent_ ? parent_->localToWorld() * local : local;
        dirty_ = false;
    }
    return world_;
}

glm::mat4 Transform::worldToLocal() const {
    return glm::inverse(localToWorld());
}

glm::vec3 Transform::position() const {
    return glm::vec3(localToWorld()[3]);
}

glm::quat Transform::rotation() const {
    glm::quat r = localRotation_;
    // The walk goes upward, so each ancestor's rotation is multiplied on the left and applies
    // after those below it.
    for (const Transform* p = parent_; p; p = p->parent_)
        r = p->localRotation_ * r;
    return r;
}

glm::vec3 Transform::lossyScale() const {
    glm::vec3 s = localScale_;
    // A component-wise product: scales 2 and 3 give 6, whatever the rotations between them.
    for (const Transform* p = parent_; p; p = p->parent_)
        s *= p->localScale_;
    return s;
}

void Transform::setPosition(const glm::vec3& p) {
    setLocalPosition(parent_ ? glm::vec3(parent_->worldToLocal() * glm::vec4(p, 1)) : p);
}

void Transform::setRotation(const glm::quat& r) {
    // Solves parent * local = world for the local rotation.
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * r : r);
}

void Transform::setPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
    setPosition(p);
    setRotation(r);
}

glm::vec3 Transform::eulerAngles() const {
    return quatToEuler(rotation());
}
void Transform::setEulerAngles(const glm::vec3& d) {
    setRotation(eulerToQuat(d));
}

glm::vec3 Transform::forward() const {
    return rotation() * kForward;
}
glm::vec3 Transform::right() const {
    return rotation() * kRight;
}
glm::vec3 Transform::up() const {
    return rotation() * kUp;
}

void Transform::rotate(const glm::vec3& localEulerDegrees) {
    setLocalRotation(localRotation_ * eulerToQuat(localEulerDegrees));
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 dir = target - position();
    // A target at nearly the same point gives no usable direction, so the rotation stays as it is.
    if (glm::length(dir) > 1e-6f) setRotation(lookRotation(dir, worldUp));
}

glm::vec3 Transform::transformPoint(const glm::vec3& l) const {
    return glm::vec3(localToWorld() * glm::vec4(l, 1));
}
glm::vec3 Transform::inverseTransformPoint(const glm::vec3& w) const {
    return glm::vec3(worldToLocal() * glm::vec4(w, 1));
}
glm::vec3 Transform::transformDirection(const glm::vec3& l) const {
    // Uses the rotation alone, so position and scale have no effect on the result.
    return rotation() * l;
}
glm::vec3 Transform::inverseTransformDirection(const glm::vec3& w) const {
    return glm::inverse(rotation()) * w;
}

bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* p = this; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

void Transform::detachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_ = nullptr;
}

bool Transform::setParent(Transform* newParent, bool keepWorldPose) {
    if (newParent == parent_) return true;
    // isChildOf counts the transform itself, so it cannot become its own parent either. Both cases
    // would close a loop, and the upward walks would never end.
    if (newParent && newParent->isChildOf(*this)) return false;
    // Read before detaching, while the old parent still contributes to the world pose.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();
    detachFromParent();
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorldPose) {
        const glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1);
        // World scale 2 under a parent of scale 4 becomes local 0.5; the lower bound keeps a zero
        // scale out of the division.
        localScale_ = worldScale / glm::max(ps, glm::vec3(1e-6f));
        setPosition(worldPos);
        setRotation(worldRot);
    }
    // Needed without keepWorldPose as well: the local values stay, but the new parent changes the
    // world matrix.
    markDirty();
    object_->parentChanged();
    return true;
}

Transform* Transform::child(std::size_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
}

Transform* Transform::find(std::string_view path) const {
    const Transform* at = this;
    // "a/b" matches child "a", then looks for "b" below it. An empty path returns this transform
    // itself.
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->object().name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

std::size_t Transform::siblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<std::size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::setSiblingIndex(std::size_t index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
    // The limit is taken after the erase: among three siblings, index 9 becomes 2, the last place.
    s.insert(s.begin() + static_cast<std::ptrdiff_t>(std::min(index, s.size())), this);
}

} // namespace creak
