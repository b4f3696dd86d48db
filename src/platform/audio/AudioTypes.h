#pragma once

#include <glm/vec3.hpp>

#include <cstdint>

namespace ss {

// Names one sound source of an AudioDevice. A destroyed source's id never comes back to life:
// its slot is reused with a new generation, so a stale id is simply ignored.
struct AudioSourceId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  // 0: no source

    explicit operator bool() const { return generation != 0; }
    friend bool operator==(AudioSourceId, AudioSourceId) = default;
};

// Where the ears are: world position, facing and velocity (metres, metres per second).
// In the game's world axes: y up, z forward, x right (left-handed), so the listener's right is
// up × forward. Backends with other conventions convert at their boundary.
struct ListenerPose {
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    glm::vec3 velocity{0.0f};
};

}  // namespace ss
