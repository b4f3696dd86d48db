#pragma once

#include "platform/core/Log.h"
#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ss::testing {

// An Input driven frame by frame at 60 fps, with its log lines captured.
class InputFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    InputFixture() {
        log.setSink([this](Log::Level, std::string_view line) { logLines.emplace_back(line); });
    }

    // Starts a frame in which the test can feed events; update() then runs as the game loop does.
    void nextFrame() { input.beginFrame(); }
    void runFrames(int count) {
        for (int i = 0; i < count; ++i) {
            input.beginFrame();
            input.update(kDt);
        }
    }

    Log log;
    std::vector<std::string> logLines;
    Input input{log};
};

}  // namespace ss::testing
