/*
 * Records the car's pose on entering a spawn volume and writes it back in RightCar(), which also
 * zeroes the linear velocity when start() found a body.
 */
#include "world/CarSelfRighting.h"

#include "data/SceneTags.h"
#include "platform/core/GameObject.h"

namespace ss {

void CarSelfRighting::start() {
    SavePosition = transform().position();
    m_Rigidbody = getComponent<Rigidbody>();
}

void CarSelfRighting::enteredVolume(GameObject& zone) {
    if (!zone.compareTag(SceneTags::kSpawnPoint)) return;
    // The car's own pose at the moment of entry is kept, not the zone's.
    SavePosition = transform().position();
    SaveRotation = transform().eulerAngles();
}

void CarSelfRighting::RightCar() {
    transform().setPosition(SavePosition);
    if (Rigidbody* body = m_Rigidbody.get()) body->setVelocity(Vec3(0.0f));
    transform().setEulerAngles(SaveRotation);
}

}  // namespace ss
