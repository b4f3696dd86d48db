#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace ss {

// Shows a text when the player's car enters the trigger volume on its object; other colliders
// are ignored.
class finishTextEnabler : public Behaviour<finishTextEnabler> {
public:
    Ref<GameObject> finishText;

protected:
    void onTriggerEnter(Component& otherCollider) override;
};

}  // namespace ss
