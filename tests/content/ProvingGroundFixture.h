#pragma once

#include "data/GameData.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/VirtualAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/store/MemoryPrefsStore.h"
#include "platform/video/NullRenderDevice.h"

#include <gtest/gtest.h>

#include <memory>

namespace ss {
class CarController;
class Rigidbody;
}  // namespace ss

namespace ss::testing {

// The game's own content file with every car template built into a headless engine (null video,
// virtual audio, a memory store, input and physics), and the "Proving Ground" registered. Frames
// are driven by hand, one physics step each.
class ProvingGroundFixture : public ::testing::Test {
protected:
    static constexpr float kStep = Time::kFixedDeltaTime;

    ProvingGroundFixture();

    void steps(int count);
    void seconds(float duration);
    // Loads the Proving Ground with `car` stored as the player's car and runs until the car has started.
    void loadWithCar(int car);

    GameObject& playerCar();
    CarController& controller();
    Rigidbody& body();
    float speedMph();
    Vec3 carPosition();

    Log log;
    std::shared_ptr<MemoryPrefsStore> store;
    std::shared_ptr<Input> input;
    std::shared_ptr<VirtualAudioDevice> audio;
    std::shared_ptr<NullRenderDevice> video;
    InputSystem inputSystem;
    Engine engine;
    PhysicsSystem physics;
    AudioSystem audioSystem;
    GameData data;
};

}  // namespace ss::testing
