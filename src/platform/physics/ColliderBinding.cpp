/*
 * Defaults the special members here, where the shape and Bullet headers are included, because
 * destroying an owned object needs its complete type.
 */
#include "platform/physics/ColliderBinding.h"

#include "platform/physics/ColliderShape.h"
#include "platform/physics/CollisionObjectInfo.h"

#include <btBulletCollisionCommon.h>

namespace ss {

ColliderBinding::ColliderBinding() = default;
ColliderBinding::~ColliderBinding() = default;
ColliderBinding::ColliderBinding(ColliderBinding&&) noexcept = default;
ColliderBinding& ColliderBinding::operator=(ColliderBinding&&) noexcept = default;

}  // namespace ss
