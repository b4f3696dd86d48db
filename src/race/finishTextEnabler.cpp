/*
 * Tests the tag on the entering collider's own object, not on its root, and leaves finishText
 * shown afterwards.
 */
#include "race/finishTextEnabler.h"

namespace ss {

void finishTextEnabler::onTriggerEnter(Component& otherCollider) {
    if (finishText && otherCollider.gameObject().compareTag(kPlayerTag)) finishText->setActive(true);
}

}  // namespace ss
