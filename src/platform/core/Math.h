#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace ss {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// The game's conventions: y up, z forward, x right (left-handed), angles in degrees.
// Quaternion arithmetic is the same in either handedness; only the meaning of the axes
// and the sign of a positive rotation (clockwise seen from the axis' tip) differ, and those
// are what these helpers fix.
namespace math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kEpsilon = 1e-6f;

inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};

float clamp(float value, float min, float max);
int clamp(int value, int min, int max);
float clamp01(float value);
// Interpolates from a to b with t clamped to 0..1.
float lerp(float a, float b, float t);
float lerpUnclamped(float a, float b, float t);
// Where value lies between a and b, clamped to 0..1; 0 when a == b.
float inverseLerp(float a, float b, float value);
Vec3 lerp(const Vec3& a, const Vec3& b, float t);
float moveTowards(float current, float target, float maxDelta);
Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDistance);
// Shortest signed difference target - current in degrees, in -180..180.
float deltaAngle(float current, float target);
float lerpAngle(float a, float b, float t);
// Wraps an angle into 0..360.
float repeatAngle(float degrees);
float sign(float value);  // 1 for zero and positive values, -1 otherwise

// Unsigned angle between two vectors in degrees, 0..180; 0 when either is (near) zero.
float angle(const Vec3& from, const Vec3& to);
// Signed angle about axis, in -180..180.
float signedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);
Vec3 normalizeSafe(const Vec3& v);
Vec3 projectOnPlane(const Vec3& v, const Vec3& planeNormal);

// Rotation of angleDegrees about axis.
Quat angleAxis(float angleDegrees, const Vec3& axis);
// Rotation whose forward (+z) is `forward` and whose up leans towards `up`.
Quat lookRotation(const Vec3& forward, const Vec3& up = kUp);
// Euler angles in degrees applied z, then x, then y (roll, pitch, yaw about world axes).
Quat euler(const Vec3& degrees);
Quat euler(float x, float y, float z);
// The inverse of euler(): each component in 0..360.
Vec3 eulerAngles(const Quat& rotation);
Quat fromToRotation(const Vec3& from, const Vec3& to);
Quat slerp(const Quat& a, const Quat& b, float t);
Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees);
float angle(const Quat& a, const Quat& b);

}  // namespace math
}  // namespace ss
