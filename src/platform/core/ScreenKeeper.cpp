/*
 * Counts overlapping requests, switching the device only at the first and last.
 */
#include "platform/core/ScreenKeeper.h"

namespace ss {

void ScreenKeeper::request() {
    if (++requests_ == 1 && keep_) keep_(true);
}

void ScreenKeeper::release() {
    if (requests_ == 0) return;
    if (--requests_ == 0 && keep_) keep_(false);
}

}  // namespace ss
