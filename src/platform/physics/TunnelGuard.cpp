/*
 * Reduces each child of a compound to a limit on motion per substep, then tests a body's motion
 * against those limits. mayTunnel() reads only what measure() stored, so a changed compound must
 * be measured again. With no parts stored the answer is false.
 */
#include "platform/physics/TunnelGuard.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>

#include <algorithm>

namespace ss {

void TunnelGuard::measure(const btCompoundShape& compound) {
    parts_.clear();
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        const btCollisionShape& shape = *compound.getChildShape(i);
        Part part;
        part.basis = compound.getChildTransform(i).getBasis();
        if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
            // Half extents of (1, 0.5, 2) allow (0.5, 0.25, 1) along the box's own axes.
            part.safeMotion = kSafeShare * static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
        } else {
            btVector3 low, high;
            shape.getAabb(btTransform::getIdentity(), low, high);
            const btVector3 half = 0.5f * (high - low);
            part.ball = true;
            // The smallest half extent holds for every direction, so a ball's basis is not needed.
            part.safeMotion.setValue(kSafeShare * std::min({half.x(), half.y(), half.z()}), 0.0f, 0.0f);
        }
        parts_.push_back(part);
    }
}

bool TunnelGuard::mayTunnel(const btMatrix3x3& bodyBasis, const btVector3& motion) const {
    // A rotation's transpose is its inverse, so this turns world motion into the body's frame.
    const btVector3 inBody = bodyBasis.transpose() * motion;
    for (const Part& part : parts_) {
        if (part.ball) {
            if (inBody.length2() > part.safeMotion.x() * part.safeMotion.x()) return true;
            continue;
        }
        const btVector3 inPart = (part.basis.transpose() * inBody).absolute();
        if (inPart.x() > part.safeMotion.x() || inPart.y() > part.safeMotion.y() || inPart.z() > part.safeMotion.z())
            return true;
    }
    return false;
}

}  // namespace ss
