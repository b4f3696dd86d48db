#pragma once

#include <functional>

namespace ss {

// Who calls the frames: a loop of the game's own on the desktop and in headless runs; the
// browser's animation frames on the web, where the page must hand control back between frames.
class FrameLoop {
public:
    // One frame; false when the run is over.
    using Frame = std::function<bool()>;

    virtual ~FrameLoop() = default;
    // Calls `frame` until it returns false. The browser's loop returns at once and keeps `frame`
    // for the frames to come, so whatever `frame` uses must outlive this call.
    virtual void run(Frame frame) = 0;
};

}  // namespace ss
