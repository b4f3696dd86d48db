// The race report's overtakes: a place is won when a car gets clear ahead of one it was behind,
// driving; cars wobbling side by side, a car set down ahead after a put-back, the start before
// passes count, and cars that have finished win nothing.
#include "content/race/OvertakeCounter.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace ss {
namespace {

using Car = OvertakeCounter::Car;

// Two cars, frame by frame: the second starts 10 m behind the first and its gap to the first
// goes through `gaps` (positive: the second ahead), one frame each.
struct PassCase {
    std::string name;
    std::vector<float> gaps;
    bool secondSteady = true;
    bool counting = true;
    bool firstRacing = true;
    int secondsPasses;
    int firstsPasses;
};

class OvertakeCounterTest : public ::testing::TestWithParam<PassCase> {};

TEST_P(OvertakeCounterTest, PlacesWonOnTheRoad) {
    const PassCase& c = GetParam();
    OvertakeCounter counter(2);
    std::array<Car, 2> cars{Car{100.0f}, Car{90.0f}};
    counter.update(cars, c.counting);
    for (const float gap : c.gaps) {
        cars[0].progress += 1.0f;
        cars[0].racing = c.firstRacing;
        cars[1].progress = cars[0].progress + gap;
        cars[1].steady = c.secondSteady;
        counter.update(cars, c.counting);
    }
    EXPECT_EQ(counter.overtakes(1), c.secondsPasses);
    EXPECT_EQ(counter.overtakes(0), c.firstsPasses);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OvertakeCounterTest,
    ::testing::Values(PassCase{"ClearPass", {-5.0f, -1.0f, 1.0f, 3.0f}, true, true, true, 1, 0},
                      PassCase{"PassedAndPassedBack", {-1.0f, 3.0f, 0.0f, -3.0f}, true, true, true, 1, 1},
                      PassCase{"SideBySideWobbles", {-1.5f, 1.5f, -1.5f, 1.5f, -1.0f, 1.9f}, true, true, true, 0, 0},
                      PassCase{"PutBackAhead", {-4.0f, 6.0f, 7.0f}, false, true, true, 0, 0},
                      PassCase{"AtTheStart", {-4.0f, 6.0f, 7.0f}, true, false, true, 0, 0},
                      PassCase{"FirstHasFinished", {-4.0f, 6.0f, 7.0f}, true, true, false, 0, 0}),
    [](const ::testing::TestParamInfo<PassCase>& info) { return info.param.name; });

// In a field, the car coming through from the back wins one place for each car it passes, and
// the passed cars' order among themselves does not change.
TEST(OvertakeCounterFieldTest, ACarThroughTheFieldWinsAPlaceForEachCarPassed) {
    OvertakeCounter counter(4);
    std::array<Car, 4> cars{Car{30.0f}, Car{20.0f}, Car{10.0f}, Car{0.0f}};
    counter.update(cars, true);
    for (int frame = 0; frame < 40; ++frame) {
        for (std::size_t i = 0; i < 3; ++i) cars[i].progress += 1.0f;
        cars[3].progress += 2.0f;
        counter.update(cars, true);
    }
    EXPECT_EQ(counter.overtakes(3), 3);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(counter.overtakes(i), 0) << i;
}

}  // namespace
}  // namespace ss
