#pragma once

#include "platform/core/FrameLoop.h"

namespace ss {

// Frames back to back until the run is over: the desktop window and headless runs.
class BlockingFrameLoop final : public FrameLoop {
public:
    void run(Frame frame) override;
};

}  // namespace ss
