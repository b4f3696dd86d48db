#pragma once

namespace ss {

class Collider;
class PhysicsBody;

// What the world hangs on every Bullet collision object (its user pointer): whose it is.
struct CollisionObjectInfo {
    PhysicsBody* body = nullptr;   // the rigid body it belongs to or follows; null when static
    Collider* collider = nullptr;  // its one collider; null for a body's compound of solids
    bool trigger = false;
};

}  // namespace ss
