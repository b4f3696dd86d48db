/*
 * Turns a fence contact into a timed spark: the trigger callback shows the object and schedules,
 * by name, the operation registered in awake() that hides it again.
 */
#include "vehicle/damageSpark.h"

#include "data/SceneTags.h"
#include "platform/core/GameObject.h"

namespace ss {

void damageSpark::awake() {
    registerOperation("sparkel", [this] { sparkel(); });
    registerOperation(std::string(kSparkOffOperation), [this] { spakeldisable(); });
}

void damageSpark::onTriggerEnter(Component& otherCollider) {
    if (otherCollider.gameObject().compareTag(SceneTags::kFence)) sparkel();
}

void damageSpark::sparkel() {
    if (spark) spark->setActive(true);
    invoke(std::string(kSparkOffOperation), kSparkSeconds);
}

void damageSpark::spakeldisable() {
    if (spark) spark->setActive(false);
}

}  // namespace ss
