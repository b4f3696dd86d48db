/*
 * Runs cars along paths from marker objects to final position. A test builds a tagged root with
 * markers below it, adds a car that has both an interpolator and a controller, and runs frames. On
 * the first frame the controller takes a root, sorts its markers and turns them into timed nodes
 * for the interpolator, which then moves the car. Paths must therefore exist before that frame.
 * The expected times rest on a run of 10 s shared evenly among the segments.
 */
#include "WorldFixture.h"

#include "world/SplineController.h"

#include <string>
#include <vector>

namespace ss::testing {
namespace {

using ::testing::ElementsAre;

// A pentagon of markers named "Marker 0" … "Marker 4", 10 m round the origin.
std::vector<Vec3> pentagon() {
    std::vector<Vec3> corners;
    for (int i = 0; i < 5; ++i) {
        // Corner 0 lies on +z and the next ones turn towards +x: corner 1 is at about (9.51, 0,
        // 3.09).
        const float angle = static_cast<float>(i) * 72.0f * math::kDeg2Rad;
        corners.emplace_back(10.0f * std::sin(angle), 0.0f, 10.0f * std::cos(angle));
    }
    return corners;
}

// Tests name only the fields that differ from a closed loop. Designated initialisers must follow
// the order of declaration, so moving a field here can break their calls.
struct Settings {
    SplineController::eWrapMode wrap = SplineController::eWrapMode::LOOP;
    bool autoClose = true;
    SplineController::eOrientationMode orientation = SplineController::eOrientationMode::NODE;
};

class SplineControllerTest : public WorldFixture {
protected:
    static constexpr float kFrame = 0.125f;  // exact in binary: times add up without rounding

    GameObject& pathRoot(const std::string& name, const std::vector<Vec3>& corners,
                         const std::vector<std::string>& names = {}) {
        GameObject& root = object(name);
        // No test hands a root to a car; the tag is what lets a controller find it.
        root.setTag(std::string(SplineController::kRootTag));
        for (std::size_t i = 0; i < corners.size(); ++i) {
            // The numbered names sort as text, so they keep the order of the corners only up to
            // ten markers: "Marker 10" would come before "Marker 2". Names passed in must be at
            // least as many as the corners.
            object(names.empty() ? "Marker " + std::to_string(i) : names[i], corners[i], &root.transform());
        }
        return root;
    }

    SplineController& trafficCar(const std::string& name, const Settings& settings) {
        // Starts away from every path used here, so a car that never moved can be told from one
        // that did.
        GameObject& car = object(name, {0.0f, 0.0f, -50.0f});
        // The scope stays open until the settings are written, so both components and their
        // configuration are complete when it closes.
        Scene::BuildScope build(scene());
        car.addComponent<SplineInterpolator>();
        SplineController& controller = car.addComponent<SplineController>();
        controller.WrapMode = settings.wrap;
        controller.AutoClose = settings.autoClose;
        controller.OrientationMode = settings.orientation;
        return controller;
    }
    SplineController& trafficCar(const Settings& settings = {}) { return trafficCar("Traffic Car", settings); }

    void driveSeconds(float seconds) {
        // Adding a half rounds to the nearest whole frame: 2 s less one frame is 1.875 s, or 15
        // frames.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) engine.frame(kFrame);
    }
    static Vec3 at(const SplineController& car) { return car.transform().position(); }
    static std::vector<float> nodeTimes(const SplineController& car) {
        std::vector<float> times;
        for (const auto& node : car.mSplineInterp->mNodes) times.push_back(node.Time);
        return times;
    }
    static std::vector<std::string> markerNames(const SplineController& car) {
        std::vector<std::string> names;
        for (const Ref<GameObject>& marker : car.mTransforms) names.push_back(marker->name());
        return names;
    }
};

void expectAt(const Vec3& actual, const Vec3& expected) { EXPECT_NEAR(glm::distance(actual, expected), 0.0f, 1e-3f); }

TEST_F(SplineControllerTest, AClosedLoopVisitsEveryMarkerAndReturnsToTheFirstEveryDuration) {
    const std::vector<Vec3> corners = pentagon();
    GameObject& root = pathRoot("Path", corners);
    SplineController& car = trafficCar();
    engine.frame(kFrame);
    // Five markers and the closing segment make five segments of 2 s. The first and last times
    // appear twice because of the extra node at each end, which shapes the curve and adds no
    // travel time.
    EXPECT_THAT(nodeTimes(car), ElementsAre(0.0f, 0.0f, 2.0f, 4.0f, 6.0f, 8.0f, 10.0f, 10.0f));
    EXPECT_FALSE(root.activeSelf());  // the markers are hidden once read
    // One frame has already run, so it is taken off to land on exactly 2 s.
    driveSeconds(2.0f - kFrame);
    expectAt(at(car), corners[1]);
    driveSeconds(8.0f);
    expectAt(at(car), corners[0]);
    // 16 s in all, which is 6 s into the second lap and so the fourth marker, corners[3].
    driveSeconds(6.0f);
    expectAt(at(car), corners[3]);
    driveSeconds(4.0f);
    expectAt(at(car), corners[0]);
    EXPECT_EQ(car.mSplineInterp->mState, "Loop");
}

TEST_F(SplineControllerTest, ACarBetweenMarkersStaysNearTheLoop) {
    pathRoot("Path", pentagon());
    SplineController& car = trafficCar();
    // 80 frames are 10 s, one whole lap. A straight line between neighbouring markers passes 10 ·
    // cos 36°, about 8.1 m, from the origin, so the lower limit leaves the curve little room to
    // cut inside it.
    for (int i = 0; i < 80; ++i) {
        engine.frame(kFrame);
        const float radius = glm::length(at(car));
        EXPECT_GT(radius, 7.5f);
        EXPECT_LT(radius, 11.0f);
    }
}

TEST_F(SplineControllerTest, AOnceRunStopsExactlyOnTheFirstMarker) {
    const std::vector<Vec3> corners = pentagon();
    pathRoot("Path", corners);
    SplineController& car = trafficCar({.wrap = SplineController::eWrapMode::ONCE});
    driveSeconds(10.0f);
    EXPECT_EQ(car.mSplineInterp->mState, "Stopped");
    expectAt(at(car), corners[0]);
    driveSeconds(3.0f);
    expectAt(at(car), corners[0]);
}

TEST_F(SplineControllerTest, AnOpenPathSpreadsTheDurationOverItsSegmentsAndEndsOnTheLastMarker) {
    const std::vector<Vec3> corners = pentagon();
    pathRoot("Path", corners);
    SplineController& car = trafficCar({.wrap = SplineController::eWrapMode::ONCE, .autoClose = false});
    engine.frame(kFrame);
    // Without the closing segment only four remain, each 10 / 4 = 2.5 s long.
    EXPECT_THAT(nodeTimes(car), ElementsAre(0.0f, 0.0f, 2.5f, 5.0f, 7.5f, 10.0f, 10.0f));
    driveSeconds(5.0f - kFrame);
    expectAt(at(car), corners[2]);
    driveSeconds(5.0f);
    EXPECT_EQ(car.mSplineInterp->mState, "Stopped");
    expectAt(at(car), corners[4]);
}

// Linguistic order: digits one character at a time ("10" before "2"), and letters by the
// alphabet before case ("a" before "B", where byte order has every capital first).
TEST_F(SplineControllerTest, MarkersAreTakenAtAnyDepthAndSortedByNameAsText) {
    GameObject& root = pathRoot("Path", {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}}, {"1", "2", "10", "B"});
    object("a", {40, 0, 0}, &root.transform().child(0));          // below marker "1"
    object("0", {50, 0, 0}, &root.transform()).setActive(false);  // hidden: not a marker
    SplineController& car = trafficCar();
    engine.frame(kFrame);
    EXPECT_THAT(markerNames(car), ElementsAre("1", "10", "2", "a", "B"));
    const auto& nodes = car.mSplineInterp->mNodes;
    // Five markers, the join back to the first and one lead node at each end. Node 0 is the
    // lead-in, so the markers start at index 1.
    ASSERT_EQ(nodes.size(), 8u);
    EXPECT_EQ(nodes[2].Point, Vec3(20, 0, 0));  // "10" follows "1"
}

TEST_F(SplineControllerTest, EachControllerClaimsTheNextVisibleRootAndTheRestStayPut) {
    GameObject& first = pathRoot("First Path", {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
    GameObject& second = pathRoot("Second Path", {{100, 0, 0}, {110, 0, 0}, {110, 0, 10}});
    SplineController& carA = trafficCar("Car A", {});
    SplineController& carB = trafficCar("Car B", {});
    SplineController& carC = trafficCar("Car C", {});
    driveSeconds(1.0f);
    EXPECT_EQ(carA.SplineRoot.get(), &first);
    EXPECT_EQ(carB.SplineRoot.get(), &second);
    // Two roots for three cars: the last finds none left, keeps an empty reference and stays where
    // it was made.
    EXPECT_FALSE(carC.SplineRoot);
    // 50 lies midway between the two paths, which run over x from 0 to 10 and from 100 to 110.
    EXPECT_LT(at(carA).x, 50.0f);
    EXPECT_GT(at(carB).x, 50.0f);
    EXPECT_EQ(at(carC), Vec3(0, 0, -50));
}

TEST_F(SplineControllerTest, TangentNodesLookAtTheNextMarkerAndTheLastAtTheFirst) {
    pathRoot("Path", {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
    SplineController& car = trafficCar({.orientation = SplineController::eOrientationMode::TANGENT});
    engine.frame(kFrame);
    const auto& nodes = car.mSplineInterp->mNodes;
    const auto facing = [&](std::size_t node) { return nodes[node].Rot * math::kForward; };
    expectAt(facing(1), {1, 0, 0});
    expectAt(facing(2), {0, 0, 1});
    // The last marker, at (10, 0, 10), looks back to the first at the origin.
    expectAt(facing(3), glm::normalize(Vec3(-1, 0, -1)));
    driveSeconds(0.25f);
    EXPECT_GT(glm::dot(car.transform().forward(), Vec3(1, 0, 0)), 0.9f);
}

TEST_F(SplineControllerTest, APathTheInterpolatorRefusesIsReportedAndTheCarStaysPut) {
    // An open path with one marker gives the interpolator a single point, which it refuses to
    // start with. The controller must turn that error into a warning, so the frames go on and the
    // car isn't moved to (5, 0, 5).
    pathRoot("Path", {{5, 0, 5}});
    SplineController& car = trafficCar({.autoClose = false});
    driveSeconds(1.0f);
    EXPECT_TRUE(warned("Invalid number of points"));
    EXPECT_EQ(at(car), Vec3(0, 0, -50));
}

}  // namespace
}  // namespace ss::testing
