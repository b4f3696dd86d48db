#include "platform/physics/WheelFrictionCurve.h"

#include <algorithm>
#include <cmath>

namespace ss {

namespace {
float nonNegative(float value) { return std::isfinite(value) ? std::max(0.0f, value) : 0.0f; }
}  // namespace

float WheelFrictionCurve::evaluate(float slip) const {
    const float s = std::abs(slip);
    const float peakSlip = nonNegative(extremumSlip);
    const float tailSlip = std::max(peakSlip, nonNegative(asymptoteSlip));
    const float peakValue = nonNegative(extremumValue);
    const float tailValue = nonNegative(asymptoteValue);
    float value = tailValue;
    if (!(s >= 0.0f)) {
        value = 0.0f;  // not a number: no grip rather than a poisoned force
    } else if (s < peakSlip) {
        // Rises steeply and rounds off into the peak with zero slope.
        const float t = s / peakSlip;
        value = peakValue * t * (2.0f - t);
    } else if (s < tailSlip) {
        const float u = (s - peakSlip) / (tailSlip - peakSlip);
        value = peakValue + (tailValue - peakValue) * u * u * (3.0f - 2.0f * u);
    }
    return value * nonNegative(stiffness);
}

float WheelFrictionCurve::peak() const {
    return std::max(nonNegative(extremumValue), nonNegative(asymptoteValue)) * nonNegative(stiffness);
}

}  // namespace ss
