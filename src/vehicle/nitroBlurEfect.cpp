#include "vehicle/nitroBlurEfect.h"

#include "data/SceneTags.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/RadialBlurEffect.h"
#include "vehicle/CarController.h"

namespace ss {

void nitroBlurEfect::awake() { registerOperation("camBlurController", [this] { camBlurController(); }); }

void nitroBlurEfect::camBlurController() {
    // The speed is that of the car known when the call begins.
    m_Rigidbody = playerCar ? playerCar->getComponent<Rigidbody>() : nullptr;
    const Scene& scene = gameObject().scene();
    playerCar = scene.findWithTag(SceneTags::kPlayer);
    playerCarControler = playerCar ? playerCar->getComponent<CarController>() : nullptr;
    carCamera = scene.findWithTag(Camera::kMainCameraTag);
    cameraFilter = carCamera ? carCamera->getComponent<RadialBlurEffect>() : nullptr;
    if (!m_Rigidbody || !cameraFilter) return;
    if (glm::length(m_Rigidbody->velocity()) * CarController::kMetresPerSecondToMph > kBlurSpeedMph) {
        cameraFilter->setEnabled(true);
    }
}

void nitroBlurEfect::update() {
    // Left on, the blur would stay for the rest of the race.
    if (cameraFilter && cameraFilter->enabled() && playerCarControler && !playerCarControler->nitroOn) {
        cameraFilter->setEnabled(false);
    }
}

}  // namespace ss
