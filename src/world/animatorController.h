#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "world/Animator.h"

namespace ss {

// Looks up the Animator on its own object at start-up, for the scene's events to reach; the
// animation itself is the animator's.
class animatorController : public Behaviour<animatorController> {
public:
    Ref<Animator> myAnimation;

protected:
    void start() override;
};

}  // namespace ss
