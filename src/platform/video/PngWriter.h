#pragma once

#include "platform/video/Image.h"
#include "platform/video/ScreenshotResult.h"

#include <filesystem>

namespace ss {

class PngWriter {
public:
    // Writes the image as PNG (RGBA, or grey for Alpha8); fails with the reason when it cannot.
    static ScreenshotResult write(const std::filesystem::path& file, const Image& image);
};

}  // namespace ss
