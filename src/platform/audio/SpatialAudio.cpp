/*
 * Derives a gain and a pitch factor from where a sound and its listener are and how they move,
 * without keeping state.
 */
#include "platform/audio/SpatialAudio.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace ss::spatial {

float rolloffGain(float distance, float minDistance, float maxDistance) {
    // Settled first because the division below would give 0 / 0 at the source.
    if (minDistance <= 0.0f) return distance <= 0.0f ? 1.0f : 0.0f;
    // With limits 2 and 10, distance 5 gives 0.4 and distance 50 gives 0.2. The inner max keeps
    // the bounds in order, as std::clamp requires.
    float clamped = std::clamp(distance, minDistance, std::max(minDistance, maxDistance));
    return minDistance / clamped;
}

float dopplerShift(const glm::vec3& sourcePosition, const glm::vec3& sourceVelocity, const ListenerPose& listener,
                   float dopplerLevel) {
    glm::vec3 towardsListener = listener.position - sourcePosition;
    float distance = glm::length(towardsListener);
    if (dopplerLevel <= 0.0f || distance < 1e-4f) return 1.0f;
    glm::vec3 direction = towardsListener / distance;
    // Keeps the divisor at 171.5 or more; the extreme is 514.5 / 171.5 = 3.
    const float limit = 0.5f * kSpeedOfSound;
    // Positive values: the source closes in on the listener, or the listener runs away from it.
    float sourceApproach = std::clamp(glm::dot(sourceVelocity, direction) * dopplerLevel, -limit, limit);
    float listenerRetreat = std::clamp(glm::dot(listener.velocity, direction) * dopplerLevel, -limit, limit);
    return (kSpeedOfSound - listenerRetreat) / (kSpeedOfSound - sourceApproach);
}

}  // namespace ss::spatial
