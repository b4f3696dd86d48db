/*
 * Provides scalar, vector and quaternion helpers for motion and rotation, as free functions that
 * keep no state. Angles go in and come out in degrees and become radians just around the
 * trigonometric calls. Zero-length input is caught before a division: normalizeSafe hands back an
 * exact zero vector, and the rotation builders test for it and answer with the identity.
 * Interpolation clamps t through clamp01, except in lerpUnclamped, and the step functions land on
 * their target when it is within reach.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>

namespace ss::math {

// The upper bound is applied last, so max wins if the bounds are swapped: clamp(5, 10, 0) gives 0.
float clamp(float value, float min, float max) { return std::min(std::max(value, min), max); }
int clamp(int value, int min, int max) { return std::min(std::max(value, min), max); }
float clamp01(float value) { return clamp(value, 0.0f, 1.0f); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float inverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    // Works for a descending range too: inverseLerp(10, 0, 2.5) is -7.5 / -10 = 0.75.
    return clamp01((value - a) / (b - a));
}

Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * clamp01(t); }

float moveTowards(float current, float target, float maxDelta) {
    // Snapping to target prevents overshoot: from 9 towards 10 with a step of 3 the result is 10,
    // not 12.
    if (std::abs(target - current) <= maxDelta) return target;
    return current + sign(target - current) * maxDelta;
}

Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDistance) {
    const Vec3 delta = target - current;
    const float distance = glm::length(delta);
    if (distance <= maxDistance || distance < kEpsilon) return target;
    return current + delta / distance * maxDistance;
}

float repeatAngle(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its input, so -30 comes out as -30 and is lifted to 330.
    if (wrapped < 0.0f) wrapped += 360.0f;
    return wrapped;
}

float deltaAngle(float current, float target) {
    float delta = repeatAngle(target - current);
    // Takes the short way round: from 350 to 10, -340 wraps to 20; from 10 to 350, 340 becomes
    // -20. Exactly half a turn stays +180.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

// The result is not wrapped: halfway from 350 to 10 is 360, not 0.
float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

float sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

float angle(const Vec3& from, const Vec3& to) {
    const float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the quotient just past 1, where acos returns NaN.
    const float cosine = clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * kRad2Deg;
}

float signedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
    const float unsignedAngle = angle(from, to);
    const float direction = glm::dot(axis, glm::cross(from, to));
    // Forward to right about up gives +90. A zero direction, as with opposite vectors, keeps the
    // positive sign.
    return direction < 0.0f ? -unsignedAngle : unsignedAngle;
}

Vec3 normalizeSafe(const Vec3& v) {
    const float length = glm::length(v);
    return length > kEpsilon ? v / length : Vec3(0.0f);
}

Vec3 projectOnPlane(const Vec3& v, const Vec3& planeNormal) {
    const float lengthSquared = glm::dot(planeNormal, planeNormal);
    if (lengthSquared < kEpsilon) return v;
    // Dividing by the squared length lets the normal have other lengths than 1: (1, 2, 3) with
    // normal (0, 2, 0) gives (1, 0, 3).
    return v - planeNormal * (glm::dot(v, planeNormal) / lengthSquared);
}

Quat angleAxis(float angleDegrees, const Vec3& axis) {
    const Vec3 unitAxis = normalizeSafe(axis);
    if (unitAxis == Vec3(0.0f)) return Quat(1.0f, 0.0f, 0.0f, 0.0f);
    return glm::angleAxis(angleDegrees * kDeg2Rad, unitAxis);
}

Quat lookRotation(const Vec3& forward, const Vec3& up) {
    const Vec3 z = normalizeSafe(forward);
    if (z == Vec3(0.0f)) return Quat(1.0f, 0.0f, 0.0f, 0.0f);
    Vec3 x = glm::cross(up, z);
    // A zero up vector ends here as well. The 0.9 test picks a helper axis that is not nearly
    // parallel to z.
    if (glm::length(x) < kEpsilon) {
        // Looking straight along up: any right vector perpendicular to forward will do.
        x = glm::cross(std::abs(z.x) < 0.9f ? kRight : kForward, z);
    }
    x = glm::normalize(x);
    const Vec3 y = glm::cross(z, x);
    const glm::mat3 basis(x, y, z);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(basis));
}

Quat euler(const Vec3& degrees) { return euler(degrees.x, degrees.y, degrees.z); }

// The rightmost factor acts first. eulerAngles decomposes this exact order, so the two must change
// together.
Quat euler(float x, float y, float z) { return angleAxis(y, kUp) * angleAxis(x, kRight) * angleAxis(z, kForward); }

Vec3 eulerAngles(const Quat& rotation) {
    // Decompose R = Ry * Rx * Rz. The third column of R is R * forward, the second row holds
    // sin(pitch) and the roll terms.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    const float sinPitch = clamp(-m[2][1], -1.0f, 1.0f);
    float pitch = std::asin(sinPitch);
    float yaw = 0.0f;
    float roll = 0.0f;
    if (std::abs(sinPitch) < 0.99999f) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the roll into the yaw.
        yaw = std::atan2(-m[0][2], m[0][0]);
    }
    return Vec3(repeatAngle(pitch * kRad2Deg), repeatAngle(yaw * kRad2Deg), repeatAngle(roll * kRad2Deg));
}

Quat fromToRotation(const Vec3& from, const Vec3& to) {
    const Vec3 a = normalizeSafe(from);
    const Vec3 b = normalizeSafe(to);
    if (a == Vec3(0.0f) || b == Vec3(0.0f)) return Quat(1.0f, 0.0f, 0.0f, 0.0f);
    const float cosine = glm::dot(a, b);
    // Near half a turn s below approaches zero and the divisions would blow up.
    if (cosine < -1.0f + 1e-6f) {
        // Opposite vectors: turn half way round any axis perpendicular to both.
        Vec3 axis = glm::cross(kRight, a);
        if (glm::length(axis) < kEpsilon) axis = glm::cross(kUp, a);
        return glm::angleAxis(kPi, glm::normalize(axis));
    }
    const Vec3 axis = glm::cross(a, b);
    // s is twice the cosine of the half angle. For perpendicular vectors cosine is 0, s is 1.414,
    // w is 0.707 and the axis part has length 0.707.
    const float s = std::sqrt((1.0f + cosine) * 2.0f);
    return glm::normalize(Quat(s * 0.5f, axis.x / s, axis.y / s, axis.z / s));
}

Quat slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, clamp01(t)); }

float angle(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, hence abs. The dot product is the cosine of half the angle,
    // hence the doubling below.
    const float d = std::min(std::abs(glm::dot(a, b)), 1.0f);
    return d > 1.0f - kEpsilon ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    const float total = angle(from, to);
    // angle() reports 0 below roughly 0.16 degrees, so such small remainders snap to the target.
    if (total < kEpsilon) return to;
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / total));
}

}  // namespace ss::math
