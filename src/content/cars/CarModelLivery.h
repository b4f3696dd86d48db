#pragma once

#include <glm/glm.hpp>

#include <cstddef>

namespace ss {

// The colours an opponent's car is drawn in, so that cars sharing a body still look different.
// Colours as the player sees them (sRGB, 0..1), alpha is opacity; the glow's alpha is the glow
// emitter's start opacity, as the garage uses for the player's car.
struct CarModelLivery {
    glm::vec4 paint{1.0f};
    bool striped = false;  // the Stripe part gets `stripe`; otherwise it is painted `paint`
    glm::vec4 stripe{1.0f};
    glm::vec4 rim{1.0f};
    glm::vec4 calliper{1.0f};
    glm::vec4 glass{1.0f};
    glm::vec4 glow{1.0f};

    // The livery of opponent `index` (0 = the first opponent). The first twelve differ clearly
    // from each other, and two opponents that share a body (neighbouring indices) never look
    // alike; later indices reuse the colours in other pairs.
    static CarModelLivery forOpponent(std::size_t index);

    // The Stripe part's colour: the stripe when there is one, the paint otherwise.
    glm::vec4 stripeOrPaint() const { return striped ? stripe : paint; }
};

}  // namespace ss
