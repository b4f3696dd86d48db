/*
 * Calls the frame function until it returns false, at least once.
 */
#include "platform/core/BlockingFrameLoop.h"

namespace ss {

void BlockingFrameLoop::run(Frame frame) {
    while (frame()) {
    }
}

}  // namespace ss
