/*
 * Builds the small world that the vehicle tests run in: an engine on in-memory or null services,
 * flat ground, and a four-wheeled car with fixed dimensions. A test lays the ground, builds a car,
 * may add a CarController to it, and then moves time on with steps or seconds. Nothing advances
 * between those calls, so a test can change state and know which frame first sees it.
 */
#include "vehicle/VehicleFixture.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CollisionMesh.h"
#include "platform/physics/MeshCollider.h"
#include "vehicle/CarController.h"

namespace ss::testing {

// The store and input are kept as members as well as handed to the engine, so a test can change
// preferences or keys on the very objects the engine uses.
VehicleFixture::VehicleFixture()
    : store(std::make_shared<MemoryPrefsStore>()),
      input(std::make_shared<Input>(log)),
      audio(std::make_shared<VirtualAudioDevice>()),
      video(std::make_shared<NullRenderDevice>(log)),
      inputSystem(*input),
      engine(log, 1234, Engine::Services{store, input, nullptr, audio, video}),
      physics(engine) {
    // Tests that check warnings have to raise the level again before the action that logs them.
    log.setLevel(Log::Level::Silent);
    engine.addSystem(inputSystem);
    engine.addSystem(physics);
    engine.addSystem(audioSystem);
}

void VehicleFixture::steps(int count) {
    for (int i = 0; i < count; ++i) engine.frame(kStep);
}

// Adding 0.5 rounds to the nearest frame: a quotient of 29.99 gives 30 frames, where plain
// truncation would give 29.
void VehicleFixture::seconds(float duration) { steps(static_cast<int>(duration / kStep + 0.5f)); }

GameObject& VehicleFixture::flatGround(float halfSize) {
    // A triangle mesh rather than one huge box: rays against a box kilometres wide lose precision.
    constexpr int kCells = 20;
    auto mesh = std::make_shared<CollisionMesh>();
    const float cell = 2.0f * halfSize / static_cast<float>(kCells);
    for (int z = 0; z <= kCells; ++z) {
        // Twenty cells need 21 vertices a side, 441 in all, stored row by row along x. With
        // halfSize 100 a cell is 10 wide and the grid runs from -100 to 100.
        for (int x = 0; x <= kCells; ++x) mesh->vertices.emplace_back(-halfSize + x * cell, 0.0f, -halfSize + z * cell);
    }
    for (int z = 0; z < kCells; ++z) {
        for (int x = 0; x < kCells; ++x) {
            // For x = 2, z = 1 the corners are a = 23, b = 24, c = 44 and d = 45. Both triangles
            // are wound so that their normals point up; reversing one would turn that half of the
            // cell to face down.
            const auto a = static_cast<std::uint32_t>(z * (kCells + 1) + x), b = a + 1;
            const auto c = a + static_cast<std::uint32_t>(kCells + 1), d = c + 1;
            mesh->indices.insert(mesh->indices.end(), {a, c, b, b, c, d});
        }
    }
    Scene::BuildScope build(scene());
    GameObject& ground = scene().createObject("Ground");
    ground.addComponent<MeshCollider>().mesh = mesh;
    return ground;
}

VehicleTestCar VehicleFixture::buildCar(const Vec3& position, float yawDegrees) {
    Scene::BuildScope build(scene());
    VehicleTestCar car;
    car.root = &scene().createObject("Car");
    car.root->transform().setPositionAndRotation(position, math::euler(0.0f, yawDegrees, 0.0f));
    car.body = &car.root->addComponent<Rigidbody>();
    car.body->setMass(1200.0f);
    GameObject& shell = scene().createObject("Body", &car.root->transform());
    BoxCollider& box = shell.addComponent<BoxCollider>();
    box.size = {1.8f, 0.5f, 4.2f};
    box.center = {0.0f, 0.5f, 0.0f};
    // The order fixes the wheel indices used by the tests: 0 and 1 are at the front, 2 and 3 at
    // the rear, with even ones at negative x. The mount height equals the wheel radius, 0.35, so
    // the unextended tyre just reaches the car's own zero level.
    const std::array<Vec3, 4> mounts{Vec3(-0.8f, 0.35f, 1.35f), Vec3(0.8f, 0.35f, 1.35f), Vec3(-0.8f, 0.35f, -1.35f),
                                     Vec3(0.8f, 0.35f, -1.35f)};
    for (std::size_t i = 0; i < mounts.size(); ++i) {
        GameObject& hub = scene().createObject("Wheel Collider " + std::to_string(i), &car.root->transform());
        hub.transform().setLocalPosition(mounts[i]);
        WheelCollider& wheel = hub.addComponent<WheelCollider>();
        wheel.radius = 0.35f;
        wheel.suspensionDistance = 0.2f;
        car.wheels[i] = &wheel;
        // The mesh is a sibling of the hub, not its child, so moving one does not carry the other
        // along.
        car.meshes[i] = &scene().createObject("Wheel Mesh " + std::to_string(i), &car.root->transform());
        car.meshes[i]->transform().setLocalPosition(mounts[i]);
    }
    return car;
}

CarController& VehicleFixture::addCarController(const VehicleTestCar& car) {
    Scene::BuildScope build(scene());
    CarController& controller = car.root->addComponent<CarController>();
    // Tests compare against these figures, above all the top speed of 100 and the torque of 2500,
    // so a change here alters what they expect.
    controller.m_Topspeed = 100.0f;
    controller.m_FullTorqueOverAllWheels = 2500.0f;
    controller.m_ReverseTorque = 500.0f;
    controller.m_BrakeTorque = 2000.0f;
    controller.m_SlipLimit = 0.3f;
    controller.m_CentreOfMassOffset = {0.0f, 0.15f, 0.0f};
    controller.m_SteerSensitivity = 0.5f;
    controller.m_MaximumSteerAngle = 25.0f;
    controller.m_SteerAngleAtMaxSpeed = 10.0f;
    controller.m_SteerHelper = 0.6f;
    controller.m_TractionControl = 0.2f;
    for (std::size_t i = 0; i < car.wheels.size(); ++i) {
        controller.m_WheelColliders[i] = car.wheels[i];
        controller.m_WheelMeshes[i] = car.meshes[i];
    }
    return controller;
}

}  // namespace ss::testing
