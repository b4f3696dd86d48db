#pragma once

#include "platform/core/FrameLoop.h"

namespace ss {

// The browser's animation frames call the game's frames: the page must return to the browser
// between frames, so run() hands the frame to Emscripten's main loop and never returns to its
// caller (the stack of the functions that set the run up is kept, not unwound). The loop stops
// when a frame returns false.
class BrowserFrameLoop final : public FrameLoop {
public:
    void run(Frame frame) override;

private:
    static void step(void* loop);

    Frame frame_;
};

}  // namespace ss
