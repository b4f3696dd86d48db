/*
 * Draws the minimap of each circuit in the catalogue and checks both its pixels and its mapping
 * between world and image coordinates. The fixture builds a layout and a map for the circuit whose
 * index is the test parameter, and the pixel checks turn world positions into pixels through the
 * map's own mapping. A separate test expects an image that is too small to be refused.
 */
#include "content/tracks/CircuitCatalogue.h"
#include "content/tracks/Minimap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace ss {
namespace {

class TrackMinimapTest : public ::testing::TestWithParam<int> {
protected:
    // The map is drawn from the layout, so the layout has to be built first. The style keeps its
    // defaults, and the tests read sizes and colours from it instead of repeating them.
    void SetUp() override {
        layout_ = TrackLayout::fromDesign(CircuitCatalogue::all()[static_cast<std::size_t>(GetParam())].design);
        map_ = Minimap::draw(layout_, style_);
    }
    // Flooring picks the pixel that contains the point: in an image 256 wide, u = 0.5 gives pixel
    // 128. A u of exactly 1 would give 256, one past the edge, but the padding keeps the road away
    // from there.
    glm::ivec2 pixelOf(const glm::vec3& world) const {
        return glm::ivec2(glm::floor(map_.uvFromWorld(world) * static_cast<float>(style_.size)));
    }
    Minimap::Style style_;
    TrackLayout layout_;
    Minimap map_;
};

TEST_P(TrackMinimapTest, DrawsTheRoadWithABorderOnAClearSquare) {
    const Image& image = map_.image();
    ASSERT_EQ(image.width(), style_.size);
    ASSERT_EQ(image.height(), style_.size);
    EXPECT_EQ(image.format(), TextureFormat::Rgba8);
    const glm::u8vec4 road = glm::u8vec4(glm::round(style_.roadColour * 255.0f));
    // The bound adds 40 to i instead of taking it from the unsigned count, which would wrap round
    // to a huge number on a short layout.
    for (std::size_t i = 40; i + 40 < layout_.sampleCount(); i += 5) {  // clear of the start tick
        const glm::ivec2 p = pixelOf(layout_.samples()[i].position);
        ASSERT_EQ(image.pixel(p.x, p.y), road) << "at sample " << i;
        // Beside the road band: the border, in the border image too.
        const TrackLayout::Sample& s = layout_.samples()[i];
        // Half the road plus half the border is the middle of the border band, turned from pixels
        // into metres. With a road of 6 pixels, a border of 2 and 0.5 pixels per metre, that is 4
        // pixels, or 8 metres.
        const float aside = (style_.roadPixels * 0.5f + style_.borderPixels * 0.5f) / map_.pixelsPerMetre();
        const glm::ivec2 b = pixelOf(s.position + s.right * aside);
        EXPECT_GT(map_.border().pixel(b.x, b.y).a, 100) << "at sample " << i;
        EXPECT_EQ(map_.border().pixel(p.x, p.y).a, 0) << "the border image is only the border";
    }
    EXPECT_EQ(image.pixel(0, 0).a, 0);
    EXPECT_EQ(image.pixel(style_.size - 1, style_.size - 1).a, 0);
    // The start/finish line is marked.
    const glm::ivec2 start = pixelOf(layout_.samples().front().position);
    EXPECT_GT(image.pixel(start.x, start.y).r, 200);
    EXPECT_LT(image.pixel(start.x, start.y).g, 120);
}

TEST_P(TrackMinimapTest, MapsWorldToUvInsideThePaddingAndBack) {
    const float margin = style_.paddingPixels / static_cast<float>(style_.size);
    for (const TrackLayout::Sample& s : layout_.samples()) {
        const glm::vec2 uv = map_.uvFromWorld(s.position);
        ASSERT_GE(uv.x, margin - 1e-4f);
        ASSERT_LE(uv.x, 1.0f - margin + 1e-4f);
        ASSERT_GE(uv.y, margin - 1e-4f);
        ASSERT_LE(uv.y, 1.0f - margin + 1e-4f);
        // The image holds no height, so only x and z can be compared after the round trip.
        const glm::vec3 back = map_.worldFromUv(uv);
        ASSERT_NEAR(back.x, s.position.x, 1e-2f);
        ASSERT_NEAR(back.z, s.position.z, 1e-2f);
    }
    // North is up and east is right, at the same scale both ways.
    const glm::vec2 origin = map_.uvFromWorld({0.0f, 0.0f, 0.0f});
    const glm::vec2 north = map_.uvFromWorld({0.0f, 0.0f, 100.0f}), east = map_.uvFromWorld({100.0f, 0.0f, 0.0f});
    // v grows downwards in the image, so north has the smaller v.
    EXPECT_LT(north.y, origin.y);
    EXPECT_GT(east.x, origin.x);
    EXPECT_NEAR(origin.y - north.y, east.x - origin.x, 1e-5f);
    EXPECT_NEAR((east.x - origin.x) * static_cast<float>(style_.size), 100.0f * map_.pixelsPerMetre(), 1e-3f);
}

// GoogleTest needs these names to be unique and free of spaces and hyphens, so the circuit ids
// have to be as well.
std::string circuitName(const ::testing::TestParamInfo<int>& info) {
    return CircuitCatalogue::all()[static_cast<std::size_t>(info.param)].id;
}

// Range leaves out its end, so the indices run from 0 to the last circuit, and a circuit added to
// the catalogue is tested without a change here.
INSTANTIATE_TEST_SUITE_P(Circuits, TrackMinimapTest,
                         ::testing::Range(0, static_cast<int>(CircuitCatalogue::all().size())), circuitName);

TEST(TrackMinimapStyleTest, RefusesATinyImage) {
    Minimap::Style tiny;
    tiny.size = 8;
    EXPECT_THROW(Minimap::draw(TrackLayout::fromDesign(CircuitCatalogue::get("harbour").design), tiny),
                 std::invalid_argument);
}

}  // namespace
}  // namespace ss
