#pragma once

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace ss {

class Collider;
class GameObject;
class Rigidbody;

// What a ray or a swept sphere hit.
struct RaycastHit {
    Vec3 point{0.0f};   // where the ray met the surface (for a sphere cast: the contact point)
    Vec3 normal{0.0f};  // surface normal at the point, facing the ray
    float distance = 0.0f;
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;  // the body the collider belongs to; empty for static colliders

    // The hit collider's scene object, or null when the collider is gone.
    GameObject* gameObject() const;
};

}  // namespace ss
