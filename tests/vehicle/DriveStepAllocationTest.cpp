/*
 * Checks that a drive step allocates no heap memory once three fully equipped cars have warmed up.
 * The constructor sets the stage with silent sound clips, ground, camera, wall and skid mark
 * template; raceCar then adds the cars, and driveStep moves them all and runs one engine frame.
 * The test drives 100 steps unmeasured, counts allocations over the next 50, and finally checks
 * that those steps were busy ones, because a count of zero from idle cars would prove nothing.
 */
#include "support/VehicleFixture.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"
#include "support/AllocationCounter.h"
#include "vehicle/CarAudio.h"
#include "vehicle/CarController.h"
#include "vehicle/SkidTrail.h"
#include "vehicle/WheelEffects.h"
#include "vehicle/brakeLights.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace ss::testing {
namespace {

// Counts the contact reports a fixed object gets every step.
class ContactProbe : public Behaviour<ContactProbe> {
public:
    int stays = 0;
    // Number of contact points in the latest report; above zero shows that the reports carried
    // real data.
    std::size_t lastContacts = 0;

protected:
    void onCollisionStay(const Collision& collision) override {
        ++stays;
        lastContacts = collision.contacts.size();
    }
};

// Fixed inputs for one car, matched by index with the cars list.
struct Driver {
    float steering = 0.0f;
    float accel = 0.0f;
};

// A few cars with everything the race cars carry in the drive step: the drive model, the
// four-loop engine sound (the main camera is close), tyre smoke, skid marks and squeal on every
// wheel, brake lights; one cruises, one slides round a bend laying a mark the whole time, and
// one presses against a wall, so that contact reports go out every step.
class DriveStepAllocationTest : public VehicleFixture {
protected:
    // A slip limit far beyond what a tyre reaches, for the car that pushes against the wall.
    static constexpr float kNeverSlips = 1.0e9f;

    DriveStepAllocationTest() {
        // The sounds are looked up by these names, so the clips are registered before any car is
        // built.
        for (std::string_view name :
             {CarAudio::kLowAccelClipName, CarAudio::kLowDecelClipName, CarAudio::kHighAccelClipName,
              CarAudio::kHighDecelClipName, WheelEffects::kSkidClipName}) {
            addSilentClip(name);
        }
        flatGround();
        Scene::BuildScope build(scene());
        GameObject& camera = scene().createObject("Main Camera");
        camera.setTag(std::string(Camera::kMainCameraTag));
        camera.transform().setPosition({0.0f, 2.0f, -10.0f});
        camera.addComponent<Camera>();
        camera.addComponent<AudioListener>();
        GameObject& wall = scene().createObject("Wall");
        // The wall reaches from x = 7 to 13 and its near face is at z = 5.5, straight ahead of the
        // car that starts at x = 10.
        wall.transform().setPosition({10.0f, 1.0f, 6.0f});
        wall.addComponent<BoxCollider>().size = {6.0f, 2.0f, 1.0f};
        probe = &wall.addComponent<ContactProbe>();
        // Made among the templates and not in the scene: it is the pattern for the marks the
        // wheels lay and takes no part in the drive itself.
        mark = &engine.templates().createObject("Skid Trail");
        mark->addComponent<SkidTrail>();
        mark->addComponent<TrailRenderer>();
    }

    void addSilentClip(std::string_view name) {
        constexpr int kRate = 1000;
        // The vector's 2000 zero samples at 1000 per second make two seconds of silence on one
        // channel.
        engine.resources().add<const AudioClip>(
            std::string(name), std::make_shared<AudioClip>(std::string(name), kRate, 1, std::vector<float>(2 * kRate)));
    }

    CarController& raceCar(float x, float slipLimit, float tractionControl) {
        // This is a local set of handles. The objects belong to the scene, so the controller
        // returned stays good after the handles are gone.
        VehicleTestCar car = buildCar({x, 0.5f, 0.0f});
        CarController& controller = addCarController(car);
        controller.m_SlipLimit = slipLimit;
        controller.m_TractionControl = tractionControl;
        Scene::BuildScope build(scene());
        ParticleSystem& smoke =
            scene().createObject("Tyre Smoke", &car.root->transform()).addComponent<ParticleSystem>();
        smoke.simulationSpace = ParticleSystem::SimulationSpace::World;
        for (std::size_t i = 0; i < car.wheels.size(); ++i) {
            GameObject& hub = car.wheels[i]->gameObject();
            // Kept quiet on waking, so the squeal is not heard until a wheel starts it.
            hub.addComponent<AudioSource>().setPlayOnAwake(false);
            WheelEffects& effects = hub.addComponent<WheelEffects>();
            effects.skidTrailPrefab = mark;
            // Index i is the same wheel here as in car.wheels. All the slots have to be filled,
            // since layingMark looks through each of them without checking for an empty one.
            controller.m_WheelEffects[i] = effects;
        }
        car.root->addComponent<CarAudio>();
        brakeLights& lights = car.root->addComponent<brakeLights>();
        lights.car = controller;
        lights._colorBrakeOn.emplace_back(scene().createObject("Brake Light", &car.root->transform()));
        return controller;
    }

    void driveStep() {
        // All cars get their inputs before the one frame that moves them together. drivers must
        // have at least as many entries as cars.
        for (std::size_t i = 0; i < cars.size(); ++i) cars[i]->Move(drivers[i].steering, drivers[i].accel, 0.0f, 0.0f);
        engine.frame(kStep);
    }

    // True only when every wheel is skidding; a single gripping wheel makes it false.
    static bool layingMark(const CarController& car) {
        return std::all_of(car.m_WheelEffects.begin(), car.m_WheelEffects.end(),
                           [](const Ref<WheelEffects>& wheel) { return wheel->skidding(); });
    }

    ContactProbe* probe = nullptr;
    GameObject* mark = nullptr;
    std::vector<CarController*> cars;
    std::vector<Driver> drivers;
};

TEST_F(DriveStepAllocationTest, SteadyDriveStepOfAFewCarsAllocatesNothing) {
    if (!test::AllocationCounter::available()) GTEST_SKIP() << "heap counting needs the replaced operator new";
    // In order: the cruising car, the sliding one, whose limit of 0 makes any slip count and which
    // has no traction control, and the one in line with the wall.
    cars = {&raceCar(-10.0f, 0.3f, 0.2f), &raceCar(0.0f, 0.0f, 0.0f), &raceCar(10.0f, kNeverSlips, 0.2f)};
    drivers = {{0.0f, 0.6f}, {0.4f, 0.4f}, {0.0f, 1.0f}};
    // Warm-up: sounds start, marks begin, the third car reaches the wall; buffers find their size.
    for (int step = 0; step < 100; ++step) driveStep();
    const int staysBefore = probe->stays;

    constexpr int kMeasuredSteps = 50;
    std::size_t allocations = 0;
    for (int step = 0; step < kMeasuredSteps; ++step) {
        // A new counter for each step, so only what driveStep allocates is added up and not the
        // test's own work.
        test::AllocationCounter counter;
        driveStep();
        allocations += counter.count();
    }
    // Checked after the loop, so that nothing the test framework allocates can get into the count.
    EXPECT_EQ(allocations, 0u);

    // The steps measured were the busy ones described above.
    for (const CarController* car : cars) EXPECT_TRUE(car->getComponent<CarAudio>()->soundStarted());
    EXPECT_GT(cars[0]->speed, 10.0f);
    // One car without marks and one marking with every wheel, so both states were part of the
    // measured steps.
    EXPECT_FALSE(layingMark(*cars[0]));
    EXPECT_TRUE(layingMark(*cars[1]));
    // Exactly one report per measured step, which means the third car never lost touch with the
    // wall.
    EXPECT_EQ(probe->stays - staysBefore, kMeasuredSteps);
    EXPECT_GT(probe->lastContacts, 0u);
}

}  // namespace
}  // namespace ss::testing
