// The handling targets of every player car, driven on the Proving Ground the way a player drives
// it: the driving axes held, the nitro key pressed, frames stepped by hand. Each measurement runs
// once per car and only as long as it needs.
#include "content/proving/ProvingGroundFixture.h"

#include "content/cars/CarTemplates.h"
#include "content/proving/ProvingGroundScene.h"
#include "content/proving/ProvingGroundTrack.h"
#include "data/PrefsKeys.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/ui/Text.h"
#include "vehicle/CarController.h"
#include "vehicle/CarUserControl.h"
#include "vehicle/WheelEffects.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

namespace ss::testing {
namespace {

constexpr int kPlayerCars = 6;  // the content file's cars; the first test notices a change
constexpr float kMetresPerSecondToMph = CarController::kMetresPerSecondToMph;

// What a full-throttle run from rest shows.
struct Acceleration {
    float zeroToSixty = -1.0f;      // seconds; -1 when 60 mph was never reached
    float toEightyPercent = -1.0f;  // seconds to 80 % of the top speed
    float highestShown = 0.0f;      // the highest "Speed Text" reading
    float fastest = 0.0f;           // mph
};

// What one upgrade level can make better or worse; every figure is better when lower.
struct Figures {
    float zeroToSixty = 0.0f;  // seconds
    float stop = 0.0f;         // metres from 60 mph
    float lockRadius = 0.0f;   // metres at 40 mph
};

struct Stop {
    float distance = 0.0f;  // metres from the brake going on to standstill
    float headingChange = 0.0f;
    float sideways = 0.0f;  // metres off the line the car was on
    float from = 0.0f;      // mph as the brake went on
};

class ProvingGroundHandlingTest : public ProvingGroundFixture, public ::testing::WithParamInterface<int> {
protected:
    int car() const { return GetParam(); }

    void storeLevels(int level) {
        using prefs_keys::Upgrade;
        for (Upgrade upgrade :
             {Upgrade::TopSpeed, Upgrade::Torque, Upgrade::Brake, Upgrade::TireTraction, Upgrade::SteerSensitivity}) {
            store->setInt(prefs_keys::upgradeLevel(upgrade, car()), level);
        }
    }

    void storeLevel(prefs_keys::Upgrade upgrade, int level) {
        store->setInt(prefs_keys::upgradeLevel(upgrade, car()), level);
    }

    // The three figures an upgrade can move, from one load: 0-60 from rest, the stop from 60 and
    // the radius of a full-lock turn held at 40 mph.
    Figures measureFigures() {
        loadWithCar(car());
        Figures figures;
        figures.zeroToSixty = accelerate(20.0f, 60.0f).zeroToSixty;
        // Scaled to exactly 60 mph: the run to 60 overshoots by up to a step's gain.
        const Stop stop = brakeFrom(60.0f);
        figures.stop = stop.distance * (60.0f / stop.from) * (60.0f / stop.from);
        throttleTo(40.0f);
        input->holdAxis(Input::kHorizontal, 1.0f);
        float radii = 0.0f;
        constexpr int kSettle = 50, kSamples = 25;
        for (int i = 0; i < kSettle + kSamples; ++i) {
            input->holdAxis(Input::kVertical, std::clamp(0.2f * (40.0f - speedMph()), 0.0f, 1.0f));  // held at 40
            steps(1);
            // At the limit the radius grows with the square of the speed: scaled to 40 mph, so a
            // car that holds a little over it (more torque on the same throttle) is not marked down.
            const float held = glm::length(body().velocity()), forty = 40.0f / kMetresPerSecondToMph;
            if (i >= kSettle) radii += forty * forty / std::max(held * std::abs(body().angularVelocity().y), 1e-3f);
        }
        input->freeAxis(Input::kHorizontal);
        figures.lockRadius = radii / kSamples;
        return figures;
    }

    float shownSpeed() {
        const GameObject* label = engine.scene().find(CarController::kSpeedTextName);
        return label ? std::stof(label->getComponent<Text>()->text()) : -1.0f;
    }

    float forwardSpeed() {
        return glm::dot(body().velocity(), playerCar().transform().forward()) * kMetresPerSecondToMph;
    }

    // Full throttle from rest until the car holds its top speed (or `limit` seconds, or `upTo` mph).
    Acceleration accelerate(float limit = 30.0f, float upTo = 1e9f) {
        Acceleration run;
        const float top = controller().m_Topspeed;
        input->holdAxis(Input::kVertical, 1.0f);
        float heldTop = 0.0f;
        for (float t = kStep; t <= limit && heldTop < 2.0f && speedMph() < upTo; t += kStep) {
            steps(1);
            const float mph = speedMph();
            if (run.zeroToSixty < 0.0f && mph >= 60.0f) run.zeroToSixty = t;
            if (run.toEightyPercent < 0.0f && mph >= 0.8f * top) run.toEightyPercent = t;
            run.highestShown = std::max(run.highestShown, shownSpeed());
            run.fastest = std::max(run.fastest, mph);
            if (mph >= top - 1.0f) heldTop += kStep;
        }
        return run;
    }

    void throttleTo(float mph) {
        input->holdAxis(Input::kVertical, 1.0f);
        for (int i = 0; i < 3000 && speedMph() < mph; ++i) steps(1);
    }

    Stop brakeFrom(float mph) {
        throttleTo(mph);
        const Vec3 start = carPosition();
        const Vec3 heading = playerCar().transform().forward();
        const float from = speedMph();
        input->holdAxis(Input::kVertical, -1.0f);
        for (int i = 0; i < 1000 && forwardSpeed() > 0.05f; ++i) steps(1);
        input->freeAxis(Input::kVertical);
        Stop stop;
        stop.from = from;
        const Vec3 travelled = carPosition() - start;
        stop.distance = glm::dot(travelled, heading);
        stop.sideways = glm::length(travelled - heading * stop.distance);
        stop.headingChange = math::angle(heading, playerCar().transform().forward());
        return stop;
    }

    int wheelsInTheAir() {
        int lifted = 0;
        for (const Ref<WheelCollider>& wheel : controller().m_WheelColliders) lifted += wheel->isGrounded() ? 0 : 1;
        return lifted;
    }

    // Physics steps, out of `count`, in which any wheel smoked, marked the road or squealed,
    // while `drive` sets the axes before each step.
    template <typename Drive>
    int skiddingSteps(int count, Drive drive) {
        int skidding = 0;
        for (int i = 0; i < count; ++i) {
            drive();
            steps(1);
            const auto& effects = controller().m_WheelEffects;
            skidding += std::any_of(effects.begin(), effects.end(), [](const Ref<WheelEffects>& wheel) {
                return wheel->skidding() || wheel->PlayingAudio();
            });
        }
        return skidding;
    }

    void pressNitro(bool down) {
        inputSystem.inject(
            [down](Input& in) { down ? in.keyDown(CarController::kNitroKey) : in.keyUp(CarController::kNitroKey); });
    }
};

using ProvingGroundContentTest = ProvingGroundFixture;

TEST_F(ProvingGroundContentTest, TheHandlingTableCoversEveryPlayerCar) {
    EXPECT_EQ(data.playableVehicles.vehicles.size(), static_cast<std::size_t>(kPlayerCars));
}

TEST_P(ProvingGroundHandlingTest, FullThrottleReachesSixtyInThreeToNineSecondsAndHoldsTheTopSpeed) {
    loadWithCar(car());
    const float top = controller().m_Topspeed;
    const Acceleration run = accelerate();
    SCOPED_TRACE(fmt::format("car {}: 0-60 {:.2f} s, 80% in {:.2f} s, fastest {:.1f} of {:.0f} mph, shown {:.0f}",
                             car(), run.zeroToSixty, run.toEightyPercent, run.fastest, top, run.highestShown));
    EXPECT_GE(run.zeroToSixty, 3.0f);
    EXPECT_LE(run.zeroToSixty, 9.0f);
    EXPECT_GT(run.toEightyPercent, 0.0f);
    EXPECT_LE(run.toEightyPercent, 30.0f);
    EXPECT_LE(run.highestShown, top + 1.0f);
    EXPECT_GT(carPosition().z, 0.0f);
    EXPECT_LT(carPosition().z, ProvingGroundTrack::kStraightEnd);
}

TEST_P(ProvingGroundHandlingTest, NitroLiftsTheSpeedAboveTheTopSpeedUntilTheTankIsEmptyThenItFallsBack) {
    loadWithCar(car());
    const float top = controller().m_Topspeed;
    const float boost = controller().nitroTopSpeed;
    accelerate();
    pressNitro(true);
    steps(1);
    ASSERT_TRUE(controller().nitroOn);
    float peak = 0.0f;
    for (int i = 0; i < 1000 && controller().nitroOn; ++i) {
        steps(1);
        peak = std::max(peak, speedMph());
    }
    EXPECT_FALSE(controller().nitroOn);
    EXPECT_FLOAT_EQ(controller().nitroAmount, 0.0f);
    // The boost eases off at under 1 g: up to 35 mph takes about 2 s.
    seconds(2.5f);
    pressNitro(false);
    steps(1);
    SCOPED_TRACE(fmt::format("car {}: nitro peak {:.1f} over {:.0f} (+{:.0f}), after {:.1f}", car(), peak, top, boost,
                             speedMph()));
    EXPECT_GT(peak, top + 0.6f * boost);
    EXPECT_LE(peak, top + boost + 1.0f);
    EXPECT_LE(speedMph(), top + 1.0f);
    EXPECT_FLOAT_EQ(controller().m_Topspeed, top);
}

TEST_P(ProvingGroundHandlingTest, WhenTheNitroBurnEndsTheSpeedFallsAtNoMoreThanOneG) {
    loadWithCar(car());
    accelerate();
    pressNitro(true);
    steps(1);
    ASSERT_TRUE(controller().nitroOn);
    for (int i = 0; i < 1000 && controller().nitroOn; ++i) steps(1);
    const float boosted = speedMph();
    float previous = boosted, steepest = 0.0f;
    for (int i = 0; i < 150; ++i) {
        steps(1);
        steepest = std::max(steepest, (previous - speedMph()) / kMetresPerSecondToMph / kStep);
        previous = speedMph();
    }
    pressNitro(false);
    SCOPED_TRACE(fmt::format("car {}: burn ended at {:.1f} mph, steepest fall {:.2f} m/s2, {:.1f} mph after 3 s", car(),
                             boosted, steepest, speedMph()));
    EXPECT_LE(steepest, 9.81f * 1.02f);
    EXPECT_LE(speedMph(), controller().m_Topspeed + 1.0f);
}

TEST_P(ProvingGroundHandlingTest, ReverseBacksUpAtNoMoreThanThirtyPercentOfTheTopSpeed) {
    loadWithCar(car());
    input->holdAxis(Input::kVertical, -1.0f);
    float fastest = 0.0f;
    for (int i = 0; i < 600; ++i) {
        steps(1);
        fastest = std::max(fastest, -forwardSpeed());
    }
    SCOPED_TRACE(fmt::format("car {}: reverse up to {:.1f} of {:.0f} mph", car(), fastest, controller().m_Topspeed));
    EXPECT_GT(fastest, 5.0f);
    EXPECT_LE(fastest, 0.3f * controller().m_Topspeed);
}

TEST_P(ProvingGroundHandlingTest, FullBrakeFromSixtyStopsStraightWithinFortyFiveMetres) {
    loadWithCar(car());
    const Stop stop = brakeFrom(60.0f);
    SCOPED_TRACE(fmt::format("car {}: brake 60-0 {:.1f} m, heading {:.2f} deg, sideways {:.2f} m", car(), stop.distance,
                             stop.headingChange, stop.sideways));
    EXPECT_LE(stop.distance, 45.0f);
    EXPECT_GT(stop.distance, 10.0f);
    EXPECT_LT(stop.headingChange, 3.0f);
    EXPECT_LT(stop.sideways, 1.0f);
}

TEST_P(ProvingGroundHandlingTest, FullLockAtFortyNeitherFlipsTheCarNorLiftsMoreThanOneWheel) {
    loadWithCar(car());
    throttleTo(40.0f);
    input->holdAxis(Input::kVertical, 0.0f);  // off the throttle, as into a hairpin
    input->holdAxis(Input::kHorizontal, 1.0f);
    int mostLifted = 0;
    float lowestUp = 1.0f, turned = 0.0f;
    for (int i = 0; i < 200; ++i) {
        steps(1);
        mostLifted = std::max(mostLifted, wheelsInTheAir());
        lowestUp = std::min(lowestUp, playerCar().transform().up().y);
        turned += glm::degrees(body().angularVelocity().y) * kStep;
    }
    SCOPED_TRACE(fmt::format("car {}: lock at 40: lifted {}, lowest up {:.3f}, turned {:.0f} deg, down to {:.1f} mph",
                             car(), mostLifted, lowestUp, turned, speedMph()));
    EXPECT_LE(mostLifted, 1);
    EXPECT_GT(lowestUp, 0.9f);  // never tipped past 25 degrees
    EXPECT_GT(turned, 90.0f);   // it did turn, to the right
}

// A player steering to full lock at top speed, the throttle still down, gets a push or a slide
// that the car holds, not a spin: with no upgrades and with every upgrade at level 9.
TEST_P(ProvingGroundHandlingTest, FullLockAtTopSpeedPushesOrSlidesButNeverSpins) {
    for (const int level : {0, 9}) {
        storeLevels(level);
        loadWithCar(car());
        accelerate();
        input->holdAxis(Input::kHorizontal, -1.0f);  // to the left, where the land is open
        float widestSlip = 0.0f, turned = 0.0f;
        for (int i = 0; i < 150; ++i) {
            steps(1);
            const Vec3 travel = body().velocity();
            const Vec3 nose = playerCar().transform().forward();
            widestSlip = std::max(widestSlip, math::angle(Vec3(nose.x, 0.0f, nose.z), Vec3(travel.x, 0.0f, travel.z)));
            turned -= glm::degrees(body().angularVelocity().y) * kStep;
        }
        SCOPED_TRACE(fmt::format(
            "car {} at level {}: full lock at top speed: slip up to {:.1f} deg, turned {:.0f} deg, down to {:.1f} mph",
            car(), level, widestSlip, turned, speedMph()));
        EXPECT_LT(widestSlip, 20.0f);
        EXPECT_GT(turned, 30.0f);  // it did turn, to the left
    }
}

// Smoke, marks and squeal come from the slip the tyres reach: every car skids cornering at its
// limit and braking hard, and none skids driven gently.
TEST_P(ProvingGroundHandlingTest, TheTyresSkidCorneringAtTheLimitAndBrakingHardButNotDrivenGently) {
    struct Manoeuvre {
        const char* name;
        float upTo;                         // mph reached at full throttle first
        float steering, throttle, holdMph;  // then held for two seconds; holdMph > 0 throttles to that speed
        bool skids;
    };
    const Manoeuvre manoeuvres[] = {
        {"full lock held at 40 mph", 40.0f, 1.0f, 0.0f, 40.0f, true},
        {"full brake from 60 mph", 60.0f, 0.0f, -1.0f, 0.0f, true},
        {"a gentle bend at 30 mph", 30.0f, 0.1f, 0.0f, 30.0f, false},
        {"a gentle brake from 40 mph", 40.0f, 0.0f, -0.15f, 0.0f, false},
        {"a gentle start", 0.0f, 0.0f, 0.3f, 0.0f, false},
    };
    for (const Manoeuvre& m : manoeuvres) {
        loadWithCar(car());
        throttleTo(m.upTo);
        input->holdAxis(Input::kHorizontal, m.steering);
        auto hold = [&] {
            const float throttle = m.holdMph > 0.0f ? std::clamp(0.2f * (m.holdMph - speedMph()), 0.0f, 1.0f)
                                                    : m.throttle;
            input->holdAxis(Input::kVertical, throttle);
        };
        skiddingSteps(5, hold);  // what the full-throttle run-up left is not the manoeuvre's
        const int skidding = skiddingSteps(100, hold);
        input->freeAxis(Input::kHorizontal);
        SCOPED_TRACE(fmt::format("car {}, {}: skidding in {} of 100 steps", car(), m.name, skidding));
        if (m.skids) {
            EXPECT_GT(skidding, 10);
        } else {
            EXPECT_EQ(skidding, 0);
        }
    }
}

TEST_P(ProvingGroundHandlingTest, AtRestOnTheFlatItMovesLessThanACentimetreInAMinute) {
    loadWithCar(car());
    seconds(1.0f);
    const Vec3 parked = carPosition();
    seconds(60.0f);
    SCOPED_TRACE(fmt::format("car {}: creep {:.5f} m", car(), glm::distance(carPosition(), parked)));
    EXPECT_LT(glm::distance(carPosition(), parked), 0.01f);
}

TEST_P(ProvingGroundHandlingTest, LevelNineInEveryUpgradeBeatsLevelZeroOnTopSpeedSixtyAndBraking) {
    loadWithCar(car());
    const Acceleration base = accelerate();
    loadWithCar(car());
    const Stop baseStop = brakeFrom(60.0f);
    storeLevels(9);
    loadWithCar(car());
    const Acceleration upgraded = accelerate();
    loadWithCar(car());
    const Stop upgradedStop = brakeFrom(60.0f);
    SCOPED_TRACE(
        fmt::format("car {}: level 9: fastest {:.1f} vs {:.1f}, 0-60 {:.2f} vs {:.2f}, brake {:.1f} vs {:.1f} m", car(),
                    upgraded.fastest, base.fastest, upgraded.zeroToSixty, base.zeroToSixty, upgradedStop.distance,
                    baseStop.distance));
    EXPECT_GT(upgraded.fastest, base.fastest + 20.0f);
    EXPECT_LT(upgraded.zeroToSixty, base.zeroToSixty - 0.1f);
    EXPECT_LT(upgradedStop.distance, baseStop.distance - 2.0f);
    EXPECT_LT(upgradedStop.headingChange, 3.0f);
}

// Each paid level must improve what it sells (or leave it, where the figure is not its own) and
// never cost another figure more than 2 %, against level 0 and against the level below.
TEST_P(ProvingGroundHandlingTest, NoUpgradeLevelMakesItsOwnFigureWorseNorAnotherMoreThanTwoPercentWorse) {
    using prefs_keys::Upgrade;
    struct Sold {
        Upgrade upgrade;
        const char* name;
        float Figures::*own;
        float Figures::*alsoOwn;  // or nullptr
    };
    // The tyres sell grip and traction: a tighter turn and the power put down. Where the brakes
    // cannot lock the wheels, grip leaves the stop alone (within the 2 %).
    const Sold table[] = {{Upgrade::Torque, "acceleration", &Figures::zeroToSixty, nullptr},
                          {Upgrade::Brake, "brakes", &Figures::stop, nullptr},
                          {Upgrade::TireTraction, "tyres", &Figures::zeroToSixty, &Figures::lockRadius},
                          {Upgrade::SteerSensitivity, "steering", &Figures::lockRadius, nullptr}};
    constexpr float Figures::*kEveryFigure[] = {&Figures::zeroToSixty, &Figures::stop, &Figures::lockRadius};
    constexpr const char* kFigureNames[] = {"0-60 s", "stop m", "lock radius m"};
    const Figures base = measureFigures();
    for (const Sold& sold : table) {
        Figures previous = base;
        for (int level = 1; level <= prefs_values::topUpgradeLevel; ++level) {
            storeLevel(sold.upgrade, level);
            const Figures now = measureFigures();
            for (int f = 0; f < 3; ++f) {
                const float Figures::*figure = kEveryFigure[f];
                SCOPED_TRACE(fmt::format("car {}, {} level {}: {} {:.3f} (level 0 {:.3f}, previous {:.3f})", car(),
                                         sold.name, level, kFigureNames[f], now.*figure, base.*figure,
                                         previous.*figure));
                const bool own = sold.own == figure || sold.alsoOwn == figure;
                EXPECT_LE(now.*figure, (own ? 1.001f : 1.02f) * previous.*figure);
                EXPECT_LE(now.*figure, 1.02f * base.*figure);
            }
            previous = now;
        }
        storeLevel(sold.upgrade, 0);
    }
}

TEST_P(ProvingGroundHandlingTest, DrivenIntoTheEndWallAtNinetyMetresASecondItNeitherPassesNorFallsThrough) {
    loadWithCar(car());
    playerCar().getComponent<CarUserControl>()->setEnabled(false);  // nothing caps the speed
    const BoxCollider& shell =
        *playerCar().transform().find(CarTemplates::kBodyColliderName)->gameObject().getComponent<BoxCollider>();
    const Vec3 nose{0.0f, shell.center.y, shell.center.z + 0.5f * shell.size.z};
    playerCar().transform().setPosition({0.0f, 0.05f, ProvingGroundTrack::kEndWallZ - 60.0f});
    body().setVelocity({0.0f, 0.0f, 90.0f});
    float furthest = 0.0f, lowest = body().worldCenterOfMass().y;
    for (int i = 0; i < 150; ++i) {
        steps(1);
        furthest = std::max(furthest, playerCar().transform().transformPoint(nose).z);
        lowest = std::min(lowest, body().worldCenterOfMass().y);
    }
    const float nearFace = ProvingGroundTrack::kEndWallZ - 0.5f * ProvingGroundTrack::kEndWallThickness;
    const float farFace = ProvingGroundTrack::kEndWallZ + 0.5f * ProvingGroundTrack::kEndWallThickness;
    SCOPED_TRACE(fmt::format("car {}: wall: nose {:.2f} (face {:.2f}), lowest centre of mass {:.3f}, rests at {:.3f}",
                             car(), furthest, nearFace, lowest, carPosition().y));
    EXPECT_LT(furthest, farFace);  // dents in for a substep at most, never through
    EXPECT_LT(playerCar().transform().transformPoint(nose).z, nearFace + 0.05f);
    EXPECT_GT(lowest, 0.1f);
    EXPECT_NEAR(carPosition().y, 0.0f, 0.05f);  // back on its wheels on the ground
}

INSTANTIATE_TEST_SUITE_P(EveryPlayerCar, ProvingGroundHandlingTest, ::testing::Range(0, kPlayerCars));

}  // namespace
}  // namespace ss::testing
