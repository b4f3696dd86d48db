#include "world/spawnee.h"

#include "data/SceneTags.h"
#include "platform/core/GameObject.h"

#include <string>

namespace ss {

void spawnee::awake() {
    registerOperation(std::string(kRightCarOperation), [this] { RightCar(); });
}

void spawnee::start() { m_Rigidbody = getComponent<Rigidbody>(); }

void spawnee::enteredVolume(GameObject& zone) {
    startRoutine(enterTrigger(zone.compareTag(SceneTags::kSpawnPoint), zone.compareTag(SceneTags::kFence)));
}

Routine spawnee::enterTrigger(bool spawnPoint, bool fence) {
    if (spawnPoint) SavePosition = transform().position();
    if (fence) {
        ++trigger_Counter;
        co_await WaitForSeconds{kFenceMemorySeconds};
        trigger_Counter = 0;
    } else if (trigger_Counter >= 1) {
        invoke(std::string(kRightCarOperation), kRightCarDelay);
    }
}

void spawnee::RightCar() {
    transform().setPosition(SavePosition);
    transform().setRotation(math::lookRotation(transform().forward(), math::kUp));
}

}  // namespace ss
