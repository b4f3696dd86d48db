#pragma once

#include <glm/vec2.hpp>

namespace ss {

// One pointer event handed to widgets: which pointer (the mouse, a finger, or a scenario's
// scripted press) and where, in screen pixels from the bottom-left as the input positions are.
struct PointerEventData {
    static constexpr int kMouse = -1;
    static constexpr int kFirstScripted = -2;  // scripted presses count down from here

    int pointerId = kMouse;
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};  // where this pointer went down
    glm::vec2 delta{0.0f};          // movement since the last event of this pointer
};

}  // namespace ss
