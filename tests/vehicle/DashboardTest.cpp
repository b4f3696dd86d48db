/*
 * Checks what a car writes to the dashboard: the unit label, speed, gear and rev gauge. The
 * widgets are created under the names the controller looks for, and they come before the car so
 * that they are there to be found. Most tests then use moveAt, which sets a velocity and calls
 * Move once without stepping the world, so the readings follow from exact speeds. The last two
 * tests cover widgets the car must leave alone and a car with no dashboard at all.
 */
#include "support/VehicleFixture.h"

#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "vehicle/CarController.h"

namespace ss::testing {
namespace {

// Multiplying m/s by this gives mph, so the tests divide an mph figure by it to get a velocity.
constexpr float kMph = CarController::kMetresPerSecondToMph;

class DashboardTest : public VehicleFixture {
protected:
    // Plain pointers into the scene; they are good only until the objects are destroyed, as the
    // first test does at the end of each round.
    struct Widgets {
        Text* unit = nullptr;
        Text* speed = nullptr;
        Text* gear = nullptr;
        Slider* rpm = nullptr;
    };

    Widgets dashboard() {
        Scene::BuildScope build(scene());
        auto text = [&](std::string_view name) {
            return &scene().createObject(std::string(name)).addComponent<Text>();
        };
        Widgets widgets;
        widgets.unit = text(CarController::kSpeedUnitTextName);
        widgets.speed = text(CarController::kSpeedTextName);
        widgets.gear = text(CarController::kGearTextName);
        widgets.rpm = &scene().createObject(std::string(CarController::kRpmSliderName)).addComponent<Slider>();
        return widgets;
    }
    CarController& carOnDashboard() { return parkedCar(car); }
    // No physics step runs between the two lines, so Move sees exactly the speed given. Each call
    // lets the gearbox change by one gear at most, so a higher gear takes several calls.
    void moveAt(CarController& controller, float metresPerSecond, float accel, float footbrake = 0.0f) {
        car.body->setVelocity({0.0f, 0.0f, metresPerSecond});
        controller.Move(0.0f, accel, footbrake, 0.0f);
    }

    VehicleTestCar car;
};

TEST_F(DashboardTest, EveryCarFindsTheWidgetsByNameAndLabelsItsUnit) {
    for (const auto& [type, label] :
         {std::pair{CarController::SpeedType::MPH, "MPH"}, std::pair{CarController::SpeedType::KPH, "KPH"}}) {
        SCOPED_TRACE(label);
        const Widgets widgets = dashboard();
        flatGround();
        car = buildCar();
        CarController& controller = addCarController(car);
        // Set before the first step, so the unit label is written for this type and not for the
        // default one.
        controller.m_SpeedType = type;
        steps(1);
        EXPECT_EQ(controller.speedText.get(), widgets.speed);
        EXPECT_EQ(controller.gearText.get(), widgets.gear);
        EXPECT_EQ(controller.RPMSlider.get(), widgets.rpm);
        EXPECT_EQ(controller.distanceMetricText.get(), widgets.unit);
        EXPECT_EQ(widgets.unit->text(), label);
        // The next round creates everything again under the same names, and a widget or ground
        // left over could be found in place of the new one. The step after the loop runs before
        // anything is rebuilt.
        for (GameObject* object :
             {&widgets.unit->gameObject(), &widgets.speed->gameObject(), &widgets.gear->gameObject(),
              &widgets.rpm->gameObject(), car.root, scene().find("Ground")}) {
            engine.destroy(*object);
        }
        steps(1);
    }
}

TEST_F(DashboardTest, SpeedReadsWholeUnitsOfTheCarsSpeedType) {
    struct Case {
        CarController::SpeedType type;
        float metresPerSecond;
        const char* shown;
    };
    // 87.6 and 87.4 fall on either side of a half, which shows rounding to the nearest unit rather
    // than cutting off. In the last row 25 m/s times 3.6 is 90 km/h.
    const Case cases[] = {
        {CarController::SpeedType::MPH, 87.6f / kMph, "88"},
        {CarController::SpeedType::MPH, 87.4f / kMph, "87"},
        {CarController::SpeedType::MPH, 0.0f, "0"},
        {CarController::SpeedType::KPH, 25.0f, "90"},
    };
    const Widgets widgets = dashboard();
    CarController& controller = carOnDashboard();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // The type changes on the same car from row to row, so the unit has to be read on every
        // Move and not once at the start.
        controller.m_SpeedType = c.type;
        moveAt(controller, c.metresPerSecond, 0.0f);
        EXPECT_EQ(widgets.speed->text(), c.shown);
    }
}

TEST_F(DashboardTest, GearShowsTheNumberWithTheThrottleOpenAndRorNOtherwise) {
    const Widgets widgets = dashboard();
    CarController& controller = carOnDashboard();
    // At rest the gear index is 0, and the text shows the index plus one.
    moveAt(controller, 0.0f, 0.5f);
    EXPECT_EQ(widgets.gear->text(), "1");
    moveAt(controller, 0.0f, 0.0f);
    EXPECT_EQ(widgets.gear->text(), "N");
    moveAt(controller, 0.0f, 0.0f, -1.0f);  // braking into reverse
    ASSERT_TRUE(controller.reversing);
    EXPECT_EQ(widgets.gear->text(), "R");
    moveAt(controller, 0.0f, 0.5f, -1.0f);  // the throttle open wins
    EXPECT_EQ(widgets.gear->text(), "1");

    // Into the third gear (index 2), one change per step.
    for (int i = 0; i < 2; ++i) moveAt(controller, 55.0f / kMph, 1.0f);
    ASSERT_EQ(controller.GearNumber(), 2);
    EXPECT_EQ(widgets.gear->text(), "3");
    // At rest a closed throttle gave N, but at 55 mph the same input leaves the 3 standing.
    moveAt(controller, 55.0f / kMph, 0.0f);  // lifting off keeps the last text
    EXPECT_EQ(widgets.gear->text(), "3");
}

TEST_F(DashboardTest, RpmGaugeFollowsTheGearFactorAndRunsBackwardsInAKphCarsFourthGear) {
    const Widgets widgets = dashboard();
    CarController& controller = carOnDashboard();
    moveAt(controller, 10.0f / kMph, 1.0f);
    EXPECT_GT(controller.GearFactor(), 0.0f);
    // For an mph car in first gear the gauge is the gear factor itself.
    EXPECT_FLOAT_EQ(widgets.rpm->value(), controller.GearFactor());

    controller.m_SpeedType = CarController::SpeedType::KPH;
    controller.m_Topspeed = 160.0f;
    // Speed in mph over the top speed in km/h: the cap (160 km/h = 99.4 mph) sits at 0.62, in
    // the fourth band (0.6 .. 0.8). Up there from the first gear in three steps, then let the
    // gear factor settle near the bottom of the band before it rises.
    const auto atFraction = [](float f) { return f * 160.0f / kMph; };
    // The first three calls change up and the rest let the factor settle. The fraction 0.602 lies
    // 0.002 into a band 0.2 wide, so the factor comes to rest near 0.01, under the 0.02 checked
    // below.
    for (int i = 0; i < 60; ++i) moveAt(controller, atFraction(0.602f), 1.0f);
    ASSERT_EQ(controller.GearNumber(), 3);
    float previousFactor = controller.GearFactor();
    ASSERT_LT(previousFactor, 0.02f);
    for (int i = 0; i < 10; ++i) {
        // 0.618 is further up the same band, about 0.09 of the way, and still below the cap. The
        // factor closes in on that gradually, so it is higher after each of the ten calls.
        moveAt(controller, atFraction(0.618f), 1.0f);
        EXPECT_GT(controller.GearFactor(), previousFactor);
        previousFactor = controller.GearFactor();
        // The gauge falls as the factor rises: a factor of 0.05 reads 0.85.
        EXPECT_FLOAT_EQ(widgets.rpm->value(), 0.9f - controller.GearFactor());
    }
}

TEST_F(DashboardTest, ClearedFlagsLeaveTheWidgetsAloneButAssignedWidgetsStillRead) {
    const Widgets widgets = dashboard();
    // Marker texts, so that any write by the car would show.
    widgets.unit->setText("unit");
    widgets.speed->setText("speed");
    flatGround();
    car = buildCar();
    CarController& controller = addCarController(car);
    // Cleared before the first step, while the car has not yet had a step in which to look for its
    // widgets.
    controller.autoFindDistanceMetricText = controller.autoFindSpeedText = false;
    controller.autoFindGearText = controller.autoFindRPMSlider = false;
    Text* ownSpeed = nullptr;
    {
        Scene::BuildScope build(scene());
        ownSpeed = &scene().createObject("Own Speed").addComponent<Text>();
    }
    // Assigned by hand: the flags govern only the search, and a widget that is set is still
    // written to.
    controller.speedText = ownSpeed;
    seconds(0.1f);
    EXPECT_FALSE(controller.gearText);
    EXPECT_FALSE(controller.RPMSlider);
    moveAt(controller, 20.0f, 1.0f);
    EXPECT_EQ(widgets.unit->text(), "unit");
    EXPECT_EQ(widgets.speed->text(), "speed");
    EXPECT_EQ(widgets.gear->text(), "");
    // 20 m/s is 44.7 mph, which rounds to 45.
    EXPECT_EQ(ownSpeed->text(), "45");  // 20 m/s
}

TEST_F(DashboardTest, WithoutADashboardTheCarStillDrives) {
    CarController& controller = carOnDashboard();
    // Confirms that no widget was found, so the hundred Move calls below run with the reference
    // empty.
    EXPECT_FALSE(controller.speedText);
    for (int i = 0; i < 100; ++i) {
        controller.Move(0.0f, 1.0f, 0.0f, 0.0f);
        steps(1);
    }
    EXPECT_GT(controller.CurrentSpeed(), 10.0f);
}

}  // namespace
}  // namespace ss::testing
