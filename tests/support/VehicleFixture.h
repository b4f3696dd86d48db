#pragma once

#include "platform/audio/AudioSystem.h"
#include "platform/audio/VirtualAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/MemoryPrefsStore.h"
#include "platform/video/NullRenderDevice.h"
#include "support/TestCar.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace ss {
class CarController;
}

namespace ss::testing {

// The physics tests' chassis with a plain object per visible wheel at each hub.
struct VehicleTestCar : TestCar {
    std::array<GameObject*, 4> meshes{};

    float speedMetresPerSecond() const { return speed(); }
};

// An engine with the null video device, virtual audio, a memory store, input, physics and the
// en-US culture; frames are driven by hand, one physics step per frame.
class VehicleFixture : public ::testing::Test {
protected:
    static constexpr float kStep = Time::kFixedDeltaTime;

    VehicleFixture();

    Scene& scene() { return engine.scene(); }
    void steps(int count);
    void seconds(float duration);
    // Runs before the next frame's updates, as a device event would (key presses, axes).
    void inject(InputSystem::Injection injection) { inputSystem.inject(std::move(injection)); }

    // A flat static floor with its top at height 0, wide enough for a 2 km straight.
    GameObject& flatGround(float halfSize = 1500.0f);
    VehicleTestCar buildCar(const Vec3& position = {0.0f, 0.5f, 0.0f}, float yawDegrees = 0.0f);
    // A CarController on the car with its wheel arrays filled and a plain road-car tuning:
    // four-wheel drive, 100 mph, a light touch of traction control and steer help.
    CarController& addCarController(const VehicleTestCar& car);
    // Flat ground and the test car with its controller, settled at rest for a second (the
    // controller is created by then).
    CarController& parkedCar(VehicleTestCar& car, bool playerCar = false);

    Log log;
    std::shared_ptr<MemoryPrefsStore> store;
    std::shared_ptr<Input> input;
    std::shared_ptr<VirtualAudioDevice> audio;
    std::shared_ptr<NullRenderDevice> video;
    InputSystem inputSystem;
    Engine engine;
    PhysicsSystem physics;
    AudioSystem audioSystem;
};

}  // namespace ss::testing
