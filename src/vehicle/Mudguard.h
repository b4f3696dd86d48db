#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace ss {

class CarController;

// A front mudguard that turns with the steered front wheels about its own vertical axis.
class Mudguard : public Behaviour<Mudguard> {
public:
    Ref<CarController> carController;

protected:
    void awake() override;
    void update() override;

private:
    Quat m_OriginalRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace ss
