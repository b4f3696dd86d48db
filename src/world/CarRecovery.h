#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/Rigidbody.h"
#include "world/VolumeEntries.h"

namespace ss {

// The rule shared by the car-recovery components: a car that has been lying on its roof or side
// (its up direction level or pointing down) and slower than `m_VelocityThreshold` for longer
// than `m_WaitTime` seconds of game time is put back, each component in its own way. An upright
// car, however slow, and a car moving faster than the threshold, however it lies, count as fine.
// Driving into a trigger volume reaches the component once, however many of the car's colliders
// report it.
class CarRecovery : public Component {
public:
    float m_WaitTime = 3.0f;           // seconds
    float m_VelocityThreshold = 1.0f;  // metres per second
    float m_LastOkTime = 0.0f;         // game time of the last moment the car was fine
    Ref<Rigidbody> m_Rigidbody;
    Vec3 SavePosition{0.0f};  // where the car is put back

protected:
    CarRecovery() = default;
    CarRecovery(const CarRecovery&) = default;

    void update() override;
    void onDisable() override;
    void onTriggerEnter(Component& otherCollider) override;
    void onTriggerExit(Component& otherCollider) override;
    virtual void putBack() = 0;
    virtual void enteredVolume(GameObject& zone) = 0;

private:
    bool carIsFine() const;

    VolumeEntries entries_;
};

}  // namespace ss
