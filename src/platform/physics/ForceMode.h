#pragma once

namespace ss {

// How Rigidbody::addForce and its relatives interpret their vector.
enum class ForceMode {
    Force,           // newtons, applied over the coming physics step
    Acceleration,    // metres per second squared over the coming step, whatever the mass
    Impulse,         // newton seconds, applied at once
    VelocityChange,  // metres per second, applied at once, whatever the mass
};

}  // namespace ss
