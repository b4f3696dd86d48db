/*
 * Fills myAnimation in start, so the reference is empty before then.
 */
#include "world/animatorController.h"

#include "platform/core/GameObject.h"

namespace ss {

void animatorController::start() { myAnimation = getComponent<Animator>(); }

}  // namespace ss
