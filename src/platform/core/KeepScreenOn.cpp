/*
 * Asks the ScreenKeeper service once on enable and releases it once on disable, with requested_
 * pairing the two; without a keeper neither does anything.
 */
#include "platform/core/KeepScreenOn.h"

#include "platform/core/Engine.h"
#include "platform/core/ScreenKeeper.h"

namespace ss {

void KeepScreenOn::onEnable() {
    ScreenKeeper* keeper = engine().findService<ScreenKeeper>();
    if (!keeper || requested_) return;
    keeper->request();
    requested_ = true;
}

void KeepScreenOn::onDisable() {
    ScreenKeeper* keeper = engine().findService<ScreenKeeper>();
    if (!keeper || !requested_) return;
    keeper->release();
    requested_ = false;
}

}  // namespace ss
