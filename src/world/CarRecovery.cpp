/*
 * Calls putBack once the car has been neither upright nor moving for longer than m_WaitTime;
 * separately, entries_ decides which trigger contacts reach enteredVolume.
 */
#include "world/CarRecovery.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace ss {

void CarRecovery::update() {
    const float now = static_cast<float>(engine().time().time());
    if (carIsFine()) m_LastOkTime = now;
    if (now > m_LastOkTime + m_WaitTime) putBack();
}

void CarRecovery::onDisable() { entries_.clear(); }

void CarRecovery::onTriggerEnter(Component& otherCollider) {
    GameObject& zone = otherCollider.gameObject();
    if (entries_.enter(zone)) enteredVolume(zone);
}

void CarRecovery::onTriggerExit(Component& otherCollider) { entries_.exit(otherCollider.gameObject()); }

bool CarRecovery::carIsFine() const {
    // Any tilt under 90 degrees counts as fine, even at rest; past that, only speed above the
    // threshold does.
    if (transform().up().y > 0.0f) return true;
    const Rigidbody* body = m_Rigidbody.get();
    return body && glm::length(body->velocity()) > m_VelocityThreshold;
}

}  // namespace ss
