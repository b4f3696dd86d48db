#include "platform/input/SmoothedAxis.h"

#include <cmath>

namespace ss {

namespace {

float moveTowards(float current, float target, float maxStep) {
    if (std::abs(target - current) <= maxStep) return target;
    return current + (target > current ? maxStep : -maxStep);
}

}  // namespace

void SmoothedAxis::step(float target, float dt) {
    if (!(dt > 0.0f)) return;  // also rejects NaN: a bad clock must not poison the axis
    const bool reversing = target != 0.0f && value_ != 0.0f && (target > 0.0f) != (value_ > 0.0f);
    if (reversing) value_ = 0.0f;
    const float rate = target == 0.0f ? kGravity : kSensitivity;
    value_ = moveTowards(value_, target, rate * dt);
}

}  // namespace ss
