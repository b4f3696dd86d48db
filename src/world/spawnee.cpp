/*
 * Saves the car's position at spawn point triggers and returns it there, through the base's
 * putBack or after a fall below worldFloor.
 */
#include "world/spawnee.h"

#include "data/SceneTags.h"
#include "platform/core/GameObject.h"

#include <string>

namespace ss {

void spawnee::awake() {
    registerOperation(std::string(kRightCarOperation), [this] { RightCar(); });
}

void spawnee::start() { m_Rigidbody = getComponent<Rigidbody>(); }

void spawnee::update() {
    CarRecovery::update();
    // Strictly below: a car exactly at worldFloor is left alone.
    if (transform().position().y < worldFloor) bringBackIntoTheWorld();
}

void spawnee::enteredVolume(GameObject& zone) {
    if (zone.compareTag(SceneTags::kSpawnPoint)) SavePosition = transform().position();
    if (zone.compareTag(SceneTags::kFence)) startRoutine(countFenceContact());
}

Routine spawnee::countFenceContact() {
    ++trigger_Counter;
    co_await WaitForSeconds{kFenceMemorySeconds};
    trigger_Counter = 0;
}

void spawnee::RightCar() {
    transform().setPosition(SavePosition);
    // Rebuilt from the car's own forward direction and the world's up, which takes out the roll
    // but keeps the heading.
    transform().setRotation(math::lookRotation(transform().forward(), math::kUp));
}

// A car falling out of the world would keep its fall's speed into the road.
void spawnee::bringBackIntoTheWorld() {
    RightCar();
    if (Rigidbody* body = m_Rigidbody.get()) {
        body->setVelocity(Vec3(0.0f));
        body->setAngularVelocity(Vec3(0.0f));
    }
}

}  // namespace ss
