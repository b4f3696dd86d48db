#pragma once

#include "platform/core/Math.h"

namespace ss {

// Quaternion and easing helpers of the traffic paths. Quaternions are taken component-wise
// (x, y, z, w) and are not renormalised: the spline blends rely on the exact sums.
class MathUtils {
public:
    static Quat GetQuatConjugate(const Quat& q);
    // The logarithm of a unit quaternion: its rotation axis scaled by half the angle, w 0.
    static Quat GetQuatLog(const Quat& q);
    static Quat GetQuatExp(const Quat& q);
    // The inner control point of a squad segment at q1 between its neighbours q0 and q2.
    static Quat GetSquadIntermediate(const Quat& q0, const Quat& q1, const Quat& q2);
    // Spherical quadrangle interpolation from q0 to q1 with control points a0 and a1.
    static Quat GetQuatSquad(float t, const Quat& q0, const Quat& q1, const Quat& a0, const Quat& a1);
    // Spherical interpolation that never flips q: callers make neighbours take the short way.
    static Quat Slerp(const Quat& p, const Quat& q, float t);
    // Eases t in 0..1 with a sine ramp-up until k1, constant speed until k2 and a sine ramp-down
    // after it. A ramp of length zero contributes nothing, so Ease(1, k1, 1) is 1.
    static float Ease(float t, float k1, float k2);

private:
    static Quat add(const Quat& a, const Quat& b);
    static Quat scale(const Quat& q, float factor);
};

}  // namespace ss
