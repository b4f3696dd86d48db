/*
 * Waits once in a routine begun by start, then deactivates the whole object.
 */
#include "world/destroyGameObjact.h"

#include "platform/core/GameObject.h"

namespace ss {

void destroyGameObjact::start() { startRoutine(switchOffLater()); }

Routine destroyGameObjact::switchOffLater() {
    co_await WaitForSeconds{distroyTime};
    gameObject().setActive(false);
}

}  // namespace ss
