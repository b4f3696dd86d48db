/*
 * Resolves a hit's collider reference once, then returns its scene object or null.
 */
#include "platform/physics/RaycastHit.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace ss {

GameObject* RaycastHit::gameObject() const {
    const Collider* hit = collider.get();
    return hit ? &hit->gameObject() : nullptr;
}

}  // namespace ss
