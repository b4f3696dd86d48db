#pragma once

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace ss {

class Collider;

// A wheel's contact with the ground as of the last physics step. A wheel in the air reports
// this struct's defaults: zero normal, zero force and zero slips.
struct WheelHit {
    Vec3 point{0.0f};        // contact point on the ground
    Vec3 normal{0.0f};       // ground normal at the contact
    Vec3 forwardDir{0.0f};   // rolling direction of the tyre, in the ground plane
    Vec3 sidewaysDir{0.0f};  // to the tyre's right, in the ground plane
    float force = 0.0f;      // newtons the suspension presses the tyre on the ground with
    // Wheel spin against ground speed: positive while the tyre spins faster than the ground
    // passes (driving wheelspin), negative while slower (braking); -1 for a locked, sliding wheel.
    float forwardSlip = 0.0f;
    // Slip angle of the tyre in radians; positive while the contact patch slides to the right.
    float sidewaysSlip = 0.0f;
    Ref<Collider> collider;  // the ground
};

}  // namespace ss
