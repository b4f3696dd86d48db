/*
 * Turns the wheel meshes each frame by an angle scaled with the path's pace.
 */
#include "world/traficAiController.h"

#include "platform/core/Engine.h"
#include "world/SplineInterpolator.h"

#include <algorithm>

namespace ss {

void traficAiController::start() { path_ = getComponent<SplineInterpolator>(); }

void traficAiController::update() {
    const SplineInterpolator* path = path_.get();
    // A negative pace counts as 0, and a missing path as 1. A pace of 0.5 gives 100 degrees per
    // second.
    const float pace = path != nullptr ? std::max(path->pace, 0.0f) : 1.0f;
    const float degrees = kDegreesPerSecond * pace * engine().time().deltaTime();
    for (const Ref<GameObject>* wheel : {&wheelFr, &wheelFl, &wheelRr, &wheelRl}) {
        if (GameObject* mesh = wheel->get()) mesh->transform().rotate(Vec3(degrees, 0.0f, 0.0f), Space::Self);
    }
}

}  // namespace ss
