#pragma once

#include "platform/physics/Collider.h"
#include "platform/physics/ColliderShape.h"

namespace ss {

// A capsule centred on `center` along one of the object's axes; `height` is its whole length,
// end caps included.
class CapsuleCollider : public Behaviour<CapsuleCollider, Collider> {
public:
    using Direction = ColliderShape::Axis;

    float radius = 0.5f;
    float height = 2.0f;
    Direction direction = Direction::Y;

    std::unique_ptr<ColliderShape> makeShape(const Vec3& scale, bool movable, Log& log) const override;
};

}  // namespace ss
