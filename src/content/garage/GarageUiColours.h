#pragma once

#include "content/garage/GarageUiContext.h"

namespace ss {

// The five colour windows of an owned car (paint, neon glow, brake callipers, rims, glass tint),
// each at the right of the screen so the car stays in view while its sliders preview the colour
// on it, with the part's price, its buy button and a close button; and each part's purchase
// confirmation.
class GarageUiColours {
public:
    static constexpr float kWindowWidth = 400.0f;

    static void build(const GarageUiContext& context, GameObject& view);
};

}  // namespace ss
