#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string_view>

namespace ss {

class GameObject;

// Sparks for a second when the car scrapes a fence (a collider tagged "fence_hit" entering the
// car's trigger volume).
class damageSpark : public Behaviour<damageSpark> {
public:
    static constexpr float kSparkSeconds = 1.0f;
    static constexpr std::string_view kSparkOffOperation = "spakeldisable";

    Ref<GameObject> spark;

    // Shows the sparks and hides them again kSparkSeconds later.
    void sparkel();
    // Called by name.
    void spakeldisable();

protected:
    void awake() override;
    void onTriggerEnter(Component& otherCollider) override;
};

}  // namespace ss
