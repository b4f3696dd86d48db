#pragma once

#include <LinearMath/btMatrix3x3.h>
#include <LinearMath/btTransform.h>

#include <vector>

class btCompoundShape;

namespace ss {

// Whether a body could pass wholly through something thin (a wall of a mesh, a plank) within one
// substep, where the contacts would not see it. A box's contacts push it back out the way it
// came as long as its centre has not crossed the surface it meets, so a box moving less than its
// own half extent along each of its axes cannot tunnel, however thin the thing it meets; kept to
// half of that, two such bodies closing on each other cannot either. A child that is not a box
// counts as the ball inside its bounds. Only a body that could tunnel needs the sweep ahead.
class TunnelGuard {
public:
    // Share of a part's half extents its motion in one substep may reach without a sweep.
    static constexpr float kSafeShare = 0.5f;

    // The parts of `compound`, whose frame is the body's.
    void measure(const btCompoundShape& compound);
    void clear() { parts_.clear(); }
    // `motion` (world space) is the body's travel in one substep, `bodyBasis` its orientation.
    bool mayTunnel(const btMatrix3x3& bodyBasis, const btVector3& motion) const;

private:
    struct Part {
        btMatrix3x3 basis;     // the part's axes in the body's frame
        btVector3 safeMotion;  // per axis of the part
        bool ball = false;     // safeMotion.x() bounds the motion's length instead
    };
    std::vector<Part> parts_;
};

}  // namespace ss
