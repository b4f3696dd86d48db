/*
 * Checks how circuit designs become evenly sampled laps, and how a sketch with closing straights
 * becomes a design. Most layout tests feed a twelve-point circle to TrackLayout::fromDesign,
 * because its length, curvature and centre are known exactly and supply the expected numbers. One
 * test instead goes through the whole circuit catalogue and compares the layout's own projection
 * with a plain search written here as the reference. The remaining checks expect unusable designs,
 * spacings and sketches to be refused with std::invalid_argument.
 */
#include "content/tracks/CircuitCatalogue.h"
#include "content/tracks/CircuitSketch.h"
#include "content/tracks/TrackLayout.h"

#include "platform/core/Math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace ss {
namespace {

// The expected values follow from this radius: a lap of about 628.3, a curvature of 0.01 and a
// centre at (100, 0, 0).
constexpr float kRadius = 100.0f;

// Twelve points on a circle, driven clockwise seen from above (a right-hander all the way round),
// starting at the origin heading +z.
CircuitDesign circle(float banking = 0.0f, float rise = 0.0f) {
    CircuitDesign design;
    design.name = "Test Circle";
    for (int k = 0; k < 12; ++k) {
        // Point 3 is at 90 degrees, so x = 100 and z = 100; point 6 is at 180 degrees, so x = 200
        // and z = 0, straight across from the start. With a rise of 10 the height is 10 at point 3
        // and -10 at point 9, so the lap climbs, falls through its middle and climbs again to the
        // start.
        const float angle = static_cast<float>(k) * 30.0f * math::kDeg2Rad;
        const float height = rise * std::sin(angle);
        design.points.push_back(
            {kRadius - kRadius * std::cos(angle), kRadius * std::sin(angle), height, 0.0f, banking});
    }
    return design;
}

TEST(TrackLayoutTest, SamplesACircleEvenlyWithItsLengthAndCurvature) {
    const TrackLayout layout = TrackLayout::fromDesign(circle());
    // The tolerance is half a percent, about 3.1 on a lap of 628.3, since a spline through twelve
    // points is not a perfect circle.
    EXPECT_NEAR(layout.length(), 2.0f * math::kPi * kRadius, 0.005f * 2.0f * math::kPi * kRadius);
    const float spacing = layout.length() / static_cast<float>(layout.sampleCount());
    // A lap holds a whole number of samples, so the real spacing may differ a little from the
    // default one.
    EXPECT_NEAR(spacing, TrackLayout::kDefaultSpacing, 0.1f);
    for (std::size_t i = 0; i < layout.sampleCount(); ++i) {
        const TrackLayout::Sample& s = layout.samples()[i];
        const float step = layout.sample(static_cast<long>(i) + 1).distance - s.distance;
        // The sample after the last one is the first, whose distance starts again from 0, so the
        // step across the line is left out here.
        if (i + 1 < layout.sampleCount()) {
            EXPECT_NEAR(step, spacing, 0.02f) << i;
        }
        // A spline through points 30 degrees apart bends a little more at the points than between them.
        EXPECT_NEAR(s.curvature, 1.0f / kRadius, 0.2f / kRadius) << "turning right is positive, at " << i;
        EXPECT_NEAR(glm::length(s.position - glm::vec3(kRadius, 0.0f, 0.0f)), kRadius, 0.5f) << i;
        // With up as +y and forward as +z this cross product gives +x, which is the side the
        // centre of the circle lies on at the start.
        const glm::vec3 right = glm::cross(math::kUp, s.forward);
        EXPECT_NEAR(glm::dot(right, s.right), 1.0f, 1e-4f) << i;
        EXPECT_GT(glm::dot(s.right, glm::vec3(kRadius, 0.0f, 0.0f) - s.position), 0.0f) << "the centre is on the right";
        // circle() never sets 12 anywhere, so this width has to come from a default.
        EXPECT_FLOAT_EQ(s.width, 12.0f);
    }
    // Distance 0 is the first control point, heading +z.
    EXPECT_NEAR(glm::length(layout.samples().front().position), 0.0f, 1e-3f);
    EXPECT_NEAR(layout.samples().front().forward.z, 1.0f, 1e-3f);
}

TEST(TrackLayoutTest, ClosesWithAContinuousTangent) {
    const TrackLayout layout = TrackLayout::fromDesign(circle());
    const TrackLayout::Sample& last = layout.samples().back();
    const TrackLayout::Sample& first = layout.samples().front();
    // The gap left after the last sample must equal the straight step back to the first, so the
    // lap's length includes the closing segment and no sample is repeated at the end.
    EXPECT_NEAR(glm::distance(last.position, first.position), layout.length() - last.distance, 1e-3f);
    EXPECT_LT(math::angle(last.tangent, first.tangent), 3.0f);
}

TEST(TrackLayoutTest, DistancesWrapRoundTheLap) {
    const TrackLayout layout = TrackLayout::fromDesign(circle());
    const float length = layout.length();
    const auto near = [](const glm::vec3& a, const glm::vec3& b) { return glm::distance(a, b) < 1e-2f; };
    EXPECT_TRUE(near(layout.pointAt(-1.0f), layout.pointAt(length - 1.0f)));
    EXPECT_TRUE(near(layout.pointAt(length + 5.0f), layout.pointAt(5.0f)));
    EXPECT_TRUE(near(layout.pointAt(length), layout.pointAt(0.0f)));
    // Separation is signed and takes the short way across the line: from 10 before it to 10 after
    // it is +20, not 20 minus a whole lap. Swapping the arguments flips the sign.
    EXPECT_NEAR(layout.separation(length - 10.0f, 10.0f), 20.0f, 1e-2f);
    EXPECT_NEAR(layout.separation(10.0f, length - 10.0f), -20.0f, 1e-2f);
    // Between samples the line is interpolated, not snapped.
    const TrackLayout::Sample a = layout.samples()[10], b = layout.samples()[11];
    EXPECT_TRUE(near(layout.pointAt((a.distance + b.distance) * 0.5f), (a.position + b.position) * 0.5f));
}

TEST(TrackLayoutTest, NearestDistanceRoundTripsAndMeasuresTheOffset) {
    const TrackLayout layout = TrackLayout::fromDesign(circle());
    // The uneven step gives 17 places round the lap, from 0 to 596.8, that fall at varying
    // positions between samples.
    for (float d = 0.0f; d < layout.length(); d += 37.3f) {
        const TrackLayout::Sample s = layout.sampleAt(d);
        // The difference is taken with separation() because a point on the line may come back as
        // just under a full lap instead of 0; plain subtraction would then report an error of a
        // whole lap.
        EXPECT_NEAR(layout.separation(layout.nearestDistance(s.position), d), 0.0f, 0.05f) << d;
        // The point is moved 3 to the right and 0.5 up, so the projection should return the same
        // distance, a lateral of +3 and a height of 0.5. The circle is flat and unbanked, which
        // keeps the two offsets independent.
        const TrackLayout::Projection aside = layout.project(s.position + s.right * 3.0f + math::kUp * 0.5f);
        EXPECT_NEAR(layout.separation(aside.distance, d), 0.0f, 0.2f) << d;
        EXPECT_NEAR(aside.lateral, 3.0f, 0.05f) << d;
        EXPECT_NEAR(aside.height, 0.5f, 0.01f) << d;
    }
}

// The nearest point of the line, searched segment by segment over the whole lap; of two as near,
// the earlier.
TrackLayout::Projection projectByWholeLap(const TrackLayout& layout, const glm::vec3& point) {
    // Starting from infinity lets the first segment with a finite gap become the best so far.
    float best = INFINITY;
    TrackLayout::Projection result;
    for (std::size_t i = 0; i < layout.sampleCount(); ++i) {
        const glm::vec3& a = layout.samples()[i].position;
        // For the last i the next sample is the first one, so the closing segment is searched too.
        const glm::vec3 segment = layout.sample(static_cast<long>(i) + 1).position - a;
        const float span = glm::dot(segment, segment);
        // t is the share of the segment at which the point's foot falls, held between 0 and 1 so
        // that it stays on the segment. For a segment from (0, 0, 0) to (0, 0, 2) and a point at
        // (3, 0, 1), the dot product is 2 and span is 4, so t = 0.5 and the squared gap is 9. A
        // segment of no length gives t = 0 instead of dividing by zero.
        const float t = span > 0.0f ? math::clamp01(glm::dot(point - a, segment) / span) : 0.0f;
        const glm::vec3 nearest = a + segment * t;
        const float gap2 = glm::dot(point - nearest, point - nearest);
        // The strict comparison keeps the earlier of two equally near segments; with <= the later
        // one would win and the exact comparison in the test below could fail on ties.
        if (gap2 < best) {
            best = gap2;
            // The end of the closing segment adds up to a full lap, which wrap() brings back to
            // the start of the lap.
            result.distance = layout.wrap(layout.samples()[i].distance + std::sqrt(span) * t);
            result.gap = std::sqrt(gap2);
        }
    }
    // Lateral and height are measured from the sample interpolated at the found distance. Height
    // is the plain vertical difference, not the distance along a banked surface's normal, while
    // gap is the full distance in three dimensions.
    const TrackLayout::Sample at = layout.sampleAt(result.distance);
    result.lateral = glm::dot(point - at.position, at.right);
    result.height = point.y - at.position.y;
    return result;
}

// The projection passes over the parts of the lap far from the point: on every circuit, from on
// the road to far off it, it finds what the whole-lap search finds, to the bit.
TEST(TrackLayoutTest, ProjectionFindsWhatTheWholeLapSearchFinds) {
    for (const Circuit& circuit : CircuitCatalogue::all()) {
        SCOPED_TRACE(circuit.id);
        const TrackLayout layout = TrackLayout::fromDesign(circuit.design);
        for (std::size_t i = 0; i < layout.sampleCount(); i += 3) {
            const TrackLayout::Sample& s = layout.samples()[i];
            // Seven offsets to the side and three heights give 21 points for each sample visited.
            // The far ones can lie nearer to another part of the lap than to the sample they
            // started from, which is where skipping the wrong stretch would show.
            for (const float aside : {0.0f, 0.37f, -5.0f, 9.0f, -30.0f, 80.0f, -400.0f}) {
                for (const float up : {0.5f, -3.0f, 60.0f}) {
                    // Between samples too, so that the nearest point lies inside a segment.
                    const glm::vec3 point = s.position +
                                            0.4f * (layout.sample(static_cast<long>(i) + 1).position - s.position) +
                                            s.right * aside + math::kUp * up;
                    const TrackLayout::Projection fast = layout.project(point);
                    const TrackLayout::Projection whole = projectByWholeLap(layout, point);
                    // The comparisons are exact, without a tolerance, so even a change in the
                    // order of the floating-point operations in either search can make them fail.
                    ASSERT_EQ(fast.distance, whole.distance) << "sample " << i << ", " << aside << " m aside";
                    ASSERT_EQ(fast.gap, whole.gap);
                    ASSERT_EQ(fast.lateral, whole.lateral);
                    ASSERT_EQ(fast.height, whole.height);
                }
            }
        }
    }
}

TEST(TrackLayoutTest, BankingLowersTheRightEdgeAndElevationTiltsTheTangent) {
    const TrackLayout banked = TrackLayout::fromDesign(circle(6.0f));
    for (const TrackLayout::Sample& s : banked.samples()) {
        EXPECT_NEAR(s.banking, 6.0f, 1e-3f);
        // Positive banking lowers the right-hand edge: for 6 degrees the across vector drops by
        // sin(6°), about 0.105.
        EXPECT_NEAR(s.across.y, -std::sin(6.0f * math::kDeg2Rad), 1e-3f);
        EXPECT_GT(glm::dot(s.normal, s.right), 0.0f) << "a surface leaning right faces a little right";
        EXPECT_NEAR(glm::dot(s.normal, s.tangent), 0.0f, 1e-3f);
    }
    const TrackLayout hill = TrackLayout::fromDesign(circle(0.0f, 10.0f));
    EXPECT_GT(hill.sampleAt(10.0f).tangent.y, 0.01f);  // climbing away from the line
    // Height follows 10 times the sine of the angle, so halfway round, at 180 degrees, the slope
    // is about -0.1, the mirror of the climb at the start.
    EXPECT_LT(hill.sampleAt(hill.length() * 0.5f).tangent.y, -0.01f);
}

// Each design starts as the good circle and has one thing spoilt: too few points, a coordinate
// that is not a number, two neighbouring points in the same place, or a banking of 45 degrees. The
// refusal can therefore be put down to that one change.
TEST(TrackLayoutTest, RefusesDesignsThatCannotBeBuilt) {
    CircuitDesign few = circle();
    few.points.resize(3);
    CircuitDesign broken = circle();
    broken.points[4].z = NAN;
    CircuitDesign doubled = circle();
    doubled.points[5] = doubled.points[4];
    CircuitDesign steep = circle();
    steep.points[2].banking = 45.0f;
    for (const CircuitDesign* design : {&few, &broken, &doubled, &steep}) {
        try {
            TrackLayout::fromDesign(*design);
            ADD_FAILURE() << "built a broken design";
        } catch (const std::invalid_argument& e) {
            // The message has to contain the design's name, so that whoever reads the error can
            // tell which circuit was refused.
            EXPECT_NE(std::string(e.what()).find("Test Circle"), std::string::npos) << e.what();
        }
    }
    // The design is sound here; only the sample spacing of 0 is at fault.
    EXPECT_THROW(TrackLayout::fromDesign(circle(), 0.0f), std::invalid_argument);
}

// The four equal corners cancel out: they move the car by (30, 30), (30, -30), (-30, -30) and
// (-30, 30) in x and z. Only the straights are left to balance, which fixes both closing lengths.
TEST(CircuitSketchTest, ClosesTheLoopWithTheClosingStraights) {
    // Up 100, right round a corner, along a closing straight, down another, back 50 and up 20:
    // closing needs 50 m along +x and 120 m along -z.
    const CircuitDesign design = CircuitSketch("Box", 12.0f)
                                     .straight(100)
                                     .right(30, 90)
                                     .closingStraight()
                                     .right(30, 90)
                                     .closingStraight()
                                     .right(30, 90)
                                     .straight(50)
                                     .right(30, 90)
                                     .straight(20)
                                     .design("a rounded rectangle");
    EXPECT_EQ(design.character, "a rounded rectangle");
    ASSERT_GE(design.points.size(), 8u);
    EXPECT_FLOAT_EQ(design.points.front().x, 0.0f);
    EXPECT_FLOAT_EQ(design.points.front().z, 0.0f);
    const CircuitDesign::ControlPoint& last = design.points.back();
    // The last point lies on the final straight, heading back into the start along +z.
    EXPECT_NEAR(last.x, 0.0f, 1e-3f);
    // The start itself is not repeated as a last point, so the final control point stops short of
    // it, at a negative z.
    EXPECT_LT(last.z, 0.0f);
    const TrackLayout layout = TrackLayout::fromDesign(design);
    // The straights add up to 340 and the four quarter circles of radius 30 to about 188.5, so the
    // lap is about 528.5.
    EXPECT_NEAR(layout.length(), 100.0f + 50.0f + 120.0f + 50.0f + 20.0f + 4.0f * (0.5f * math::kPi * 30.0f), 2.0f);
}

// In the last two cases the turns do add up to a full circle. Half turns of radius 30 and 40 leave
// a sideways gap of 20 that straights along z cannot close, and the 500 straight would need a
// closing length of 100 - 500 + 20 = -380.
TEST(CircuitSketchTest, RefusesSketchesThatDoNotClose) {
    // Takes the sketch by value and returns a callable that asks for the design. The sketch is
    // built inside EXPECT_THROW as well, so an exception from any call in the chain counts.
    const auto attempt = [](CircuitSketch sketch) { return [sketch] { (void)sketch.design(""); }; };
    // The turns add up to 270 degrees, so the lap would arrive at the start heading along -x
    // instead of +z.
    EXPECT_THROW(attempt(CircuitSketch("Open", 12).straight(100).right(30, 270).closingStraight().closingStraight())(),
                 std::invalid_argument);
    // A closing length of 100 would make this loop meet, and its turns add up to 360 degrees, so
    // what is being refused is having one closing straight instead of two.
    EXPECT_THROW(attempt(CircuitSketch("One", 12).straight(100).right(30, 180).closingStraight().right(30, 180))(),
                 std::invalid_argument);
    // Parallel closing straights cannot absorb a sideways gap.
    EXPECT_THROW(
        attempt(CircuitSketch("Parallel", 12).closingStraight().right(30, 180).closingStraight().right(40, 180))(),
        std::invalid_argument);
    // Closing would need a straight driven backwards.
    EXPECT_THROW(attempt(CircuitSketch("Backwards", 12)
                             .straight(100)
                             .right(30, 90)
                             .closingStraight()
                             .right(30, 90)
                             .straight(500)
                             .closingStraight()
                             .right(30, 90)
                             .straight(50)
                             .right(30, 90)
                             .straight(20))(),
                 std::invalid_argument);
}

}  // namespace
}  // namespace ss
