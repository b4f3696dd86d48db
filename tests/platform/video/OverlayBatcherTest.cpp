/*
 * Checks how overlay quads become vertices and draw batches. build() takes the quads of one frame
 * with the screen size, drops those that cannot show, sorts the rest by order and writes four
 * vertices for each, joining neighbours with the same texture into one batch. Clipping is done on
 * the vertices where possible and by a scissor rectangle for rotated quads. The tests read
 * vertices() and batches() after build(); the null device only supplies textures to tell apart.
 */
#include "platform/video/NullRenderDevice.h"
#include "platform/video/OverlayBatcher.h"

#include <gtest/gtest.h>

namespace ss {
namespace {

// The height matters for flipping scissor rectangles, and both dimensions decide which quads lie
// off screen.
constexpr glm::ivec2 kScreen{800, 600};

class OverlayBatcherTest : public ::testing::Test {
protected:
    OverlayBatcherTest() {
        atlas_ = device_.createTexture(Image(256, 256, TextureFormat::Alpha8));
        icon_ = device_.createTexture(Image(16, 16));
    }

    // Fields not set here keep their defaults, so a test adds only the uvs, colour, clip or
    // rotation it is about.
    static OverlayQuad quad(glm::vec2 position, glm::vec2 size, const Texture* texture = nullptr, int order = 0) {
        OverlayQuad q;
        q.position = position;
        q.size = size;
        q.texture = texture;
        q.order = order;
        return q;
    }

    Log log_;
    NullRenderDevice device_{log_};
    std::shared_ptr<Texture> atlas_, icon_;
    OverlayBatcher batcher_;
};

TEST_F(OverlayBatcherTest, WritesFourCornersPerQuadClockwiseFromTopLeft) {
    OverlayQuad q = quad({10, 20}, {30, 40});
    q.uvMin = {0.25f, 0.5f};
    q.uvMax = {0.75f, 1.0f};
    q.colour = {1, 0, 0, 0.5f};
    const std::vector<OverlayQuad> quads = {q};
    batcher_.build(quads, kScreen);
    const auto& v = batcher_.vertices();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0].position, glm::vec2(10, 20));
    EXPECT_EQ(v[1].position, glm::vec2(40, 20));
    EXPECT_EQ(v[2].position, glm::vec2(40, 60));
    EXPECT_EQ(v[3].position, glm::vec2(10, 60));
    EXPECT_EQ(v[0].uv, glm::vec2(0.25f, 0.5f));
    EXPECT_EQ(v[2].uv, glm::vec2(0.75f, 1.0f));
    // Half alpha is 127.5 in bytes and must be rounded to 128, not cut to 127.
    EXPECT_EQ(v[0].colour, glm::u8vec4(255, 0, 0, 128));
}

TEST_F(OverlayBatcherTest, DrawsHigherOrdersLaterAndKeepsSubmissionOrderForTies) {
    const std::vector<OverlayQuad> quads = {quad({0, 0}, {1, 1}, nullptr, 5), quad({1, 0}, {1, 1}, nullptr, -1),
                                            quad({2, 0}, {1, 1}, nullptr, 5), quad({3, 0}, {1, 1}, nullptr, 0)};
    batcher_.build(quads, kScreen);
    std::vector<float> drawnX;
    // Four vertices per quad with the top-left first, so every fourth x identifies a quad. Orders
    // 5, -1, 5, 0 at x = 0, 1, 2, 3 come out as x = 1, 3, 0, 2.
    for (std::size_t i = 0; i < batcher_.vertices().size(); i += 4) drawnX.push_back(batcher_.vertices()[i].position.x);
    EXPECT_EQ(drawnX, (std::vector<float>{1, 3, 0, 2}));
}

TEST_F(OverlayBatcherTest, OneBatchPerRunOfTheSameTexture) {
    std::vector<OverlayQuad> quads;
    quads.push_back(quad({0, 0}, {100, 30}));                                                     // panel
    for (int i = 0; i < 50; ++i) quads.push_back(quad({float(i), 0}, {8, 12}, atlas_.get(), 1));  // its text
    quads.push_back(quad({0, 40}, {16, 16}, icon_.get(), 1));
    quads.push_back(quad({20, 40}, {8, 12}, atlas_.get(), 1));
    batcher_.build(quads, kScreen);
    // The last glyph shares its texture with the text but comes after the icon. Joining it to the
    // earlier batch would change the drawing order, so it starts a fourth batch at quad 1 + 50 + 1
    // = 52.
    ASSERT_EQ(batcher_.batches().size(), 4u);
    EXPECT_EQ(batcher_.batches()[0].texture, nullptr);
    EXPECT_EQ(batcher_.batches()[1].texture, atlas_.get());
    EXPECT_EQ(batcher_.batches()[1].firstQuad, 1u);
    EXPECT_EQ(batcher_.batches()[1].quadCount, 50u);
    EXPECT_EQ(batcher_.batches()[2].texture, icon_.get());
    EXPECT_EQ(batcher_.batches()[3].firstQuad, 52u);
    EXPECT_EQ(batcher_.quadCount(), 53u);
}

TEST_F(OverlayBatcherTest, ClipsUnrotatedQuadsOnTheCpuWithoutBreakingTheBatch) {
    OverlayQuad clipped = quad({0, 0}, {100, 100}, atlas_.get());
    clipped.clipped = true;
    // Given as x, y, width, height: it covers 50..150 by 25..125, which leaves 50..100 by 25..100
    // of the quad. The uvs have to be cut in the same proportion, or the texture would be squeezed
    // into the smaller area.
    clipped.clipRect = {50, 25, 100, 100};
    const std::vector<OverlayQuad> quads = {clipped, quad({200, 0}, {10, 10}, atlas_.get())};
    batcher_.build(quads, kScreen);
    ASSERT_EQ(batcher_.batches().size(), 1u);
    // With the cut already in the vertices, no scissor is needed and the unclipped neighbour can
    // join the batch.
    EXPECT_FALSE(batcher_.batches()[0].scissor);
    const auto& v = batcher_.vertices();
    EXPECT_EQ(v[0].position, glm::vec2(50, 25));
    EXPECT_EQ(v[2].position, glm::vec2(100, 100));
    EXPECT_EQ(v[0].uv, glm::vec2(0.5f, 0.25f));
    EXPECT_EQ(v[2].uv, glm::vec2(1.0f, 1.0f));
}

TEST_F(OverlayBatcherTest, LeavesOutWhatCannotShow) {
    OverlayQuad invisible = quad({0, 0}, {10, 10});
    invisible.colour.a = 0.0f;
    OverlayQuad outsideClip = quad({0, 0}, {10, 10});
    outsideClip.clipped = true;
    outsideClip.clipRect = {20, 20, 5, 5};
    // In turn: zero alpha, a clip rectangle clear of the quad, zero width, beyond the right edge
    // at 800, and wholly above and left of the screen, ending at -10.
    const std::vector<OverlayQuad> quads = {invisible, outsideClip, quad({0, 0}, {0, 10}), quad({900, 0}, {10, 10}),
                                            quad({-20, -20}, {10, 10})};
    batcher_.build(quads, kScreen);
    EXPECT_EQ(batcher_.quadCount(), 0u);
    EXPECT_TRUE(batcher_.batches().empty());
}

TEST_F(OverlayBatcherTest, RotatedClippedQuadsUseAScissorInBottomUpPixels) {
    OverlayQuad turned = quad({100, 100}, {20, 10});
    turned.rotation = 90.0f;
    turned.clipped = true;
    turned.clipRect = {90, 80, 40, 50};
    const std::vector<OverlayQuad> quads = {turned};
    batcher_.build(quads, kScreen);
    ASSERT_EQ(batcher_.batches().size(), 1u);
    EXPECT_TRUE(batcher_.batches()[0].scissor);
    // Overlay y runs down while the scissor counts from the bottom, so the lower edge at 80 + 50 =
    // 130 becomes 600 - 130 = 470. Width and height stay as they are.
    EXPECT_EQ(batcher_.batches()[0].scissorRect, glm::ivec4(90, 600 - 80 - 50, 40, 50));
    // A quarter turn clockwise about the centre (110, 105): the top-left corner goes to the top-right.
    const glm::vec2 topLeft = batcher_.vertices()[0].position;
    // The corner's offset from the centre, (-10, -5), turns into (5, -10) with y running down,
    // giving (115, 95). The tolerance covers rounding in the sine and cosine.
    EXPECT_NEAR(topLeft.x, 115.0f, 1e-4f);
    EXPECT_NEAR(topLeft.y, 95.0f, 1e-4f);
}

TEST_F(OverlayBatcherTest, ReusesItsBuffersAcrossFrames) {
    std::vector<OverlayQuad> quads(2200, quad({1, 1}, {8, 8}, atlas_.get()));
    batcher_.build(quads, kScreen);
    // An unchanged address after the second build shows that the vertex storage was kept, not
    // allocated anew. The pointer is compared only, never read through, as a reallocation would
    // leave it dangling.
    const OverlayVertex* storage = batcher_.vertices().data();
    batcher_.build(quads, kScreen);
    EXPECT_EQ(batcher_.vertices().data(), storage);
    EXPECT_EQ(batcher_.batches().size(), 1u);
}

}  // namespace
}  // namespace ss
