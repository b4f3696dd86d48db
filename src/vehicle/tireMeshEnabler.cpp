/*
 * Compares the body's speed with the swap speed each frame and shows one of two wheel mesh sets,
 * hiding the other. Without a body the meshes stay as they are.
 */
#include "vehicle/tireMeshEnabler.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "vehicle/CarController.h"

namespace ss {

void tireMeshEnabler::awake() { m_Rigidbody = getComponent<Rigidbody>(); }

void tireMeshEnabler::update() {
    if (!m_Rigidbody) return;
    const float mph = glm::length(m_Rigidbody->velocity()) * CarController::kMetresPerSecondToMph;
    if (mph > kSwapSpeedMph) {
        showHighMeshes(false);
        // Scaling by frame time keeps the spin independent of frame rate: at 50 degrees per
        // second, a 0.02 s frame turns the meshes by 1 degree.
        spinLowMeshes(kLowMeshDegreesPerSecond * engine().time().deltaTime());
    } else if (mph < kSwapSpeedMph) {
        showHighMeshes(true);
    }
}

void tireMeshEnabler::showHighMeshes(bool high) {
    for (const Ref<GameObject>& mesh : m_HighWheelMeshes) {
        if (mesh) mesh->setActive(high);
    }
    for (const Ref<GameObject>& mesh : m_LowWheelMeshes) {
        if (mesh) mesh->setActive(!high);
    }
}

void tireMeshEnabler::spinLowMeshes(float degrees) {
    for (const Ref<GameObject>& mesh : m_LowWheelMeshes) {
        if (mesh) mesh->transform().rotate(math::kForward, degrees, Space::Self);
    }
}

}  // namespace ss
