/*
 * Adds a fresh random offset to the object's position in each frame where the car's speed is at
 * least kShakeSpeed, and sets the camera's far clipping distance through one method, called once
 * directly and once by name.
 */
#include "vehicle/CameraShaker.h"

#include "platform/core/Engine.h"
#include "vehicle/CarController.h"

namespace ss {

void CameraShaker::awake() {
    // The string has to match the one given to invoke below, or the delayed call would not find
    // the method.
    registerOperation("camerEnabler", [this] { camerEnabler(); });
    camerEnabler();
    invoke("camerEnabler", kFarClipDelay);
}

void CameraShaker::camerEnabler() {
    if (myCamera) myCamera->farClipPlane = kFarClipDistance;
}

void CameraShaker::update() {
    if (!car || !ObjToShake || car->speed < kShakeSpeed) return;
    Random& random = engine().random();
    const float x = random.range(-kShakeOffset, kShakeOffset);
    const float y = random.range(-kShakeOffset, kShakeOffset);
    const float z = random.range(-kShakeOffset, kShakeOffset);
    Transform& shaken = ObjToShake->transform();
    shaken.setPosition(shaken.position() + Vec3(x, y, z));
}

}  // namespace ss
