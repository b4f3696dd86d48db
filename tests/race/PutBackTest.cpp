// The player's way back onto the road: the reset key and the controller's back button put the
// car back on the route, and the race offers the put-back (its HUD button shows) once the car has
// been stuck or facing the wrong way for five seconds, only while the player races.
#include "RaceFixture.h"

#include "platform/physics/Rigidbody.h"

#include <string>

namespace ss::testing {
namespace {

// Hundreds of metres from the route, so a put-back cannot be mistaken for a small movement of the
// car.
constexpr Vec3 kLostPlace{500.0f, 20.0f, 500.0f};

// The three controls that ask for a put-back; each has to have the same effect.
enum class Way { ResetKey, ControllerBack, HudOperation };
// The times when the player is not racing, so that a put-back is neither offered nor carried out.
enum class Phase { BeforeTheStart, AfterTheFinish, WhilePaused };

// The result becomes part of a test's name, where GoogleTest accepts no spaces or punctuation. The
// switch has no default, so compilers can warn when a new value is left out; the return after it
// serves values outside the enum.
const char* wayName(Way way) {
    switch (way) {
        case Way::ResetKey: return "ResetKey";
        case Way::ControllerBack: return "ControllerBack";
        case Way::HudOperation: return "HudOperation";
    }
    return "";
}

const char* phaseName(Phase phase) {
    switch (phase) {
        case Phase::BeforeTheStart: return "BeforeTheStart";
        case Phase::AfterTheFinish: return "AfterTheFinish";
        case Phase::WhilePaused: return "WhilePaused";
    }
    return "";
}

class PutBackTest : public RaceFixture {
protected:
    // The first two go through the input, as a player's press would, while the last calls the
    // manager directly.
    void putBack(Way way) {
        switch (way) {
            case Way::ResetKey: pressKey(data.inputData.resetKey); break;
            case Way::ControllerBack: pressKey(std::string(RG_SceneManager::kResetButton)); break;
            case Way::HudOperation: manager().ResetButton(); break;
        }
    }
    void reach(Phase phase) {
        if (phase == Phase::BeforeTheStart) {
            // The countdown of 20 s outlasts the six seconds that the idle test then waits, so the
            // cars are not released meanwhile.
            buildRace(Options{.readyTime = 20.0f});
            startRace();
            return;
        }
        buildRace();
        releaseCars();
        if (phase == Phase::AfterTheFinish) {
            driveLaps(0, 2);
            // A failed ASSERT in a helper ends the helper, not the test that called it.
            ASSERT_TRUE(racer(0).finishedRace);
        } else {
            manager().PauseButton();
        }
    }
    // The player's car far off the route, turned and moving, after passing waypoint 1.
    void losePlayersCar() {
        // Makes waypoint 1 the last one passed, and so the place to return to. The turn and the
        // speed set below are what the put-back has to undo.
        manager().ChangeTarget(0, 1);
        car(0).transform().setPositionAndRotation(kLostPlace, math::euler(0.0f, 140.0f, 0.0f));
        car(0).getComponent<Rigidbody>()->setVelocity({0.0f, 0.0f, 30.0f});
    }
    bool offered() { return hud().resetButton->activeSelf(); }
    // Frames in which the player's car slides sideways at `speed`, facing along +z or -z.
    void slide(float seconds, float speed, bool facingBack) {
        // Counts on the route running along +z here: yaw 0 faces the right way and 180 the wrong
        // way.
        car(0).transform().setRotation(math::euler(0.0f, facingBack ? 180.0f : 0.0f, 0.0f));
        // Adding 0.5 rounds to the nearest whole frame, since a quotient just under a whole number
        // would lose one: 0.2 s is 12 frames. The car is moved by hand before each frame, at 10
        // m/s by a sixth of a metre.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) {
            car(0).transform().setPosition(car(0).transform().position() + Vec3(speed * kFrame, 0.0f, 0.0f));
            frames(1);
        }
    }
};

class PutBackWaysTest : public PutBackTest, public ::testing::WithParamInterface<Way> {};

TEST_P(PutBackWaysTest, PutsTheCarOnItsLastWaypointFacingTheNextAtRestWithoutProgress) {
    buildRace();
    releaseCars();
    losePlayersCar();
    // Taken before the put-back and compared exactly afterwards, so that being put back can
    // neither gain nor cost a place.
    const float score = racer(0).positionScore;
    putBack(GetParam());
    const Vec3 reached = waypoint(1).transform().position();
    EXPECT_EQ(car(0).transform().position(), reached);
    const Vec3 along = glm::normalize(waypoint(2).transform().position() - reached);
    // A dot product above 0.999 allows under three degrees between the car's nose and the way to
    // waypoint 2.
    EXPECT_GT(glm::dot(car(0).transform().forward(), along), 0.999f);
    EXPECT_EQ(car(0).getComponent<Rigidbody>()->velocity(), Vec3(0.0f));
    EXPECT_EQ(racer(0).nextWP, 1);
    EXPECT_EQ(racer(0).positionScore, score);
    EXPECT_FALSE(manager().wrongWay);
}

INSTANTIATE_TEST_SUITE_P(Controls, PutBackWaysTest,
                         ::testing::Values(Way::ResetKey, Way::ControllerBack, Way::HudOperation),
                         [](const auto& info) { return std::string(wayName(info.param)); });

// The speed and the facing are separate because either one can bring the offer: too slow, or
// turned round at any speed.
struct OfferCase {
    const char* name;
    float speed;  // m/s, sideways
    bool facingBack;
    bool offered;
};

class PutBackOfferTest : public PutBackTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(PutBackOfferTest, OfferedAfterFiveSecondsStuckOrFacingTheWrongWay) {
    const OfferCase& given = GetParam();
    buildRace();
    releaseCars();
    slide(RG_SceneManager::kPutBackOfferSeconds - 0.1f, given.speed, given.facingBack);
    EXPECT_FALSE(offered()) << "offered early";
    // Brings the total from 4.9 to 5.1 s. The count has to carry on across the two calls, as
    // neither is long enough for it alone.
    slide(0.2f, given.speed, given.facingBack);
    EXPECT_EQ(offered(), given.offered);
    if (!given.offered) return;
    manager().ResetButton();
    // No frame has run since ResetButton, so the call itself has to hide the button.
    EXPECT_FALSE(offered()) << "still offered once put back";
}

INSTANTIATE_TEST_SUITE_P(Race, PutBackOfferTest,
                         ::testing::Values(OfferCase{"StandingStill", 0.0f, false, true},
                                           OfferCase{"Crawling", 0.5f * RG_SceneManager::kLostSpeed, false, true},
                                           OfferCase{"DrivingTheWrongWay", 10.0f, true, true},
                                           OfferCase{"DrivingOn", 10.0f, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PutBackTest, DrivingOnForAMomentStartsTheCountAgain) {
    buildRace();
    releaseCars();
    slide(4.0f, 0.0f, false);
    // The car stands for 8 s in all, but this half second at 10 m/s clears the first four, so
    // neither stretch reaches five.
    slide(0.5f, 10.0f, false);
    slide(4.0f, 0.0f, false);
    EXPECT_FALSE(offered());
}

class PutBackIdleTest : public PutBackTest, public ::testing::WithParamInterface<Phase> {};

TEST_P(PutBackIdleTest, NeitherOfferedNorDone) {
    reach(GetParam());
    // Standing for six seconds would bring the offer in a running race, so it is the phase that
    // prevents it here.
    slide(RG_SceneManager::kPutBackOfferSeconds + 1.0f, 0.0f, false);
    EXPECT_FALSE(offered());
    // Moved after the wait, so that the final check concerns the three controls alone. They are
    // tried one after another, and one that worked would take the car back to the route.
    car(0).transform().setPosition(kLostPlace);
    for (Way way : {Way::ResetKey, Way::ControllerBack, Way::HudOperation}) putBack(way);
    EXPECT_EQ(car(0).transform().position(), kLostPlace);
}

INSTANTIATE_TEST_SUITE_P(Race, PutBackIdleTest,
                         ::testing::Values(Phase::BeforeTheStart, Phase::AfterTheFinish, Phase::WhilePaused),
                         [](const auto& info) { return std::string(phaseName(info.param)); });

TEST_F(PutBackTest, APauseHidesTheOfferAndResumingShowsItAgain) {
    buildRace();
    releaseCars();
    slide(RG_SceneManager::kPutBackOfferSeconds + 0.1f, 0.0f, false);
    ASSERT_TRUE(offered());
    manager().PauseButton();
    // The button is brought up to date as a frame runs, even though the pause has stopped the
    // time.
    frames(1);
    EXPECT_FALSE(offered());
    manager().PauseButton();
    // One frame is enough for the offer to return, so the pause has to keep the count: starting
    // again would take another five seconds.
    frames(1);
    EXPECT_TRUE(offered());
}

}  // namespace
}  // namespace ss::testing
