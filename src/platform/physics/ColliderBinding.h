#pragma once

#include "platform/core/Math.h"

#include <cstdint>
#include <memory>

class btCollisionObject;

namespace ss {

class ColliderShape;
class PhysicsBody;
class PhysicsWorld;
struct CollisionObjectInfo;

// A collider's place in a physics world: its shape, and either its own collision object (a
// static collider or any trigger) or its slot in a rigid body's compound. Kept by the collider,
// filled and emptied by the world.
struct ColliderBinding {
    enum class State {
        Unregistered,  // not in a world
        Pending,       // registered, waiting for the next step (or query) to be placed
        Unusable,      // registered, but its configuration makes no shape (logged); see refresh()
        Static,        // own collision object, fixed in the world
        Solid,         // a child of a body's compound shape
        Trigger,       // own collision object with no contact response, following its body if any
    };

    ColliderBinding();
    ~ColliderBinding();
    ColliderBinding(ColliderBinding&&) noexcept;
    ColliderBinding& operator=(ColliderBinding&&) noexcept;

    PhysicsWorld* world = nullptr;
    std::uint32_t id = 0;  // unique within its world, in registration order
    State state = State::Unregistered;
    std::unique_ptr<ColliderShape> shape;
    std::unique_ptr<btCollisionObject> object;
    std::unique_ptr<CollisionObjectInfo> info;
    PhysicsBody* body = nullptr;  // the body this collider is part of, or follows as a trigger
    // Pose relative to the body's object (Solid, Trigger on a body) or last seen world pose
    // (Static, body-less Trigger), to notice when game code moved the object.
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace ss
