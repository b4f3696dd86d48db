/*
 * Checks where things are placed along each circuit: gates, starting grid, start lights, scenery
 * and run-off obstacles. Tracks are built once, on first use, and shared read-only by the tests,
 * which pick one by its index in the catalogue. Most checks project a placed position back onto
 * the layout and judge the distance, lateral offset and height that come back, so they rely on the
 * projection being right. The route check rebuilds the curve through the gates in a helper class,
 * and a last test compares placements built from equal and different seeds.
 */
#include "content/tracks/CircuitCatalogue.h"
#include "content/tracks/Track.h"

#include "platform/core/Math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace ss {
namespace {

using Side = RoadCorridor::Side;
using PropKind = TrackPlacements::PropKind;

// Building every track is done a single time, when the static is initialised on the first call;
// later calls only index into the vector. The vector never changes afterwards, so the returned
// reference stays valid for the rest of the run.
const Track& trackOf(int circuit) {
    static const std::vector<Track> built = [] {
        std::vector<Track> all;
        for (const Circuit& circuit : CircuitCatalogue::all()) all.push_back(Track::build(circuit.design));
        return all;
    }();
    return built[static_cast<std::size_t>(circuit)];
}

// Turns the local forward axis by the rotation, giving the direction a pose faces in the world.
glm::vec3 forwardOf(const glm::quat& rotation) { return rotation * math::kForward; }

// The AI's route through the gates, as the waypoint circuit draws it: a uniform Catmull-Rom curve
// through the gate positions in order, parameterised by the straight distances between them.
class GateRoute {
public:
    // Stores one more distance than there are points: the extra entry closes the loop from the
    // last gate back to the first. Four gates on a square with sides of 50 give 0, 50, 100, 150
    // and 200, so length() is 200.
    explicit GateRoute(const std::vector<TrackPlacements::Gate>& gates) {
        for (const TrackPlacements::Gate& g : gates) points_.push_back(g.pose.position);
        distances_.push_back(0.0f);
        for (std::size_t k = 0; k < points_.size(); ++k) {
            distances_.push_back(distances_.back() + glm::distance(points_[k], points_[(k + 1) % points_.size()]));
        }
    }
    float length() const { return distances_.back(); }
    // Finds the first stored distance that is not below d and interpolates over the leg that ends
    // there. On the square of 50, d = 120 stops at point = 3, so t = (120 - 100) / 50 = 0.4
    // between points 2 and 3. d is expected to lie between 0 and length(), as in the loop that
    // calls this.
    glm::vec3 at(float d) const {
        const std::size_t n = points_.size();
        std::size_t point = 1;
        while (point < n && distances_[point] < d) ++point;
        const float t = (d - distances_[point - 1]) / (distances_[point] - distances_[point - 1]);
        // The curve runs from p1 to p2, while p0 and p3 only shape its tangents. The modulo lets
        // the legs next to the start borrow points from the other end of the list; n is added
        // before subtracting 2 because the index is unsigned and point can be 1.
        const glm::vec3 &p0 = points_[(point + n - 2) % n], &p1 = points_[point - 1], &p2 = points_[point % n],
                        &p3 = points_[(point + 1) % n];
        // At t = 0 the terms reduce to p1 and at t = 1 to p2, so the curve passes through every
        // gate.
        return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t * t +
                       (3.0f * p1 - p0 - 3.0f * p2 + p3) * t * t * t);
    }

private:
    std::vector<glm::vec3> points_;
    std::vector<float> distances_;
};

class TrackPlacementsTest : public ::testing::TestWithParam<int> {
protected:
    const Track& track() const { return trackOf(GetParam()); }
    const TrackLayout& layout() const { return track().layout(); }
    const TrackPlacements& placements() const { return track().placements(); }
};

TEST_P(TrackPlacementsTest, GatesRunInOrderAndTheLastIsTheStartLine) {
    const auto& gates = placements().gates();
    ASSERT_GE(gates.size(), 8u);
    for (std::size_t k = 0; k < gates.size(); ++k) {
        const TrackPlacements::Gate& g = gates[k];
        EXPECT_EQ(g.number, static_cast<int>(k) + 1);
        // The first gate has no gate before it, so its gap is measured from the start line at
        // distance 0.
        const float previous = k == 0 ? 0.0f : gates[k - 1].distance;
        EXPECT_GE(g.distance - previous, 14.5f) << "gate " << g.number;
        EXPECT_LE(g.distance - previous, 60.0f + 0.01f) << "gate " << g.number;
        // The last gate's distance is the full lap, which sampleAt() wraps round to the start
        // line.
        const TrackLayout::Sample at = layout().sampleAt(g.distance);
        EXPECT_LT(glm::distance(g.pose.position, at.position), 0.01f) << "gate " << g.number;
        EXPECT_GT(glm::dot(forwardOf(g.pose.rotation), at.forward), 0.999f) << "gate " << g.number;
        EXPECT_NEAR(g.size.y, TrackPlacements::kGateHeight, 1e-4f);
        EXPECT_GE(g.size.x, at.width + 2.0f * TrackPlacements::kGateMargin - 0.01f);
        // Spanning its own stretch of road only, never reaching a neighbouring part of the circuit.
        const glm::vec3 across = g.pose.rotation * math::kRight;
        for (float s : {-0.5f, 0.5f}) {
            const glm::vec3 end = g.pose.position + across * (s * g.size.x);
            // Each end of the gate must project back to within 2 of the gate's own distance. An
            // end that reached over another stretch of road would land on a distance far from it.
            // Using separation() keeps this right for the last gate, whose ends may project to
            // either side of the line.
            EXPECT_LT(std::abs(layout().separation(layout().nearestDistance(end), g.distance)), 2.0f)
                << "gate " << g.number;
        }
    }
    const TrackPlacements::Gate& line = gates.back();
    // The finish is stored as a full lap and not as 0, which keeps the distances rising from the
    // first gate to the last.
    EXPECT_FLOAT_EQ(line.distance, layout().length());
    EXPECT_LT(glm::distance(line.pose.position, layout().samples().front().position), 1e-3f);
}

TEST_P(TrackPlacementsTest, GatesCrowdInTheCornersAndSpreadOnTheStraights) {
    float cornerGaps = 0.0f, straightGaps = 0.0f;
    int corners = 0, straights = 0;
    const auto& gates = placements().gates();
    for (std::size_t k = 1; k < gates.size(); ++k) {
        const float gap = gates[k].distance - gates[k - 1].distance;
        const float curvature =
            std::abs(layout().sampleAt((gates[k].distance + gates[k - 1].distance) * 0.5f).curvature);
        // A bend tighter than a radius of 60 counts as a corner and one wider than 1000 as a
        // straight. Gaps in between are left out of both averages, so gentle bends do not blur the
        // comparison.
        if (curvature > 1.0f / 60.0f) {
            cornerGaps += gap;
            ++corners;
        } else if (curvature < 1.0f / 1000.0f) {
            straightGaps += gap;
            ++straights;
        }
    }
    // Both counts are divisors below, so the test stops here if a circuit has no gap of one sort.
    ASSERT_GT(corners, 0);
    ASSERT_GT(straights, 0);
    // If the gates on the straights are 50 apart on average, those in the corners must average
    // less than 30.
    EXPECT_LT(cornerGaps / static_cast<float>(corners), 0.6f * straightGaps / static_cast<float>(straights));
}

TEST_P(TrackPlacementsTest, TheRouteThroughTheGatesKeepsToTheRoad) {
    const GateRoute route(placements().gates());
    float worst = 0.0f;
    for (float d = 0.0f; d < route.length(); d += 1.0f) {
        const glm::vec3 p = route.at(d);
        const TrackLayout::Projection on = layout().project(p);
        worst = std::max(worst, std::abs(on.lateral));
        // The route must keep 2 inside the road's edge: on a road 12 wide the limit is 4 from the
        // centre line. This follows the local width, while the check after the loop holds the
        // whole route to a fixed 1.5.
        ASSERT_LT(std::abs(on.lateral), layout().sampleAt(on.distance).width * 0.5f - 2.0f)
            << "off the road at " << on.distance << " m";
    }
    EXPECT_LT(worst, 1.5f) << "the route strays this far from the centre line";
}

TEST_P(TrackPlacementsTest, GridHasTwelveSlotsOnTheRoadBehindTheLine) {
    const auto& grid = placements().grid();
    ASSERT_EQ(grid.size(), static_cast<std::size_t>(TrackPlacements::kGridSlots));
    const TrackPlacements::Gate& first = placements().gates().front();
    float previousBehind = 0.0f;
    for (std::size_t k = 0; k < grid.size(); ++k) {
        const TrackLayout::Projection on = layout().project(grid[k].position);
        // Separation from the line is negative for a slot before it, so the sign is turned: a slot
        // 10 short of the line has behind = 10. Without the wrap it would seem to be almost a
        // whole lap ahead.
        const float behind = -layout().separation(0.0f, on.distance);
        EXPECT_GT(behind, 0.0f) << "slot " << k << " is past the line";
        EXPECT_LT(behind, 80.0f) << "slot " << k;
        EXPECT_GE(behind, previousBehind) << "slots go back from the pole";
        previousBehind = behind;
        const TrackLayout::Sample at = layout().sampleAt(on.distance);
        // The extra 1 stands for half a car's width. A slot 3 off the centre line needs 4, which
        // fits in the 6 on each side of a road 12 wide.
        EXPECT_LE(std::abs(on.lateral) + 1.0f, at.width * 0.5f) << "a car in slot " << k << " hangs off the road";
        EXPECT_NEAR(on.height, 0.0f, 0.05f) << "slot " << k << " on the surface";
        EXPECT_GT(glm::dot(forwardOf(grid[k].rotation), at.tangent), 0.999f) << "slot " << k << " faces the way round";
        // Waypoint 1 lies ahead, so no car starts the wrong way.
        EXPECT_GT(glm::dot(forwardOf(grid[k].rotation), first.pose.position - grid[k].position), 0.0f);
        for (std::size_t j = 0; j < k; ++j)
            EXPECT_GE(glm::distance(grid[j].position, grid[k].position), 5.0f) << k << " and " << j;
        // The slots alternate between two columns, so slot k - 2 is the next one ahead in the same
        // column.
        if (k >= 2) {
            EXPECT_NEAR(glm::distance(grid[k].position, grid[k - 2].position), TrackPlacements::kGridSpacing, 0.05f);
        }
    }
    // Two columns, pole on the left.
    EXPECT_LT(layout().project(grid[0].position).lateral, 0.0f);
    EXPECT_GT(layout().project(grid[1].position).lateral, 0.0f);
}

TEST_P(TrackPlacementsTest, StartLightsHangOverTheLineFacingTheGrid) {
    const TrackPlacements::Pose& lights = placements().startLights();
    const TrackLayout::Projection on = layout().project(lights.position);
    EXPECT_LT(std::abs(layout().separation(0.0f, on.distance)), 5.0f);
    EXPECT_NEAR(on.lateral, 0.0f, 0.05f);
    EXPECT_NEAR(on.height, TrackPlacements::kGantryHeight, 0.1f);
    // The lights face against the driving direction, towards the cars waiting behind the line, so
    // the dot product is close to -1.
    EXPECT_LT(glm::dot(forwardOf(lights.rotation), layout().samples().front().forward), -0.999f);
    EXPECT_GT(placements().gantrySpan(), layout().samples().front().width);
}

TEST_P(TrackPlacementsTest, SceneryStandsOnTheLandOutsideTheBarriers) {
    const RoadCorridor& corridor = track().corridor();
    const TrackGround& ground = track().ground();
    std::map<PropKind, int> kinds;
    const auto& scenery = placements().scenery();
    for (std::size_t k = 0; k < scenery.size(); ++k) {
        const TrackPlacements::Prop& prop = scenery[k];
        ++kinds[prop.kind];
        // The clearance has to cover the prop's radius, so that its whole footprint, and not just
        // its centre, is outside the barriers.
        EXPECT_GE(corridor.clearance(prop.pose.position).outside, prop.radius)
            << "prop " << k << " inside the barriers";
        EXPECT_NEAR(prop.pose.position.y, ground.heightAt(prop.pose.position.x, prop.pose.position.z), 1e-3f);
        EXPECT_NEAR(forwardOf(prop.pose.rotation).y, 0.0f, 1e-4f) << "props stand upright";
        // Comparing each prop with the earlier ones covers every pair once. Distances are taken
        // level, ignoring height, so two props on a slope cannot pass merely because one stands
        // higher.
        for (std::size_t j = 0; j < k; ++j) {
            const glm::vec3 gap = scenery[j].pose.position - prop.pose.position;
            EXPECT_GE(std::hypot(gap.x, gap.z), scenery[j].radius + prop.radius) << k << " overlaps " << j;
        }
    }
    // Indexing the map adds a count of 0 for a kind that never appeared, so a missing kind fails
    // its own check.
    EXPECT_GT(kinds[PropKind::Tree], 50);
    EXPECT_GE(kinds[PropKind::Grandstand], 1);
    EXPECT_GE(kinds[PropKind::LampPost], 5);
    EXPECT_GE(kinds[PropKind::Cone], 1);
}

TEST_P(TrackPlacementsTest, ObstaclesLieOnTheRunoffClearOfTheRoad) {
    const RoadCorridor& corridor = track().corridor();
    const auto& obstacles = placements().obstacles();
    ASSERT_GE(obstacles.size(), 1u);
    EXPECT_LE(obstacles.size(), 12u);
    for (const TrackPlacements::Prop& obstacle : obstacles) {
        EXPECT_TRUE(obstacle.kind == PropKind::Cone || obstacle.kind == PropKind::TyreStack);
        const TrackLayout::Projection on = layout().project(obstacle.pose.position);
        // Turns a distance into the nearest sample index. With 600 samples on a lap of 600, a
        // distance of 599.7 rounds to 600, which the modulo brings back to sample 0.
        const std::size_t s = static_cast<std::size_t>(std::lround(on.distance / layout().length() *
                                                                   static_cast<float>(layout().sampleCount()))) %
                              layout().sampleCount();
        const Side side = on.lateral > 0.0f ? Side::Right : Side::Left;
        // Measures from the road's edge, not the centre line. On a road 12 wide an obstacle at
        // lateral -9 is 3 beyond the edge; with a radius of 0.5 it covers 2.5 to 3.5, and those
        // two ends are what the next checks compare with the kerb and the barrier.
        const float beyondEdge = std::abs(on.lateral) - layout().sampleAt(on.distance).width * 0.5f;
        EXPECT_GE(beyondEdge - obstacle.radius, RoadCorridor::kKerbWidth + 0.5f) << "an obstacle on the road or kerb";
        EXPECT_LE(beyondEdge + obstacle.radius, corridor.verge(s, side).runoff - 0.5f) << "an obstacle in the barrier";
        const glm::vec3 surface = corridor.surfacePoint(s, on.lateral);
        EXPECT_NEAR(obstacle.pose.position.y, surface.y, 0.1f) << "standing on the run-off";
    }
}

std::string circuitName(const ::testing::TestParamInfo<int>& info) {
    return CircuitCatalogue::all()[static_cast<std::size_t>(info.param)].id;
}

INSTANTIATE_TEST_SUITE_P(Circuits, TrackPlacementsTest,
                         ::testing::Range(0, static_cast<int>(CircuitCatalogue::all().size())), circuitName);

// Corridor and ground are the same in all three builds, so the seed is the only thing that can
// make the scenery differ.
TEST(TrackPlacementsSeedTest, TheSameSeedGivesTheSameScenery) {
    const Track& harbour = trackOf(0);
    const TrackPlacements again = TrackPlacements::build(harbour.corridor(), harbour.ground(), 7);
    const TrackPlacements same = TrackPlacements::build(harbour.corridor(), harbour.ground(), 7);
    const TrackPlacements other = TrackPlacements::build(harbour.corridor(), harbour.ground(), 8);
    ASSERT_EQ(again.scenery().size(), same.scenery().size());
    for (std::size_t k = 0; k < again.scenery().size(); ++k) {
        EXPECT_EQ(again.scenery()[k].pose.position, same.scenery()[k].pose.position);
    }
    // A different number of props already settles it. The loop runs only when the counts are
    // equal, which keeps the index within both lists, and it stops at the first position that
    // differs.
    bool differs = other.scenery().size() != again.scenery().size();
    for (std::size_t k = 0; !differs && k < again.scenery().size(); ++k) {
        differs = again.scenery()[k].pose.position != other.scenery()[k].pose.position;
    }
    EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace ss
