/*
 * Encodes an image in memory as a PNG file through stb_image_write and turns each failure into a
 * result that names the file. An empty image or a missing folder is caught before the encoder
 * runs, because the encoder's zero return gives no reason.
 */
#include "platform/video/PngWriter.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>

// The writer's functions stay private to this file so no other part of the program can clash with them.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace ss {

ScreenshotResult PngWriter::write(const std::filesystem::path& file, const Image& image) {
    if (image.empty())
        return ScreenshotResult::failure(fmt::format("Nothing to write to {}: the image is empty", file.string()));
    const std::filesystem::path folder = file.parent_path();
    std::error_code error;
    // A bare name such as "shot.png" has no parent path and goes to the current directory. The
    // error_code overload reports a failed lookup as false instead of throwing.
    if (!folder.empty() && !std::filesystem::is_directory(folder, error)) {
        return ScreenshotResult::failure(
            fmt::format("Cannot write the screenshot {}: folder {} does not exist", file.string(), folder.string()));
    }
    const int channels = Image::bytesPerPixel(image.format());
    // Cleared so that a non-zero value afterwards cannot be left over from an earlier call.
    errno = 0;
    const int written = stbi_write_png(file.c_str(), image.width(), image.height(), channels, image.pixels().data(),
                                       image.width() * channels);
    if (written == 0) {
        const char* reason = errno != 0 ? std::strerror(errno) : "the PNG encoder failed";
        return ScreenshotResult::failure(fmt::format("Cannot write the screenshot {}: {}", file.string(), reason));
    }
    return ScreenshotResult::success();
}

}  // namespace ss
