/*
 * Drives the interpolator directly, with no controller or markers between. The calls have a fixed
 * order: add points, close the path if wanted, start it, and reset before building another.
 * Breaking that order, or giving too few points, must throw with a set message. Once started, the
 * component moves its object on every engine frame, and the tests compare the position, rotation
 * and node list with values worked out by hand.
 */
#include "WorldFixture.h"

#include "world/SplineInterpolator.h"

#include <cmath>
#include <functional>

namespace ss::testing {
namespace {

using Interpolator = SplineInterpolator;
using ::testing::ElementsAre;

// Ease-in ends at 0 and ease-out begins at 1, so neither ramp has any length and progress along a
// segment passes through unchanged.
constexpr Vec2 kNoEasing{0.0f, 1.0f};
// The constructor takes w first, so this is no rotation at all.
const Quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

class SplineInterpolatorTest : public WorldFixture {
protected:
    // The scope closes with the constructor, so each test body starts with a component that is
    // already set up. Both pointers only refer to objects held by the scene.
    SplineInterpolatorTest() {
        Scene::BuildScope build(scene());
        mover = &scene().createObject("Mover");
        interpolator = &mover->addComponent<Interpolator>();
    }

    // Points one unit apart along x, one second apart.
    void addPointsAlongX(int count) {
        for (int i = 0; i < count; ++i) {
            // The index serves as both x and time, so at a point the x position equals the seconds
            // travelled.
            interpolator->AddPoint({static_cast<float>(i), 0.0f, 0.0f}, kIdentity, static_cast<float>(i), kNoEasing);
        }
    }
    Vec3 position() const { return mover->transform().position(); }

    GameObject* mover = nullptr;
    Interpolator* interpolator = nullptr;
};

TEST_F(SplineInterpolatorTest, StartsInResetAtCreation) {
    EXPECT_EQ(interpolator->mState, "Reset");
    // Node 0 only shapes the curve before the first point, so travel begins at node 1.
    EXPECT_EQ(interpolator->mCurrentIdx, 1);
    EXPECT_EQ(interpolator->mEndPointsMode, Interpolator::eEndPointsMode::AUTO);
}

struct MisuseCase {
    const char* name;
    std::function<void(Interpolator&)> misuse;
    // Compared in full with the error's text, so rewording a message in the interpolator breaks
    // its case here.
    const char* message;
};

void PrintTo(const MisuseCase& c, std::ostream* out) { *out << c.name; }

class SplineInterpolatorMisuse : public SplineInterpolatorTest, public ::testing::WithParamInterface<MisuseCase> {};

TEST_P(SplineInterpolatorMisuse, FailsWithItsMessage) {
    // Caught by hand because the text has to be compared as well as the type. An exception of
    // another type isn't caught here, and GoogleTest reports it as a failure.
    try {
        GetParam().misuse(*interpolator);
        FAIL() << "no failure";
    } catch (const Interpolator::Error& error) {
        EXPECT_STREQ(error.what(), GetParam().message);
    }
}

// The smallest path that can start: two points, no callback. Cases use it to reach the started
// state before making the forbidden call.
const auto kStarted = [](Interpolator& path) {
    path.AddPoint({0, 0, 0}, kIdentity, 0.0f, kNoEasing);
    path.AddPoint({1, 0, 0}, kIdentity, 1.0f, kNoEasing);
    path.StartInterpolation(nullptr, false, Interpolator::eWrapMode::LOOP);
};

// The first three cases break the order of calls, the last three the least number of points: two
// to start, and at least one to close.
INSTANTIATE_TEST_SUITE_P(
    Interpolator, SplineInterpolatorMisuse,
    ::testing::Values(MisuseCase{"AddPointAfterStart",
                                 [](Interpolator& path) {
                                     kStarted(path);
                                     path.AddPoint({2, 0, 0}, kIdentity, 2.0f, kNoEasing);
                                 },
                                 "Cannot add points after start"},
                      MisuseCase{"CloseAfterStart",
                                 [](Interpolator& path) {
                                     kStarted(path);
                                     path.SetAutoCloseMode(2.0f);
                                 },
                                 "Cannot change mode after start"},
                      MisuseCase{"StartTwice",
                                 [](Interpolator& path) {
                                     kStarted(path);
                                     path.StartInterpolation(nullptr, false, Interpolator::eWrapMode::ONCE);
                                 },
                                 "First reset, add points and then call here"},
                      MisuseCase{"StartWithOnePoint",
                                 [](Interpolator& path) {
                                     path.AddPoint({0, 0, 0}, kIdentity, 0.0f, kNoEasing);
                                     path.StartInterpolation(nullptr, false, Interpolator::eWrapMode::ONCE);
                                 },
                                 "Invalid number of points"},
                      MisuseCase{"StartWithoutPoints",
                                 [](Interpolator& path) {
                                     path.StartInterpolation(nullptr, false, Interpolator::eWrapMode::ONCE);
                                 },
                                 "Invalid number of points"},
                      MisuseCase{"CloseAnEmptyPath", [](Interpolator& path) { path.SetAutoCloseMode(1.0f); },
                                 "Invalid number of points"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SplineInterpolatorTest, AFailedStartLeavesTheObjectWhereItIs) {
    // Away from the path's only point, so a start that moved the object before throwing would show
    // as a jump to the origin.
    mover->transform().setPosition({5, 5, 5});
    interpolator->AddPoint({0, 0, 0}, kIdentity, 0.0f, kNoEasing);
    EXPECT_THROW(interpolator->StartInterpolation(nullptr, true, Interpolator::eWrapMode::LOOP), Interpolator::Error);
    frames(10);
    EXPECT_EQ(position(), Vec3(5, 5, 5));
}

TEST_F(SplineInterpolatorTest, ResetAfterStartAllowsANewPath) {
    kStarted(*interpolator);
    interpolator->Reset();
    EXPECT_TRUE(interpolator->mNodes.empty());
    EXPECT_EQ(interpolator->mState, "Reset");
    // Adding points after a start throws, so this passes only if the reset put back the state as
    // well as emptying the list.
    EXPECT_NO_THROW(addPointsAlongX(2));
}

TEST_F(SplineInterpolatorTest, TwoPointsWithAutoEndsMoveOnAStraightLine) {
    addPointsAlongX(2);
    interpolator->StartInterpolation(nullptr, false, Interpolator::eWrapMode::ONCE);
    ASSERT_EQ(interpolator->mNodes.size(), 4u);  // both ends doubled
    EXPECT_EQ(interpolator->mNodes[0].Point, interpolator->mNodes[1].Point);
    EXPECT_EQ(interpolator->mNodes[2].Point, interpolator->mNodes[3].Point);
    // Four frames reach 0.5 s of a path 1 s long, so the object must lie strictly between the two
    // points each time.
    for (int i = 0; i < 4; ++i) {
        engine.frame(0.125f);
        EXPECT_FLOAT_EQ(position().y, 0.0f);
        EXPECT_FLOAT_EQ(position().z, 0.0f);
        EXPECT_GT(position().x, 0.0f);
        EXPECT_LT(position().x, 1.0f);
    }
}

TEST_F(SplineInterpolatorTest, AOnceRunStopsOnTheLastPointAndCallsBackOnce) {
    addPointsAlongX(3);
    int calls = 0;
    // Counting the calls, and running eight frames beyond the end, shows that a stopped path
    // doesn't call back again.
    interpolator->StartInterpolation([&calls] { ++calls; }, false, Interpolator::eWrapMode::ONCE);
    for (int i = 0; i < 24; ++i) engine.frame(0.125f);  // 3 s: past the 2 s of the path
    EXPECT_EQ(interpolator->mState, "Stopped");
    EXPECT_EQ(calls, 1);
    // Exact on purpose: the run has to finish on the last point itself, not on the last spot a
    // frame happened to reach.
    EXPECT_EQ(position(), Vec3(2, 0, 0));
}

TEST_F(SplineInterpolatorTest, OppositeSignsOfTheSameOrientationAreMadeToTakeTheShortWay) {
    const Quat turned = math::angleAxis(10.0f, math::kUp);
    interpolator->AddPoint({0, 0, 0}, turned, 0.0f, kNoEasing);
    // The negated quaternion is the same orientation, but Slerp doesn't flip signs itself. Left as
    // it is, the blend from the first point to this one would swing the object round the long way
    // although it shouldn't turn at all.
    interpolator->AddPoint({1, 0, 0}, -turned, 1.0f, kNoEasing);
    interpolator->AddPoint({2, 0, 0}, turned, 2.0f, kNoEasing);
    interpolator->StartInterpolation(nullptr, true, Interpolator::eWrapMode::ONCE);
    for (const Interpolator::SplineNode& node : interpolator->mNodes) {
        // A dot product near 1, not -1, means that every stored node now has the sign of the first
        // point.
        EXPECT_GT(glm::dot(node.Rot, turned), 0.99f);
    }
    // 12 frames are 1.5 s, enough for the whole first segment and half of the second, so both
    // changes of sign are crossed.
    for (int i = 0; i < 12; ++i) {
        engine.frame(0.125f);
        EXPECT_LT(math::angle(mover->transform().rotation(), turned), 0.5f) << "spun round at frame " << i;
    }
}

// Segments of 0.05 s and a frame of 0.2 s: the index moves on by one segment only, and the
// position is the end of that segment rather than a point off the curve (or not a number),
// whatever the segment's ease.
class SplineInterpolatorLongFrame : public SplineInterpolatorTest, public ::testing::WithParamInterface<Vec2> {};

TEST_P(SplineInterpolatorLongFrame, AdvancesOneSegmentAndStopsAtItsEnd) {
    for (int i = 0; i < 6; ++i) {
        interpolator->AddPoint({static_cast<float>(i), 0.0f, 0.0f}, kIdentity, 0.05f * static_cast<float>(i),
                               GetParam());
    }
    interpolator->StartInterpolation(nullptr, true, Interpolator::eWrapMode::LOOP);
    // 0.2 s is the time of the point at x = 4, yet the index may go only from 1 to 2. The doubled
    // first point shifts the nodes by one, so node 2 is the point at x = 1.
    engine.frame(0.2f);
    EXPECT_EQ(interpolator->mCurrentIdx, 2);
    EXPECT_FLOAT_EQ(position().x, 2.0f);  // the segment from the point at 1 to the point at 2
    EXPECT_TRUE(std::isfinite(mover->transform().rotation().w));
    // 0.4 s have now passed, more than the 0.25 s of the whole path, and still the index moves by
    // one.
    engine.frame(0.2f);
    EXPECT_EQ(interpolator->mCurrentIdx, 3);
    EXPECT_FLOAT_EQ(position().x, 3.0f);
}

// The name function knows just these two eases. A third value would be called "SineRamps" again,
// and GoogleTest doesn't accept the same name twice in a suite.
INSTANTIATE_TEST_SUITE_P(Eases, SplineInterpolatorLongFrame, ::testing::Values(kNoEasing, Vec2(0.2f, 0.8f)),
                         [](const auto& info) { return info.param == kNoEasing ? "NoEasing" : "SineRamps"; });

TEST_F(SplineInterpolatorTest, AutoClosingAddsTheJoinAndLeadNodes) {
    interpolator->AddPoint({0, 0, 0}, kIdentity, 0.0f, kNoEasing);
    interpolator->AddPoint({4, 0, 0}, kIdentity, 1.0f, kNoEasing);
    interpolator->AddPoint({4, 0, 2}, kIdentity, 2.0f, kNoEasing);
    interpolator->SetAutoCloseMode(3.0f);
    std::vector<Vec3> points;
    std::vector<float> times;
    for (const Interpolator::SplineNode& node : interpolator->mNodes) {
        points.push_back(node.Point);
        times.push_back(node.Time);
    }
    // Lead-in: from node 0 back along the closing edge by the first edge's length (4); lead-out:
    // from node 0 along the first edge by the closing edge's length (√20).
    const Vec3 closingDirection = glm::normalize(Vec3(4, 0, 2));
    // Closing has added the extra end nodes itself, so this mode differs from AUTO, where the
    // start doubles the first and last points.
    EXPECT_EQ(interpolator->mEndPointsMode, Interpolator::eEndPointsMode::AUTOCLOSED);
    ASSERT_EQ(points.size(), 6u);
    // The closing edge runs between (4, 0, 2) and the origin, so the lead-in lies at about (3.58,
    // 0, 1.79) and the lead-out at about (4.47, 0, 0).
    EXPECT_NEAR(glm::distance(points[0], closingDirection * 4.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(points[5], Vec3(std::sqrt(20.0f), 0, 0)), 0.0f, 1e-5f);
    EXPECT_EQ(points[4], Vec3(0, 0, 0));
    // The join takes the time given to SetAutoCloseMode. Each lead node repeats the time of its
    // neighbour, so it affects the shape of the curve but not the length of the run.
    EXPECT_THAT(times, ElementsAre(0.0f, 0.0f, 1.0f, 2.0f, 3.0f, 3.0f));
}

}  // namespace
}  // namespace ss::testing
