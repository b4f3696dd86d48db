/*
 * Each frame puts the object at its starting local position plus the wheel's local displacement
 * since awake, so no error builds up.
 */
#include "vehicle/Suspension.h"

#include "platform/core/GameObject.h"

namespace ss {

void Suspension::awake() {
    if (wheel) m_TargetOriginalPosition = wheel->transform().localPosition();
    m_Origin = transform().localPosition();
}

void Suspension::update() {
    if (!wheel) return;
    transform().setLocalPosition(m_Origin + wheel->transform().localPosition() - m_TargetOriginalPosition);
}

}  // namespace ss
