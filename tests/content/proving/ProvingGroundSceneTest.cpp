// The "Proving Ground" as a player meets it: the grounds it promises (a straight of over 2 km on
// solid ground, the skid pad, the ramp, the weight pickup, the fences, cones), the player's stored
// car on the start line with its input, chase view and ears, the dashboard, and the touch controls.
#include "content/cars/CarTemplates.h"
#include "content/kit/CarInputControls.h"
#include "content/kit/Dashboard.h"
#include "content/proving/ProvingGroundFixture.h"
#include "content/proving/ProvingGroundScene.h"
#include "content/proving/ProvingGroundTrack.h"
#include "data/PrefsKeys.h"
#include "data/SceneTags.h"
#include "platform/audio/AudioListener.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderEnvironment.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "vehicle/CarController.h"
#include "vehicle/CarUserControl.h"
#include "vehicle/RG_CarCamera.h"
#include "world/TrafficCone.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace ss::testing {
namespace {

using ::testing::HasSubstr;

// Tests call loadWithCar() first, then either probe the grounds with groundBelow() or send the car
// at something with launch(). Both work on the scene that is loaded at that moment.
class ProvingGroundSceneTest : public ProvingGroundFixture {
protected:
    // The nearest solid surface straight below `point`, ignoring trigger volumes and cars.
    std::optional<RaycastHit> groundBelow(const Vec3& point) {
        // The ray runs from 50 m above the point to 50 m below it, so for y = 0 it covers heights
        // 50 to -50. It finds a surface higher than the point too, which is how the ramp is
        // measured from its foot.
        return physics.world().raycast(point + Vec3(0.0f, 50.0f, 0.0f), -math::kUp, 100.0f, false);
    }
    GameObject* find(std::string_view name) { return engine.scene().find(name); }
    static void pressDown(EventTrigger& trigger) {
        // Runs the pointer-down callbacks directly, so the button's place on the screen and what
        // covers it play no part.
        for (const EventTrigger::Entry& entry : trigger.triggers) {
            if (entry.eventID == EventTriggerType::PointerDown) entry.callback.invoke(PointerEventData{});
        }
    }
    // The car placed at `position` facing along +z at `speed` metres a second, driven by nothing.
    void launch(const Vec3& position, float speed) {
        // Off before the push, so that the player's control neither drives the car nor caps its
        // speed on the way.
        playerCar().getComponent<CarUserControl>()->setEnabled(false);
        // Only the position changes. The car faces +z because it was loaded that way, so launch it
        // before anything has turned it.
        playerCar().transform().setPosition(position);
        body().setVelocity({0.0f, 0.0f, speed});
    }
};

TEST_F(ProvingGroundSceneTest, TheStraightRunsOverTwoKilometresOnSolidFlatGroundAndTheGroundsReachOut) {
    loadWithCar(0);
    EXPECT_GE(ProvingGroundTrack::kStraightEnd - 0.0f, 2000.0f);
    ASSERT_NE(find(ProvingGroundTrack::kStraightName), nullptr);
    // Samples every 250 m, starting a metre in so that the first ray does not fall on the very
    // edge of the ground.
    for (float z = ProvingGroundTrack::kStraightStart + 1.0f; z < ProvingGroundTrack::kEndWallZ; z += 250.0f) {
        for (float x : {-0.5f * ProvingGroundTrack::kStraightWidth, 0.0f, 0.5f * ProvingGroundTrack::kStraightWidth}) {
            // Leaves out the middle line at every z below 0; the two sides are still sampled
            // there.
            if (z < 0.0f && x == 0.0f) continue;  // the player's car stands there
            const std::optional<RaycastHit> hit = groundBelow({x, 0.0f, z});
            ASSERT_TRUE(hit) << x << ", " << z;
            EXPECT_NEAR(hit->point.y, 0.0f, 1e-3f) << x << ", " << z;
            // The normal's y is the cosine of the slope, so 1e-4 allows a tilt of about 0.8
            // degrees.
            EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
        }
    }
    // A ground plan position: its y is the world's z.
    const Vec2 pad = ProvingGroundTrack::kSkidPadCentre;
    ASSERT_TRUE(groundBelow({pad.x, 0.0f, pad.y}));
    EXPECT_NEAR(groundBelow({pad.x, 0.0f, pad.y})->point.y, 0.0f, 1e-3f);
    EXPECT_NE(find(ProvingGroundTrack::kSkidPadName), nullptr);
    EXPECT_NE(find(ProvingGroundTrack::kPaddockName), nullptr);
}

TEST_F(ProvingGroundSceneTest, TheRampRisesFromTheGroundToItsDeck) {
    loadWithCar(0);
    const Vec3 foot = ProvingGroundTrack::kRampFoot;
    // Halfway along an even slope the height must be half the top's: a ramp 2 m high would give 1
    // m here.
    const std::optional<RaycastHit> slope =
        groundBelow(foot + Vec3(0.0f, 0.0f, 0.5f * ProvingGroundTrack::kRampLength));
    // One metre beyond the slope's length, so the ray lands on the deck and not on the edge where
    // the two meet.
    const std::optional<RaycastHit> deck = groundBelow(foot + Vec3(0.0f, 0.0f, ProvingGroundTrack::kRampLength + 1.0f));
    ASSERT_TRUE(slope && deck);
    EXPECT_NEAR(slope->point.y, 0.5f * ProvingGroundTrack::kRampTop, 0.01f);
    EXPECT_NEAR(deck->point.y, ProvingGroundTrack::kRampTop, 0.01f);
    EXPECT_EQ(deck->gameObject()->name(), ProvingGroundTrack::kRampName);
}

TEST_F(ProvingGroundSceneTest, DrivingThroughTheWeightPickupMakesTheCarLightThenHeavyOnTheRoad) {
    loadWithCar(0);
    const float templateMass = body().mass();
    ASSERT_EQ(find(ProvingGroundTrack::kPickupName)->tag(), SceneTags::kWeightPickup);
    // The subtraction cancels the pickup's height and backs off 20 m, so the car starts on the
    // ground in front of it. At 15 m/s the 1.6 s below cover about 24 m, enough to carry the car
    // through the centre.
    launch(ProvingGroundTrack::kPickupCentre - Vec3(0.0f, ProvingGroundTrack::kPickupCentre.y, 20.0f), 15.0f);
    seconds(1.6f);
    EXPECT_FLOAT_EQ(body().mass(), 800.0f) << "template mass " << templateMass;
    // The mass changes a second time with no further pickup, so this wait has to outlast the first
    // effect.
    seconds(2.0f);
    EXPECT_FLOAT_EQ(body().mass(), 200.0f);
    EXPECT_FLOAT_EQ(controller().m_Downforce, 1000.0f);
}

TEST_F(ProvingGroundSceneTest, ScrapingTheSideFenceThrowsSparks) {
    loadWithCar(0);
    GameObject* sparks = playerCar().transform().find("Sparks") ? &playerCar().transform().find("Sparks")->gameObject()
                                                                : nullptr;
    ASSERT_NE(sparks, nullptr);
    EXPECT_FALSE(sparks->activeSelf());
    // Alongside the fence, sliding into it.
    launch({ProvingGroundTrack::kSideFenceX - 2.5f, 0.02f, ProvingGroundTrack::kSideFenceStart + 50.0f}, 20.0f);
    // Replaces the straight push from launch(). At 4 m/s sideways the 2.5 m from the car's centre
    // to the fence take about 0.6 s, and the car's own width brings contact sooner.
    body().setVelocity({4.0f, 0.0f, 20.0f});
    bool sparked = false;
    // Looks after every step and stops at the first spark, since sparks that had already gone out
    // would be missed by one look at the end.
    for (int i = 0; i < 100 && !sparked; ++i) {
        steps(1);
        sparked = sparks->activeSelf();
    }
    EXPECT_TRUE(sparked);
    EXPECT_LT(carPosition().x, ProvingGroundTrack::kSideFenceX);  // the fence held it
    for (GameObject* fence : engine.scene().findAllWithTag(SceneTags::kFence)) {
        EXPECT_NE(fence->getComponent<BoxCollider>(), nullptr);
    }
}

TEST_F(ProvingGroundSceneTest, ACarDrivingIntoAConeKnocksItOver) {
    loadWithCar(0);
    std::vector<TrafficCone*> cones = engine.scene().findObjectsOfType<TrafficCone>();
    // More than one cone is needed, because the first is hit and the last has to stay standing.
    ASSERT_GE(cones.size(), 10u);
    TrafficCone& cone = *cones.front();
    // Copied before the impact, to tell afterwards which way the cone went.
    const Vec3 standing = cone.transform().position();
    // Starts 15 m short of the cone and just above the ground. At 12 m/s the car arrives after
    // about 1.25 s, which leaves some 0.75 s of the wait for the cone to fall.
    launch(standing - Vec3(0.0f, standing.y - 0.02f, 15.0f), 12.0f);
    seconds(2.0f);
    EXPECT_TRUE(cone.knockedOver());
    // Below 0.1 the cone leans more than about 84 degrees from upright.
    EXPECT_LT(cone.transform().up().y, 0.1f);
    EXPECT_GT(cone.transform().position().z, standing.z);
    // A cone the car did not touch stays up, so the fall came from the hit and not from the cones
    // settling.
    EXPECT_FALSE(cones.back()->knockedOver());
}

TEST_F(ProvingGroundSceneTest, TheStoredCarStandsOnTheStartLineWithItsUpgradesInputAndTheChaseView) {
    // Levels are kept per car and must be in the store before the load, as the car takes them up
    // when it starts.
    store->setInt(prefs_keys::upgradeLevel(prefs_keys::Upgrade::TopSpeed, 3), 4);
    loadWithCar(3);
    seconds(1.0f);
    const VehicleTemplate& car = data.playableVehicles.vehicles[3];
    // Every level adds the same bonus: with a bonus of 5, level 4 would add 20.
    EXPECT_FLOAT_EQ(controller().m_Topspeed, car.m_Topspeed + 4.0f * car.levelBonusTopSpeed);
    EXPECT_NEAR(carPosition().z, ProvingGroundScene::kSpawnPosition.z, 0.05f);
    EXPECT_NEAR(carPosition().y, 0.0f, 0.02f);  // settled on its wheels
    EXPECT_TRUE(playerCar().getComponent<CarUserControl>()->isActiveAndEnabled());

    const Camera* main = Camera::main(engine.scene());
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->gameObject().name(), CarTemplates::kChaseCameraName);
    // The car faces +z, so the distance from camera to car along +z is positive only with the
    // camera behind.
    EXPECT_GT(glm::dot(playerCar().transform().position() - main->transform().position(), math::kForward),
              2.0f);  // behind it
    std::size_t listening = 0;
    for (AudioListener* listener : engine.scene().findObjectsOfType<AudioListener>())
        listening += listener->isActiveAndEnabled() ? 1 : 0;
    // Other listeners may exist as long as they are switched off; exactly one may hear.
    EXPECT_EQ(listening, 1u);
    EXPECT_NE(engine.scene().findObjectOfType<Light>(), nullptr);
    EXPECT_NE(engine.scene().findObjectOfType<RenderEnvironment>(), nullptr);
}

TEST_F(ProvingGroundSceneTest, ASavedCarTheContentDoesNotHaveFallsBackToTheFirstWithAWarning) {
    std::vector<std::string> warnings;
    log.setLevel(Log::Level::Warning);
    // In place before the load, because the warning comes while the scene is being set up.
    log.setSink([&](Log::Level level, std::string_view message) {
        if (level == Log::Level::Warning) warnings.emplace_back(message);
    });
    loadWithCar(17);
    EXPECT_FLOAT_EQ(controller().m_Topspeed, data.playableVehicles.vehicles[0].m_Topspeed);
    // The message has to name the number that was asked for.
    EXPECT_THAT(warnings, ::testing::Contains(HasSubstr("17")));
}

TEST_F(ProvingGroundSceneTest, TheDashboardShowsTheCarsReadOutsAndTheNitroTankFull) {
    loadWithCar(1);
    input->holdAxis(Input::kVertical, 1.0f);
    // Three seconds of throttle take the read-outs off their resting values, so a label that never
    // updates would not match.
    seconds(3.0f);
    const auto label = [this](std::string_view name) { return find(name)->getComponent<Text>()->text(); };
    EXPECT_EQ(label(CarController::kSpeedTextName), std::to_string(std::lround(controller().speed)));
    EXPECT_EQ(label(CarController::kSpeedUnitTextName), "MPH");
    // GearNumber() counts from 0 and the dashboard from 1, so first gear shows "1".
    EXPECT_EQ(label(CarController::kGearTextName), std::to_string(controller().GearNumber() + 1));
    const Slider& nitro = *find(CarController::kNitroSliderName)->getComponent<Slider>();
    EXPECT_FLOAT_EQ(nitro.maxValue(), controller().nitroDuration);
    // The nitro key was not pressed during the run, so the tank is still full.
    EXPECT_NEAR(nitro.value(), controller().nitroDuration, 0.1f);
    EXPECT_FALSE(nitro.interactable());
    EXPECT_GT(find(CarController::kRpmSliderName)->getComponent<Slider>()->value(), 0.0f);
    EXPECT_EQ(find(CarInputControls::kName), nullptr);  // no touch controls on the desktop
}

TEST_F(ProvingGroundSceneTest, OnATouchDeviceTheOnScreenControlsDriveAndTheNitroButtonLightsTheNitro) {
    // Set before the load, so that the scene is built for a touch device.
    input->setTouchDevice(true);
    loadWithCar(0);
    ASSERT_NE(find(CarInputControls::kName), nullptr);
    EventTrigger& nitroButton = *find(CarInputControls::kNitroButtonName)->getComponent<EventTrigger>();
    pressDown(nitroButton);
    // No step runs between the press and this check: the button's callback must light the nitro
    // itself.
    EXPECT_TRUE(controller().nitroOn);
    EXPECT_TRUE(controller().nitroFX->activeSelf());
    const RG_CarCamera* rig = engine.scene().findObjectOfType<RG_CarCamera>();
    ASSERT_NE(rig, nullptr);
    EXPECT_TRUE(rig->mobile);
    // The read-outs move above the steering buttons, clear of the pedals and of the car between them.
    const RectTransform& panel = RectTransform::of(*find(Dashboard::kPanelName));
    // Anchored to the bottom left corner, so the height checked next is measured from the bottom
    // of the screen.
    EXPECT_EQ(panel.anchorMin, glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(panel.anchoredPosition.y, CarInputControls::kPedalsTop);
}

TEST_F(ProvingGroundSceneTest, WithoutCarTemplatesTheGroundsShowFromAFixedCamera) {
    // A second engine that shares the fixture's services but has its own scenes, so the templates
    // built in the fixture's constructor are not in it.
    Engine bare(log, 1, Engine::Services{store, input, nullptr, audio, video});
    PhysicsSystem barePhysics(bare);
    bare.addSystem(barePhysics);
    bare.scenes().add(std::string(ProvingGroundScene::kName), &ProvingGroundScene::build);
    bare.loadScene(ProvingGroundScene::kName);
    bare.frame(kStep);
    // Two frames, as in loadWithCar(): the scene is put in place at the end of the first and its
    // objects start in the second.
    bare.frame(kStep);
    EXPECT_EQ(ProvingGroundScene::playerCar(bare.scene()), nullptr);
    ASSERT_NE(Camera::main(bare.scene()), nullptr);
    EXPECT_EQ(Camera::main(bare.scene())->gameObject().name(), ProvingGroundScene::kOverviewCameraName);
    // The dashboard is there even with no car to read.
    EXPECT_NE(bare.scene().find(CarController::kSpeedTextName), nullptr);
}

}  // namespace
}  // namespace ss::testing
