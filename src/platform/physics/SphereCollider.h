#pragma once

#include "platform/physics/Collider.h"

namespace ss {

// A ball centred on `center`; its radius grows with the largest axis of the object's scale.
class SphereCollider : public Behaviour<SphereCollider, Collider> {
public:
    float radius = 0.5f;

    std::unique_ptr<ColliderShape> makeShape(const Vec3& scale, bool movable, Log& log) const override;
};

}  // namespace ss
