/*
 * Checks a ribbon built from a trail of points, each with a position, a surface normal, a width
 * and an opacity. Adding a point either extends the trail or moves its newest point, the head,
 * depending on the spacing; a full trail loses its oldest point, and fading eats it from the tail.
 * From two points on, every point yields two vertices, one on each edge.
 */
#include "platform/video/Strip.h"

#include <gtest/gtest.h>

namespace ss {
namespace {

constexpr glm::vec3 kUp{0, 1, 0};

TEST(Strip, DrawsNothingUntilItHasTwoPoints) {
    Strip strip;
    strip.addPoint({0, 0, 0}, kUp, 0.3f);
    EXPECT_TRUE(strip.empty());
    EXPECT_EQ(strip.vertexCount(), 0u);
    strip.addPoint({0, 0, 1}, kUp, 0.3f);
    EXPECT_EQ(strip.vertexCount(), 4u);
}

TEST(Strip, CloseSamplesMoveTheHeadInsteadOfAddingPoints) {
    Strip strip(16, 0.5f);
    strip.addPoint({0, 0, 0}, kUp, 0.3f);
    strip.addPoint({0, 0, 0.1f}, kUp, 0.3f);
    strip.addPoint({0, 0, 0.3f}, kUp, 0.3f);  // still within 0.5 of the first point
    ASSERT_EQ(strip.points().size(), 2u);
    EXPECT_FLOAT_EQ(strip.points().back().position.z, 0.3f);
    EXPECT_FLOAT_EQ(strip.points().back().distance, 0.3f);
    // 0.8 is more than 0.5 from the first point, so the head at 0.3 becomes fixed and a new one
    // follows: points at 0, 0.3 and 0.8.
    strip.addPoint({0, 0, 0.8f}, kUp, 0.3f);
    EXPECT_EQ(strip.points().size(), 3u);
}

TEST(Strip, StandingStillRefreshesTheHeadInsteadOfStackingACopy) {
    Strip strip(16, 0.5f);
    strip.addPoint({0, 0, 0}, kUp, 0.3f);
    strip.addPoint({0, 0, 2}, kUp, 0.3f);
    // The head is 2 m from the point before it, so the spacing rule alone would add a point here,
    // with no length to take a direction from.
    strip.addPoint({0, 0, 2}, kUp, 0.3f, 0.5f);  // the wheel has stopped where the head is
    ASSERT_EQ(strip.points().size(), 2u);
    EXPECT_FLOAT_EQ(strip.points().back().alpha, 0.5f);
}

TEST(Strip, DropsTheOldestPointWhenFull) {
    Strip strip(4, 0.0f);
    for (int i = 0; i < 6; ++i) strip.addPoint({0, 0, float(i)}, kUp, 0.3f);
    ASSERT_EQ(strip.points().size(), 4u);
    // Of the points at 0 to 5 the last four stay, so the front is the one at 2. Its distance is
    // not counted again from zero, or the texture would slide.
    EXPECT_FLOAT_EQ(strip.points().front().position.z, 2.0f);
    EXPECT_FLOAT_EQ(strip.points().front().distance, 2.0f) << "texture stays put as the tail goes";
}

TEST(Strip, FadingLowersOpacityAndDropsTheFadedTail) {
    Strip strip(16, 0.0f);
    const float alphas[] = {0.2f, 0.3f, 0.9f, 1.0f};
    for (int i = 0; i < 4; ++i) strip.addPoint({0, 0, float(i)}, kUp, 0.3f, alphas[i]);
    // The opacities become 0, 0, 0.55 and 0.65, held at zero rather than going negative.
    strip.fade(0.35f);
    // The first two reached zero; one stays so that the visible part fades in from it.
    ASSERT_EQ(strip.points().size(), 3u);
    EXPECT_FLOAT_EQ(strip.points()[0].alpha, 0.0f);
    EXPECT_FLOAT_EQ(strip.points()[1].alpha, 0.55f);
    strip.fade(1.0f);
    EXPECT_TRUE(strip.points().empty());
}

TEST(Strip, VerticesSpanTheWidthAcrossTheDirectionOfTravel) {
    Strip strip(16, 0.0f, 0.02f);
    strip.addPoint({0, 0, 0}, kUp, 0.4f, 0.5f);
    strip.addPoint({0, 0, 2}, kUp, 0.4f, 1.0f);
    std::vector<MeshVertex> vertices;
    strip.appendVertices(vertices);
    ASSERT_EQ(vertices.size(), 4u);
    // Right edge first (+x when travelling +z), lifted off the surface.
    EXPECT_NEAR(vertices[0].position.x, 0.2f, 1e-5f);
    EXPECT_NEAR(vertices[1].position.x, -0.2f, 1e-5f);
    EXPECT_NEAR(vertices[0].position.y, 0.02f, 1e-5f);
    // 0.5 * 255 is 127.5 and is rounded up, not cut off. Vertex 2 below is the first of the second
    // point, 2 m along.
    EXPECT_EQ(vertices[0].colour.a, 128);
    EXPECT_EQ(vertices[2].colour.a, 255);
    EXPECT_FLOAT_EQ(vertices[2].uv.y, 2.0f * strip.uvPerMetre);
    // The strip's first triangle faces up, like the surface.
    const glm::vec3 face =
        glm::cross(vertices[1].position - vertices[0].position, vertices[2].position - vertices[0].position);
    EXPECT_GT(face.y, 0.0f);
}

}  // namespace
}  // namespace ss
