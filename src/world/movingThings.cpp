/*
 * Registers the blink under a name in awake, which start then schedules by that name, while update
 * turns the rotor in step with frame time.
 */
#include "world/movingThings.h"

#include "platform/core/Engine.h"

#include <string>

namespace ss {

void movingThings::awake() {
    registerOperation(std::string(kFlashOperation), [this] { FlashLabel(); });
}

void movingThings::start() { invokeRepeating(std::string(kFlashOperation), kFirstFlashDelay, kFlashInterval); }

void movingThings::FlashLabel() {
    if (GameObject* light = trfficLight.get()) light->setActive(!light->activeSelf());
}

void movingThings::update() {
    if (GameObject* rotor = turbin.get()) {
        // At 60 frames per second this is 1 degree a frame.
        rotor->transform().rotate(Vec3(0.0f, 0.0f, kTurbineDegreesPerSecond * engine().time().deltaTime()),
                                  Space::Self);
    }
}

}  // namespace ss
