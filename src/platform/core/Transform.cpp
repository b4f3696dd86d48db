/*
 * Keeps a tree of local poses and derives world poses from it on demand. Setters store local
 * values and mark the subtree dirty; the next world read rebuilds the matrix and rotation,
 * cleaning dirty ancestors on the way. World setters convert their argument through the parent and
 * end in the local setters, so the local pose is the source of truth. A root's place among the
 * other roots is left to its GameObject.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <stdexcept>

namespace ss {

namespace {
// Keeps a division by a scale finite when an axis is scaled to zero.
Vec3 nonZero(Vec3 scale) {
    for (int axis = 0; axis < 3; ++axis) {
        // The replacement is positive whichever sign the tiny value had; larger negative scales
        // pass through, so mirroring survives.
        if (std::abs(scale[axis]) < math::kEpsilon) scale[axis] = math::kEpsilon;
    }
    return scale;
}
}  // namespace

Transform& Transform::root() {
    Transform* node = this;
    while (node->parent_) node = node->parent_;
    return *node;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // isChildOf() is false for the node itself, hence the separate test. The throw comes before
    // any change, so a refused move leaves the tree as it was.
    if (parent && (parent == this || parent->isChildOf(*this))) {
        throw std::logic_error("cannot parent '" + owner_.name() + "' under its own descendant");
    }
    // Read before the links change; afterwards these would be computed under the new parent.
    const Vec3 worldPosition = position();
    const Quat worldRotation = rotation();
    const Vec3 worldScale = lossyScale();
    detachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    owner_.onParentChanged();
    if (worldPositionStays) {
        setPositionAndRotation(worldPosition, worldRotation);
        // A world scale of 2 under a parent of scale 4 gives a local scale of 0.5.
        setLocalScale(parent_ ? worldScale / nonZero(parent_->lossyScale()) : worldScale);
    } else {
        markDirty();
    }
}

// Cuts both halves of the link but neither marks the pose dirty nor tells the owner; setParent()
// does both afterwards.
void Transform::detachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

Transform* Transform::find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->owner_.name() != head) continue;
        if (slash == std::string_view::npos) return child;
        // Sibling names may repeat: for "Body/Wheel", a first "Body" without a "Wheel" does not
        // end the search, and the next "Body" is tried.
        if (Transform* found = child->find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

std::size_t Transform::siblingIndex() const {
    if (!parent_) return owner_.rootIndex();
    const auto& siblings = parent_->children_;
    return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::setSiblingIndex(std::size_t index) {
    if (!parent_) {
        owner_.setRootIndex(index);
        return;
    }
    auto& siblings = parent_->children_;
    // Removing first means the index counts places without this node: moving A to 1 in A, B, C
    // gives B, A, C. An index past the end puts it last.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size())), this);
}

bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* node = parent_; node; node = node->parent_) {
        if (node == &ancestor) return true;
    }
    return false;
}

void Transform::markDirty() {
    if (dirty_) return;  // descendants are dirty already: a clean child never has a dirty parent
    dirty_ = true;
    for (Transform* child : children_) child->markDirty();
}

void Transform::setLocalPosition(const Vec3& position) {
    localPosition_ = position;
    markDirty();
}

void Transform::setLocalRotation(const Quat& rotation) {
    // Normalized so that rounding from repeated turns does not build up and leak into the matrix
    // as scale.
    localRotation_ = glm::normalize(rotation);
    markDirty();
}

void Transform::setLocalScale(const Vec3& scale) {
    localScale_ = scale;
    markDirty();
}

Vec3 Transform::localEulerAngles() const { return math::eulerAngles(localRotation_); }
void Transform::setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(math::euler(degrees)); }

const Mat4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_);
        local = glm::scale(local, localScale_);
        // The recursion cleans the parent before this node, which upholds the rule that lets
        // markDirty() stop early.
        worldMatrix_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        // Composed separately, because the matrix mixes scale into its axes.
        worldRotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
        dirty_ = false;
    }
    return worldMatrix_;
}

Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vec3 Transform::position() const { return Vec3(localToWorldMatrix()[3]); }

Quat Transform::rotation() const {
    // Called for its side effect of refreshing worldRotation_.
    localToWorldMatrix();
    return worldRotation_;
}

// Multiplies scales axis by axis and ignores rotations in between, so it is only approximate under
// a rotated, unevenly scaled parent.
Vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::setPosition(const Vec3& position) {
    // With an unrotated parent at x = 10 and scale 2, world x = 14 is stored as local (14 - 10) /
    // 2 = 2.
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(position) : position);
}

void Transform::setRotation(const Quat& rotation) {
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * rotation : rotation);
}

Vec3 Transform::eulerAngles() const { return math::eulerAngles(rotation()); }
void Transform::setEulerAngles(const Vec3& degrees) { setRotation(math::euler(degrees)); }

void Transform::setPositionAndRotation(const Vec3& position, const Quat& rotation) {
    setPosition(position);
    setRotation(rotation);
}

Vec3 Transform::forward() const { return rotation() * math::kForward; }
Vec3 Transform::up() const { return rotation() * math::kUp; }
Vec3 Transform::right() const { return rotation() * math::kRight; }
void Transform::setForward(const Vec3& direction) { setRotation(math::lookRotation(direction, math::kUp)); }

void Transform::translate(const Vec3& offset, Space relativeTo) {
    // transformDirection() leaves scale out, so a Self offset is measured in world units along the
    // object's own axes.
    setPosition(position() + (relativeTo == Space::Self ? transformDirection(offset) : offset));
}

void Transform::rotate(const Vec3& eulerDegrees, Space relativeTo) {
    const Quat turn = math::euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the object's own axes; on the left, as below, about
        // the world's.
        setLocalRotation(localRotation_ * turn);
    } else {
        setRotation(turn * rotation());
    }
}

void Transform::rotate(const Vec3& axis, float angleDegrees, Space relativeTo) {
    const Vec3 worldAxis = relativeTo == Space::Self ? transformDirection(axis) : axis;
    setRotation(math::angleAxis(angleDegrees, worldAxis) * rotation());
}

void Transform::rotateAround(const Vec3& point, const Vec3& axis, float angleDegrees) {
    const Quat turn = math::angleAxis(angleDegrees, axis);
    // Swings the offset from the pivot: half a turn about y through the origin takes (1, 0, 0) to
    // (-1, 0, 0).
    setPosition(point + turn * (position() - point));
    setRotation(turn * rotation());
}

void Transform::lookAt(const Vec3& worldPosition, const Vec3& worldUp) {
    const Vec3 direction = worldPosition - position();
    // A target at this position gives no direction, so the rotation stays as it is.
    if (glm::length(direction) < math::kEpsilon) return;
    setRotation(math::lookRotation(direction, worldUp));
}

void Transform::lookAt(const Transform& target, const Vec3& worldUp) { lookAt(target.position(), worldUp); }

Vec3 Transform::transformPoint(const Vec3& localPoint) const {
    return Vec3(localToWorldMatrix() * Vec4(localPoint, 1.0f));
}

Vec3 Transform::inverseTransformPoint(const Vec3& worldPoint) const {
    return Vec3(worldToLocalMatrix() * Vec4(worldPoint, 1.0f));
}

Vec3 Transform::transformDirection(const Vec3& localDirection) const { return rotation() * localDirection; }

Vec3 Transform::inverseTransformDirection(const Vec3& worldDirection) const {
    return glm::inverse(rotation()) * worldDirection;
}

Vec3 Transform::transformVector(const Vec3& localVector) const {
    // With w = 0 the matrix's translation drops out.
    return Vec3(localToWorldMatrix() * Vec4(localVector, 0.0f));
}

Vec3 Transform::inverseTransformVector(const Vec3& worldVector) const {
    return Vec3(worldToLocalMatrix() * Vec4(worldVector, 0.0f));
}

// Parent and children stay as they are, so the world pose can still differ from the other's.
void Transform::copyLocalPose(const Transform& other) {
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
    markDirty();
}

}  // namespace ss
