#pragma once

#include <glm/vec2.hpp>

namespace ss {

// An axis-aligned rectangle: a corner and a size. Which corner depends on the space it is in:
// in UI spaces (RectTransform, canvas, pointer positions) y points up and (x, y) is the
// bottom-left corner; in the immediate-mode overlay y points down from the top of the screen and
// (x, y) is the top-left corner.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool contains(const glm::vec2& point) const {
        return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace ss
