#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ss {

// Keeps its object's rotation in the world what it was when it started, whatever its parent does:
// a big wheel's gondolas hang level from the rim while the wheel turns.
class HangLevel : public Behaviour<HangLevel> {
protected:
    void start() override;
    void lateUpdate() override;

private:
    Quat level_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace ss
