/*
 * Moves its object a capped step towards the target each frame, staying put without one.
 */
#include "world/carFollowCube.h"

namespace ss {

void carFollowCube::update() {
    if (const GameObject* followed = target.get()) {
        transform().setPosition(
            math::moveTowards(transform().position(), followed->transform().position(), kStepPerFrame));
    }
}

}  // namespace ss
