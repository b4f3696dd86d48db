/*
 * Activates the text when the entering collider's own object, not its root, has the player tag.
 */
#include "race/finishTextEnabler.h"

#include "data/SceneTags.h"

namespace ss {

void finishTextEnabler::onTriggerEnter(Component& otherCollider) {
    if (finishText && otherCollider.gameObject().compareTag(SceneTags::kPlayer)) finishText->setActive(true);
}

}  // namespace ss
