#pragma once

#include "platform/core/EngineSystem.h"

#include <chrono>
#include <filesystem>
#include <string_view>

namespace ss {

class Log;
class SceneRenderer;

// F12 writes the frame on screen as a PNG into the profile's screenshots folder and says where
// on the log; a headless run, which draws nothing, says so instead. Add it after the input system.
class ScreenshotKey : public EngineSystem {
public:
    static constexpr std::string_view kKey = "f12";

    ScreenshotKey(SceneRenderer& renderer, std::filesystem::path folder, bool headless);

    void beginFrame(Engine& engine) override;

    // "slipstream-20240131-154502.png" in `folder` for that local time, or with "-2", "-3" … added
    // when the name is taken, so a second screenshot in the same second keeps the first.
    static std::filesystem::path freeFileName(const std::filesystem::path& folder,
                                              std::chrono::system_clock::time_point when);

private:
    void take(const Log& log);

    SceneRenderer& renderer_;
    std::filesystem::path folder_;
    bool headless_;
};

}  // namespace ss
