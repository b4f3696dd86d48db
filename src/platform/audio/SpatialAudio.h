#pragma once

#include "platform/audio/AudioTypes.h"

namespace ss::spatial {

inline constexpr float kSpeedOfSound = 343.0f;  // metres per second

// Logarithmic (inverse-distance) rolloff: full volume up to minDistance, then minDistance / d,
// no further attenuation beyond maxDistance.
float rolloffGain(float distance, float minDistance, float maxDistance);

// Pitch factor of a moving source heard by a moving listener. dopplerLevel scales both
// velocities (0 switches the effect off); the approach speeds are limited to half the speed of
// sound so the factor stays between 1/3 and 3.
float dopplerShift(const glm::vec3& sourcePosition, const glm::vec3& sourceVelocity, const ListenerPose& listener,
                   float dopplerLevel);

}  // namespace ss::spatial
