/*
 * Carries success, or failure with its reason; the explicit bool conversion allows direct testing
 * in conditions.
 */
#pragma once

#include <string>

namespace ss {

struct ScreenshotResult {
    bool ok = false;
    std::string error;  // why not, when !ok

    static ScreenshotResult success() { return {true, {}}; }
    static ScreenshotResult failure(std::string why) { return {false, std::move(why)}; }
    explicit operator bool() const { return ok; }
};

}  // namespace ss
