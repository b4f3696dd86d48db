#pragma once

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <vector>

namespace ss {

class Component;
class GameObject;

struct ContactPoint {
    Vec3 point{0.0f};
    Vec3 normal{0.0f};  // on the other body, pointing at this one
    float separation = 0.0f;
};

// What a body learns about a contact with another during a physics step.
struct Collision {
    Ref<GameObject> gameObject;  // the other object
    Ref<Component> collider;     // the other object's collider
    Vec3 relativeVelocity{0.0f};
    Vec3 impulse{0.0f};
    std::vector<ContactPoint> contacts;
};

}  // namespace ss
