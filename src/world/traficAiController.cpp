/*
 * Works out one angle per frame for all wheels, 20 degrees for 0.1 s, and skips empty references.
 */
#include "world/traficAiController.h"

#include "platform/core/Engine.h"

namespace ss {

void traficAiController::update() {
    const float degrees = kDegreesPerSecond * engine().time().deltaTime();
    for (const Ref<GameObject>* wheel : {&wheelFr, &wheelFl, &wheelRr, &wheelRl}) {
        if (GameObject* mesh = wheel->get()) mesh->transform().rotate(Vec3(degrees, 0.0f, 0.0f), Space::Self);
    }
}

}  // namespace ss
