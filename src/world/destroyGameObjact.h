#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace ss {

// Switches its own object off `distroyTime` seconds of game time after start-up. The object is
// only hidden, not destroyed, so the scene may show it again.
class destroyGameObjact : public Behaviour<destroyGameObjact> {
public:
    float distroyTime = 0.0f;

protected:
    void start() override;

private:
    Routine switchOffLater();
};

}  // namespace ss
