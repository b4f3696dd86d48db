/*
 * Multiplies colour by tint per channel, then scales alpha alone.
 */
#include "platform/ui/Graphic.h"

namespace ss {

glm::vec4 Graphic::drawnColour() const {
    glm::vec4 drawn = colour * tint_;
    drawn.a *= toggleAlpha_;
    return drawn;
}

}  // namespace ss
