#include "platform/web/BrowserFrameLoop.h"

#include <emscripten/emscripten.h>

namespace ss {

void BrowserFrameLoop::run(Frame frame) {
    frame_ = std::move(frame);
    // 0 frames a second: the browser's own animation frame rate. Simulating an infinite loop
    // throws past the caller, so nothing after the call runs.
    emscripten_set_main_loop_arg(&BrowserFrameLoop::step, this, 0, 1);
}

void BrowserFrameLoop::step(void* loop) {
    auto& self = *static_cast<BrowserFrameLoop*>(loop);
    if (!self.frame_()) emscripten_cancel_main_loop();
}

}  // namespace ss
