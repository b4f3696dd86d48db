/*
 * Looks the car up by tag on each call, so no earlier reference is relied on, then rights it.
 */
#include "world/Respwaner.h"

#include "data/SceneTags.h"
#include "platform/core/Engine.h"

namespace ss {

void Respwaner::reSpawner() {
    rightCar = engine().scene().findWithTag(SceneTags::kPlayer);
    if (!rightCar) return;
    myscript = rightCar->getComponent<CarSelfRighting>();
    if (CarSelfRighting* recovery = myscript.get()) recovery->RightCar();
}

}  // namespace ss
