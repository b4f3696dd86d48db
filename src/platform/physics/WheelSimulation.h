#pragma once

namespace ss {

class PhysicsBody;
class WheelCollider;

// The wheel and tyre model, run by the world for every body with wheels.
//
// Once per step each wheel casts a ray down its suspension; the ground it finds is treated as
// a plane for the step's substeps. Every substep, first the suspensions push the chassis up
// (spring, damper, and a hard stop at full compression), then each tyre exchanges impulses
// with the chassis at its contact point:
// - along the rolling direction, the wheel's spin (driven by its motor torque, held back by
//   its brake, rolling resistance and damping) meets the ground speed; the impulse that would
//   match them is limited by the forward friction curve at the slip between them;
// - sideways, the impulse that would stop the contact patch sliding is limited by the sideways
//   friction curve at the slip angle, and by what grip the forward force leaves.
// Capping the impulse that would remove the slip, instead of applying the curve's force as
// is, keeps the model stable at any speed. Near standstill the tyre grips like static
// friction, so a parked car neither creeps nor trembles.
class WheelSimulation {
public:
    static void probe(PhysicsBody& body, float stepSeconds);
    static void substep(PhysicsBody& body, float seconds, float gravity);
    static void finishStep(PhysicsBody& body);
};

}  // namespace ss
