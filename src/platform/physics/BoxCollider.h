#pragma once

#include "platform/physics/Collider.h"

namespace ss {

// A box aligned with the object's axes, centred on `center`.
class BoxCollider : public Behaviour<BoxCollider, Collider> {
public:
    Vec3 size{1.0f};  // edge lengths in the object's local space

    std::unique_ptr<ColliderShape> makeShape(const Vec3& scale, bool movable, Log& log) const override;
};

}  // namespace ss
