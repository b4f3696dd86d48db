#pragma once

#include "platform/core/Math.h"

#include <string_view>
#include <vector>

namespace ss {

class GameObject;

enum class Space { Self, World };

// Position, rotation and scale of a scene object relative to its parent, and its place in
// the hierarchy. Part of its GameObject; parent and children are objects of the same scene,
// kept consistent when any of them is destroyed.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    Transform& root();
    // Reparents, keeping the world pose unless worldPositionStays is false. Null makes it a root.
    void setParent(Transform* parent, bool worldPositionStays = true);
    std::size_t childCount() const { return children_.size(); }
    Transform& child(std::size_t index) const { return *children_.at(index); }
    const std::vector<Transform*>& children() const { return children_; }
    // A direct child by name, or a path of names separated by '/'.
    Transform* find(std::string_view path) const;
    std::size_t siblingIndex() const;
    void setSiblingIndex(std::size_t index);
    bool isChildOf(const Transform& ancestor) const;

    // Local pose.
    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void setLocalPosition(const Vec3& position);
    void setLocalRotation(const Quat& rotation);
    void setLocalScale(const Vec3& scale);
    Vec3 localEulerAngles() const;
    void setLocalEulerAngles(const Vec3& degrees);

    // World pose.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void setPosition(const Vec3& position);
    void setRotation(const Quat& rotation);
    Vec3 eulerAngles() const;
    void setEulerAngles(const Vec3& degrees);
    void setPositionAndRotation(const Vec3& position, const Quat& rotation);
    const Mat4& localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const;

    // Axes in world space.
    Vec3 forward() const;
    Vec3 up() const;
    Vec3 right() const;
    void setForward(const Vec3& direction);

    // Operations.
    void translate(const Vec3& offset, Space relativeTo = Space::Self);
    void rotate(const Vec3& eulerDegrees, Space relativeTo = Space::Self);
    void rotate(const Vec3& axis, float angleDegrees, Space relativeTo = Space::Self);
    void rotateAround(const Vec3& point, const Vec3& axis, float angleDegrees);
    void lookAt(const Vec3& worldPosition, const Vec3& worldUp = math::kUp);
    void lookAt(const Transform& target, const Vec3& worldUp = math::kUp);

    // Conversions between this object's local space and the world.
    Vec3 transformPoint(const Vec3& localPoint) const;
    Vec3 inverseTransformPoint(const Vec3& worldPoint) const;
    Vec3 transformDirection(const Vec3& localDirection) const;  // rotation only
    Vec3 inverseTransformDirection(const Vec3& worldDirection) const;
    Vec3 transformVector(const Vec3& localVector) const;  // rotation and scale
    Vec3 inverseTransformVector(const Vec3& worldVector) const;

    // Copies the local pose of another transform (used when cloning).
    void copyLocalPose(const Transform& other);

private:
    friend class GameObject;
    friend class Scene;
    void detachFromParent();
    void markDirty();

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};
    mutable Mat4 worldMatrix_{1.0f};
    mutable Quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool dirty_ = true;
};

}  // namespace ss
