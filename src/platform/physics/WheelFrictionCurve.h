#pragma once

namespace ss {

// Grip of a tyre against its slip: rising from zero to the extremum, falling to the asymptote,
// then flat. Values are friction coefficients (times the tyre load give newtons), all scaled by
// `stiffness`. The defaults suit a tyre's rolling direction; WheelCollider starts its sideways
// curve from sideways() instead.
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;

    static WheelFrictionCurve forward() { return {}; }
    static WheelFrictionCurve sideways() { return {0.2f, 1.0f, 0.5f, 0.75f, 1.0f}; }

    // The friction coefficient at `slip` (its sign does not matter). Never negative.
    float evaluate(float slip) const;
    // The largest coefficient the curve reaches.
    float peak() const;
};

}  // namespace ss
