/*
 * Builds spherical spline interpolation from component-wise quaternion arithmetic: the logarithm
 * and exponential shape the inner control points, and GetQuatSquad() nests three Slerp() calls
 * over them. The conjugate serves as the inverse, which holds for unit quaternions only. Ease()
 * stands apart and remaps a time in 0..1.
 */
#include "world/MathUtils.h"

#include <cmath>

namespace ss {

namespace {
constexpr float kSineEpsilon = 0.0001f;
constexpr float kSlerpEpsilon = 0.00001f;
constexpr float kHalfPi = math::kPi / 2.0f;
constexpr float kTwoOverPi = 2.0f / math::kPi;
}  // namespace

Quat MathUtils::add(const Quat& a, const Quat& b) { return Quat(a.w + b.w, a.x + b.x, a.y + b.y, a.z + b.z); }

Quat MathUtils::scale(const Quat& q, float factor) {
    return Quat(q.w * factor, q.x * factor, q.y * factor, q.z * factor);
}

Quat MathUtils::GetQuatConjugate(const Quat& q) { return Quat(q.w, -q.x, -q.y, -q.z); }

Quat MathUtils::GetQuatLog(const Quat& q) {
    Quat result(0.0f, q.x, q.y, q.z);
    if (std::fabs(q.w) < 1.0f) {
        const float angle = std::acos(q.w);
        const float sine = std::sin(angle);
        // Close to w = 1 the angle and its sine nearly agree, so the vector part is kept as it is
        // instead of dividing by almost zero.
        if (std::fabs(sine) > kSineEpsilon) {
            const float factor = angle / sine;
            result = Quat(0.0f, q.x * factor, q.y * factor, q.z * factor);
        }
    }
    return result;
}

Quat MathUtils::GetQuatExp(const Quat& q) {
    const float angle = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    const float sine = std::sin(angle);
    float factor = 1.0f;
    // sine / angle tends to 1 as the angle shrinks, so a zero vector gives the identity.
    if (std::fabs(sine) > kSineEpsilon) factor = sine / angle;
    return Quat(std::cos(angle), q.x * factor, q.y * factor, q.z * factor);
}

Quat MathUtils::GetSquadIntermediate(const Quat& q0, const Quat& q1, const Quat& q2) {
    const Quat inverse = GetQuatConjugate(q1);
    const Quat towardsPrevious = GetQuatLog(inverse * q0);
    const Quat towardsNext = GetQuatLog(inverse * q2);
    return q1 * GetQuatExp(scale(add(towardsPrevious, towardsNext), -0.25f));
}

Quat MathUtils::GetQuatSquad(float t, const Quat& q0, const Quat& q1, const Quat& a0, const Quat& a1) {
    // The weight of the control curve is 0 at both ends and 0.5 at t = 0.5, so the path still
    // passes through q0 and q1.
    return Slerp(Slerp(q0, q1, t), Slerp(a0, a1, t), 2.0f * t * (1.0f - t));
}

Quat MathUtils::Slerp(const Quat& p, const Quat& q, float t) {
    const float cosine = p.x * q.x + p.y * q.y + p.z * q.z + p.w * q.w;
    if (1.0f + cosine > kSlerpEpsilon) {
        float k0 = 1.0f - t;
        float k1 = t;
        // Nearly equal inputs keep the linear weights, because the sine of omega would be a
        // divisor close to zero.
        if (1.0f - cosine > kSlerpEpsilon) {
            const float omega = std::acos(cosine);
            const float sine = std::sin(omega);
            k0 = std::sin((1.0f - t) * omega) / sine;
            k1 = std::sin(t * omega) / sine;
        }
        return add(scale(p, k0), scale(q, k1));
    }
    // Nearly opposite: blend towards a quaternion perpendicular to p instead.
    const Quat perpendicular(p.z, -p.y, p.x, -p.w);
    // For a unit p the two inputs are perpendicular units and the squared weights sum to 1, so the
    // blend keeps unit length.
    return add(scale(p, std::sin((1.0f - t) * kHalfPi)), scale(perpendicular, std::sin(t * kHalfPi)));
}

float MathUtils::Ease(float t, float k1, float k2) {
    // The unscaled distance of all three phases; dividing by it makes the curve end at 1. With k1
    // = k2 = 0.5 it is about 0.637, and t = 0.5 gives 0.318 / 0.637 = 0.5.
    const float total = kTwoOverPi * k1 + (k2 - k1) + kTwoOverPi * (1.0f - k2);
    float s = 0.0f;
    // With k1 = 0 no t in 0..1 enters this branch, so t / k1 never divides by zero.
    if (t < k1) {
        s = k1 * kTwoOverPi * (std::sin((t / k1 - 1.0f) * kHalfPi) + 1.0f);
    } else if (t < k2) {
        s = kTwoOverPi * k1 + t - k1;
    } else {
        s = kTwoOverPi * k1 + k2 - k1;
        if (k2 < 1.0f) s += (1.0f - k2) * kTwoOverPi * std::sin(((t - k2) / (1.0f - k2)) * kHalfPi);
    }
    return s / total;
}

}  // namespace ss
