#pragma once

#include <glm/vec2.hpp>

#include <cstdint>

namespace ss {

// One finger on the screen during the current frame. Positions are screen pixels with the
// origin at the bottom-left corner and y pointing up, like the mouse position.
struct Touch {
    enum class Phase {
        Began,       // touched down this frame
        Moved,       // moved this frame
        Stationary,  // down, not moved this frame
        Ended,       // lifted this frame; gone next frame
    };

    std::int64_t id = 0;      // finger id, stable while the finger is down
    std::int64_t device = 0;  // touch surface the finger is on
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};  // movement this frame
    Phase phase = Phase::Began;
};

}  // namespace ss
