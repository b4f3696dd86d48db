/*
 * Checks how pixel data is stored, generated and saved. Images come from raw bytes, from setting
 * single pixels or from the ImageBuilder generators, and are read back through pixel() or
 * pixels(). PngWriter then takes such images and reports failure in a ScreenshotResult rather than
 * by throwing. The tests share no objects, and the writer tests use paths under gtest's temporary
 * folder.
 */
#include "platform/video/ImageBuilder.h"
#include "platform/video/PngWriter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace ss {
namespace {

using ::testing::HasSubstr;

TEST(Image, TakesPixelsOfExactlyTheRightSize) {
    // Holds 24 bytes: exactly right for 2x3 RGBA8, and 12 short for the 3x3 image tried below.
    const std::vector<std::uint8_t> bytes(2 * 3 * 4, 7);
    EXPECT_EQ(Image::fromPixels(2, 3, TextureFormat::Rgba8, bytes).pixel(1, 2), glm::u8vec4(7));
    try {
        Image::fromPixels(3, 3, TextureFormat::Rgba8, bytes);
        FAIL() << "short pixel data accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Image: 3x3 RGBA8 pixels need 36 bytes, got 24");
    }
    EXPECT_THROW(Image(0, 4), std::invalid_argument);
    // Columns run from 0 to 3 here, so x = 4 is the first one past the edge.
    EXPECT_THROW(Image(4, 4).pixel(4, 0), std::out_of_range);
}

TEST(Image, AlphaImagesKeepOnlyCoverage) {
    Image mask(2, 2, TextureFormat::Alpha8);
    mask.setPixel(1, 1, glm::u8vec4(10, 20, 30, 200));
    // Alpha8 takes one byte per pixel, so 2x2 is 4 bytes; the colour is dropped and reads back as
    // white.
    EXPECT_EQ(mask.pixels().size(), 4u);
    EXPECT_EQ(mask.pixel(1, 1), glm::u8vec4(255, 255, 255, 200));
}

TEST(ImageBuilder, CheckerStartsWithTheFirstColourTopLeft) {
    const Image board = ImageBuilder::checker(8, 8, 4, {1, 0, 0, 1}, {0, 0, 1, 1});
    EXPECT_EQ(board.pixel(0, 0), glm::u8vec4(255, 0, 0, 255));
    // With 4-pixel squares, x = 4 opens the second square; moving one square down as well flips
    // the colour back.
    EXPECT_EQ(board.pixel(4, 0), glm::u8vec4(0, 0, 255, 255));
    EXPECT_EQ(board.pixel(4, 4), glm::u8vec4(255, 0, 0, 255));
}

TEST(ImageBuilder, GradientRunsFromTopToBottom) {
    const Image sky = ImageBuilder::verticalGradient(1, 3, {0, 0, 1, 1}, {1, 1, 1, 1});
    EXPECT_EQ(sky.pixel(0, 0), glm::u8vec4(0, 0, 255, 255));
    EXPECT_EQ(sky.pixel(0, 2), glm::u8vec4(255, 255, 255, 255));
}

TEST(ImageBuilder, SoftSpotFadesFromTheCentreToNothing) {
    const Image spot = ImageBuilder::softSpot(32);
    // An even width has no single middle pixel, so the centre is only required to be nearly
    // opaque.
    EXPECT_GT(spot.pixel(16, 16).a, 240);
    EXPECT_EQ(spot.pixel(0, 0).a, 0);
    EXPECT_GT(spot.pixel(16, 16).a, spot.pixel(24, 16).a);
}

TEST(ImageBuilder, NoiseIsRepeatableForASeedAndVariesAcrossSeeds) {
    const glm::vec4 asphalt{0.3f, 0.3f, 0.32f, 1.0f};
    const Image a = ImageBuilder::noise(32, 32, asphalt, 0.3f, 11);
    const Image b = ImageBuilder::noise(32, 32, asphalt, 0.3f, 11);
    const Image c = ImageBuilder::noise(32, 32, asphalt, 0.3f, 12);
    EXPECT_TRUE(std::equal(a.pixels().begin(), a.pixels().end(), b.pixels().begin()));
    EXPECT_FALSE(std::equal(a.pixels().begin(), a.pixels().end(), c.pixels().begin()));
}

TEST(PngWriter, SaysWhyItCannotWrite) {
    const std::filesystem::path missing = std::filesystem::path(::testing::TempDir()) / "no_such_folder_4711" /
                                          "shot.png";
    const ScreenshotResult result = PngWriter::write(missing, ImageBuilder::solid(2, 2, glm::vec4(1)));
    EXPECT_FALSE(result.ok);
    EXPECT_THAT(result.error, HasSubstr("does not exist"));
    EXPECT_FALSE(PngWriter::write(std::filesystem::path(::testing::TempDir()) / "empty.png", Image()).ok);
}

TEST(PngWriter, WritesAFile) {
    const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "slipstream_png_writer.png";
    ASSERT_TRUE(PngWriter::write(file, ImageBuilder::checker(16, 16, 4, {1, 1, 1, 1}, {0, 0, 0, 1})).ok);
    // The PNG signature alone is 8 bytes, so the file must hold more than that. file_size throws
    // for a missing file, hence the ASSERT before it.
    EXPECT_GT(std::filesystem::file_size(file), 8u);
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace ss
