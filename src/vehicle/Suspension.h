#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace ss {

class GameObject;

// A visible part of the running gear (a spring, a strut) that moves with a wheel's
// suspension travel: it keeps the offset it had from the wheel at creation.
class Suspension : public Behaviour<Suspension> {
public:
    Ref<GameObject> wheel;  // the visible wheel it follows

protected:
    void awake() override;
    void update() override;

private:
    Vec3 m_TargetOriginalPosition{0.0f};
    Vec3 m_Origin{0.0f};
};

}  // namespace ss
