/*
 * Polls the key at the start of each frame and, on a press, makes the folder, picks a free file
 * name and hands it to the renderer. The steps run in that order, and a failed folder or picture
 * ends the attempt with a warning on the log.
 */
#include "app/ScreenshotKey.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/SceneRenderer.h"

#include <fmt/format.h>

#include <ctime>
#include <system_error>

namespace ss {

ScreenshotKey::ScreenshotKey(SceneRenderer& renderer, std::filesystem::path folder, bool headless)
    : renderer_(renderer), folder_(std::move(folder)), headless_(headless) {}

void ScreenshotKey::beginFrame(Engine& engine) {
    if (engine.input().getKeyDown(kKey)) take(engine.log());
}

void ScreenshotKey::take(const Log& log) {
    if (headless_) {
        log.warning("F12: no screenshot in a headless run, which draws no frames");
        return;
    }
    // With an error code a failure is reported here instead of thrown, and a folder that already
    // exists is no error.
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) {
        log.warning("F12: cannot make the screenshot folder {}: {}", folder_.string(), error.message());
        return;
    }
    const std::filesystem::path file = freeFileName(folder_, std::chrono::system_clock::now());
    if (const ScreenshotResult result = renderer_.screenshot(file); !result) {
        log.warning("F12: screenshot not saved: {}", result.error);
        return;
    }
    log.info("Screenshot saved to {}", file.string());
}

std::filesystem::path ScreenshotKey::freeFileName(const std::filesystem::path& folder,
                                                  std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The stamp needs 15 characters and a terminator, so 32 bytes leave room.
    char stamp[32] = {};
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::filesystem::path file = folder / fmt::format("slipstream-{}.png", stamp);
    // The plain name counts as the first copy, so numbering starts at 2 and goes up until a name
    // is free.
    for (int copy = 2; std::filesystem::exists(file); ++copy) {
        file = folder / fmt::format("slipstream-{}-{}.png", stamp, copy);
    }
    return file;
}

}  // namespace ss
