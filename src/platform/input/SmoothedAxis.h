#pragma once

namespace ss {

// A key-driven axis smoothed the way game engines do it: the value moves towards the held
// direction at `kSensitivity` per second, falls back to rest at `kGravity` per second and snaps
// to zero when the direction reverses. Every step clamps at its target, so a held key ends at
// exactly ±1 and a released one at exactly 0 (the reverse look of the chase camera tests -1
// for equality).
class SmoothedAxis {
public:
    static constexpr float kSensitivity = 3.0f;
    static constexpr float kGravity = 3.0f;

    // `target` is -1, 0 or +1; `dt` is unscaled seconds, so menus stay responsive while paused.
    void step(float target, float dt);
    float value() const { return value_; }

private:
    float value_ = 0.0f;
};

}  // namespace ss
