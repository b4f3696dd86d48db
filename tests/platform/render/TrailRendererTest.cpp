/*
 * Checks how a trail lays points behind a moving object, fades them and hands its strip to the
 * renderer. driveOn() moves the object and runs one frame, and it is in that frame that the trail
 * samples the new position. Points are kept in world space, so they stay put when the object moves
 * on.
 */
#include "RenderFixture.h"

#include "platform/render/TrailRenderer.h"

namespace ss::testing {
namespace {

class TrailRendererTest : public RenderFixture {
protected:
    // All fields are set before the component wakes, which matters for maxPoints because the point
    // storage is made at wake-up.
    TrailRenderer& makeTrail(std::size_t maxPoints = 64, float fadeSeconds = 1.0f) {
        return configured<TrailRenderer>("Skid Trail", [&](TrailRenderer& trail) {
            trail.maxPoints = maxPoints;
            trail.fadeSeconds = fadeSeconds;
            trail.width = 0.3f;
            trail.setSharedMaterial(makeMaterial({0.1f, 0.1f, 0.1f, 0.8f}));
        });
    }

    // One frame after moving the trail's object `metres` along z.
    void driveOn(TrailRenderer& trail, float metres) {
        trail.transform().translate({0.0f, 0.0f, metres}, Space::World);
        frames(1);
    }
};

TEST_F(TrailRendererTest, LeavesPointsInWorldSpaceBehindAMovingObject) {
    TrailRenderer& trail = makeTrail();
    // This frame lays the first point at the origin; the five moves of 1 m then add one each,
    // which makes six.
    frames(1);
    for (int i = 0; i < 5; ++i) driveOn(trail, 1.0f);
    const auto& points = trail.strip().points();
    ASSERT_EQ(points.size(), 6u);
    EXPECT_EQ(points.front().position, Vec3(0.0f));
    EXPECT_EQ(points.back().position, Vec3(0.0f, 0.0f, 5.0f));
    EXPECT_FLOAT_EQ(points.back().width, 0.3f);

    drawFrame();
    ASSERT_EQ(renderer.frame().strips.size(), 1u);
    // The frame refers to the trail's own strip and does not copy its points.
    EXPECT_EQ(renderer.frame().strips[0].strip, &trail.strip());
}

TEST_F(TrailRendererTest, AStandingObjectAddsNoPoints) {
    TrailRenderer& trail = makeTrail();
    frames(1);
    driveOn(trail, 1.0f);
    frames(30);
    EXPECT_EQ(trail.strip().points().size(), 2u);
}

TEST_F(TrailRendererTest, MarksStayWhenTheObjectLeavesAndFadeAway) {
    TrailRenderer& trail = makeTrail(64, 1.0f);
    frames(1);
    for (int i = 0; i < 4; ++i) driveOn(trail, 1.0f);
    trail.emitting = false;  // detached: the wheel drives on without it
    // With emitting off, even a jump of 50 m adds no point: the first one and the four from
    // driving remain.
    trail.transform().setPosition({50.0f, 0.0f, 0.0f});
    frames(30);
    ASSERT_EQ(trail.strip().points().size(), 5u);
    EXPECT_EQ(trail.strip().points().back().position, Vec3(0.0f, 0.0f, 4.0f));
    // 30 frames are half of the 1 s fade, so the newest mark has lost about half of its strength.
    EXPECT_LT(trail.strip().points().back().alpha, 0.6f);

    engine.time().setTimeScale(0.0f);
    const float pausedAlpha = trail.strip().points().back().alpha;
    frames(120);
    EXPECT_FLOAT_EQ(trail.strip().points().back().alpha, pausedAlpha) << "no fading while paused";

    engine.time().setTimeScale(1.0f);
    // Paused frames do not count, so 30 + 40 frames, about 1.17 s, have aged the marks beyond
    // their fade time.
    frames(40);
    EXPECT_TRUE(trail.strip().points().empty());
    EXPECT_TRUE(drawFrame().strips.empty());
}

TEST_F(TrailRendererTest, ALongTrailReusesItsOldestPoints) {
    // A fade time of 0 switches fading off here, so only the limit of 8 removes points.
    TrailRenderer& trail = makeTrail(8, 0.0f);
    frames(1);
    for (int i = 0; i < 20; ++i) driveOn(trail, 1.0f);
    const auto& points = trail.strip().points();
    ASSERT_EQ(points.size(), 8u);
    // The drive lays 21 points at z = 0 to 20, and the newest 8 of them are those from 13 to 20.
    EXPECT_EQ(points.front().position, Vec3(0.0f, 0.0f, 13.0f));
    EXPECT_EQ(points.back().position, Vec3(0.0f, 0.0f, 20.0f));
    EXPECT_EQ(points.capacity(), 8u) << "the storage made at wake-up is reused";
}

TEST_F(TrailRendererTest, PointsCanBeAddedByHandAndATrailWithoutMaterialDrawsNothing) {
    TrailRenderer& trail = makeTrail();
    // Keeps the trail from adding points of its own in the drawn frame, so the strip holds only
    // those added by hand.
    trail.emitting = false;
    trail.addPoint({0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 0.2f, 1.0f);
    trail.addPoint({0.0f, 0.0f, 0.05f}, {0.0f, 1.0f, 0.0f}, 0.2f, 1.0f);  // too close to start a segment
    EXPECT_EQ(trail.strip().points().size(), 1u);
    trail.addPoint({0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}, 0.2f, 0.5f);
    EXPECT_EQ(drawFrame().strips.size(), 1u);

    // The two points are still there; the missing material alone keeps the strip out of the frame.
    trail.setSharedMaterial(nullptr);
    EXPECT_TRUE(drawFrame().strips.empty());
}

}  // namespace
}  // namespace ss::testing
