#pragma once

namespace ss {

// Surface properties of a collider. Where two colliders touch, the contact uses the average of
// their friction and of their bounciness.
struct PhysicMaterial {
    float friction = 0.6f;    // Coulomb friction coefficient, 0 = ice
    float bounciness = 0.0f;  // 0 = no bounce, 1 = keeps all of its speed
};

}  // namespace ss
