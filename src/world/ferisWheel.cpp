/*
 * Scales the turn by delta time, so frame rate doesn't matter: 0.1 s gives 0.5 degrees.
 */
#include "world/ferisWheel.h"

#include "platform/core/Engine.h"

namespace ss {

void ferisWheel::update() {
    if (GameObject* turning = wheel.get()) {
        turning->transform().rotate(Vec3(kDegreesPerSecond * engine().time().deltaTime(), 0.0f, 0.0f), Space::Self);
    }
}

}  // namespace ss
