/*
 * Looks the car up again on each call, so a car that was replaced is still found.
 */
#include "world/Respwaner.h"

#include "platform/core/Engine.h"
#include "world/WorldTags.h"

namespace ss {

void Respwaner::reSpawner() {
    rightCar = engine().scene().findWithTag(WorldTags::kPlayer);
    if (!rightCar) return;
    myscript = rightCar->getComponent<CarSelfRighting>();
    if (CarSelfRighting* recovery = myscript.get()) recovery->RightCar();
}

}  // namespace ss
