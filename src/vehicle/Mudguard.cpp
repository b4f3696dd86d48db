/*
 * Rebuilds the mudguard's rotation from its stored starting pose plus the car's steer angle, so
 * turns never accumulate.
 */
#include "vehicle/Mudguard.h"

#include "platform/core/GameObject.h"
#include "vehicle/CarController.h"

namespace ss {

void Mudguard::awake() { m_OriginalRotation = transform().localRotation(); }

void Mudguard::update() {
    if (!carController) return;
    transform().setLocalRotation(m_OriginalRotation * math::angleAxis(carController->CurrentSteerAngle(), math::kUp));
}

}  // namespace ss
