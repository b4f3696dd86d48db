/*
 * Sets the camera's blur from two places: update() matches it to nitro and speed every frame,
 * while camBlurController() looks the references up afresh by tag and can switch the blur on at
 * once. Both share the speed test in fastEnough().
 */
#include "vehicle/nitroBlurEfect.h"

#include "data/SceneTags.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/RadialBlurEffect.h"
#include "vehicle/CarController.h"

namespace ss {

void nitroBlurEfect::awake() {
    registerOperation("camBlurController", [this] { camBlurController(); });
}

void nitroBlurEfect::camBlurController() {
    const Scene& scene = gameObject().scene();
    playerCar = scene.findWithTag(SceneTags::kPlayer);
    playerCarControler = playerCar ? playerCar->getComponent<CarController>() : nullptr;
    m_Rigidbody = playerCar ? playerCar->getComponent<Rigidbody>() : nullptr;
    carCamera = scene.findWithTag(Camera::kMainCameraTag);
    cameraFilter = carCamera ? carCamera->getComponent<RadialBlurEffect>() : nullptr;
    // Nitro is not tested here, so the next update() takes the blur off again if nitroOn is false
    // by then.
    if (cameraFilter && fastEnough()) cameraFilter->setEnabled(true);
}

void nitroBlurEfect::update() {
    RadialBlurEffect* filter = cameraFilter.get();
    const CarController* car = playerCarControler.get();
    if (!filter || !car) return;
    // The body is not among the public references, so it is fetched on first need; until one is
    // found fastEnough() returns false.
    if (!m_Rigidbody && playerCar) m_Rigidbody = playerCar->getComponent<Rigidbody>();
    const bool blurred = car->nitroOn && fastEnough();
    if (filter->enabled() != blurred) filter->setEnabled(blurred);
}

bool nitroBlurEfect::fastEnough() const {
    const Rigidbody* body = m_Rigidbody.get();
    if (!body) return false;
    return glm::length(body->velocity()) * CarController::kMetresPerSecondToMph > kBlurSpeedMph;
}

}  // namespace ss
