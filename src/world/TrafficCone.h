#pragma once

#include "platform/core/Component.h"

namespace ss {

// A traffic cone that a car knocks over. It has no body of its own (a field of resting bodies
// would cost every physics step): its trigger volume notices a moving body driving into it, and
// the cone falls over once, away from that body and a little ahead of it.
class TrafficCone : public Behaviour<TrafficCone> {
public:
    static constexpr float kSlide = 0.6f;  // metres the cone is pushed along as it falls

    bool knockedOver() const { return knockedOver_; }

protected:
    void onTriggerEnter(Component& otherCollider) override;

private:
    bool knockedOver_ = false;
};

}  // namespace ss
