#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/ColliderBinding.h"
#include "platform/physics/NotCopied.h"
#include "platform/physics/PhysicMaterial.h"

#include <memory>

namespace ss {

class ColliderShape;
class Log;
class PhysicsWorld;
class Rigidbody;

// Base of every collider. Colliders on an object and its children form one body together with
// the nearest Rigidbody in their parents; a collider with no Rigidbody above it is static.
// A trigger collider reports overlaps instead of colliding. Configure the fields before the
// object wakes; after that, call refresh() to apply a change. Disabling a collider (or its
// object) takes it out of the world.
class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger = false;
    PhysicMaterial material;
    Vec3 center{0.0f};  // offset of the shape in the object's local space

    // The body this collider is part of (or follows, for a trigger); null when static. Before
    // its first step in a world, the nearest Rigidbody in its parents.
    Rigidbody* attachedRigidbody() const;
    bool inWorld() const { return binding_->state != ColliderBinding::State::Unregistered; }
    PhysicsWorld* world() const { return binding_->world; }
    // Rebuilds the shape from the current fields.
    void refresh();

    // The Bullet shape for this collider at `scale` (the object's world scale); `movable` asks
    // for a shape a moving body can carry. Null when the configuration is unusable, after a
    // log line saying why.
    virtual std::unique_ptr<ColliderShape> makeShape(const Vec3& scale, bool movable, Log& log) const = 0;

protected:
    Collider() = default;
    Collider(const Collider& original) = default;

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    friend class PhysicsBody;
    friend class ContactTracker;
    NotCopied<ColliderBinding> binding_;
};

}  // namespace ss
