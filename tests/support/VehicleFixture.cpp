/*
 * Runs a headless engine and furnishes its scene with a floor and a drivable car. The builders all
 * work on that one scene, and time moves on as steps() runs frames, which seconds() does through
 * it. parkedCar() chains the rest: floor, chassis with wheel meshes, controller, then a second of
 * frames.
 */
#include "support/VehicleFixture.h"

#include "platform/physics/CollisionMesh.h"
#include "platform/physics/MeshCollider.h"
#include "platform/text/Culture.h"
#include "vehicle/CarController.h"

namespace ss::testing {

// Members initialise in the header's order, so the log and the shared devices exist before the
// input system, engine and physics built from them.
VehicleFixture::VehicleFixture()
    : store(std::make_shared<MemoryPrefsStore>()),
      input(std::make_shared<Input>(log)),
      audio(std::make_shared<VirtualAudioDevice>()),
      video(std::make_shared<NullRenderDevice>(log)),
      inputSystem(*input),
      engine(log, 1234,
             Engine::Services{store, input, std::make_shared<const Culture>(Culture::fromName("en-US")), audio, video}),
      physics(engine) {
    log.setLevel(Log::Level::Silent);
    engine.addSystem(inputSystem);
    engine.addSystem(physics);
    engine.addSystem(audioSystem);
}

void VehicleFixture::steps(int count) {
    for (int i = 0; i < count; ++i) engine.frame(kStep);
}

// Adding 0.5 before the cast rounds to the nearest step: a quotient of 49.99 runs 50 frames, not
// 49.
void VehicleFixture::seconds(float duration) { steps(static_cast<int>(duration / kStep + 0.5f)); }

GameObject& VehicleFixture::flatGround(float halfSize) {
    // Two triangles rather than one huge box: rays against a box kilometres wide lose precision.
    auto mesh = std::make_shared<CollisionMesh>();
    mesh->vertices = {{-halfSize, 0.0f, -halfSize},
                      {halfSize, 0.0f, -halfSize},
                      {-halfSize, 0.0f, halfSize},
                      {halfSize, 0.0f, halfSize}};
    // Both triangles share the diagonal 1-2 and wind alike: edges 0-2 and 0-1 cross to +y, as do
    // 1-2 and 1-3.
    mesh->indices = {0, 2, 1, 1, 2, 3};
    Scene::BuildScope build(scene());
    GameObject& ground = scene().createObject("Ground");
    ground.addComponent<MeshCollider>().mesh = mesh;
    return ground;
}

VehicleTestCar VehicleFixture::buildCar(const Vec3& position, float yawDegrees) {
    VehicleTestCar car{TestCar::build(scene(), position, yawDegrees)};
    Scene::BuildScope build(scene());
    for (int i = 0; i < 4; ++i) {
        car.meshes[i] = &scene().createObject("Wheel Mesh " + std::to_string(i), &car.root->transform());
        // Meshes hang from the root, not the hubs, so they start at the same local mount; index 2
        // gives (-0.8, 0.35, -1.35), rear left.
        car.meshes[i]->transform().setLocalPosition(TestCar::wheelMount(i));
    }
    return car;
}

CarController& VehicleFixture::parkedCar(VehicleTestCar& car, bool playerCar) {
    flatGround();
    car = buildCar();
    CarController& controller = addCarController(car);
    controller.playerCar = playerCar;
    // The default height puts the hubs at 0.5 + 0.35 = 0.85, above wheel radius plus suspension
    // (0.55), so the car first has to drop.
    seconds(1.0f);
    return controller;
}

CarController& VehicleFixture::addCarController(const VehicleTestCar& car) {
    Scene::BuildScope build(scene());
    CarController& controller = car.root->addComponent<CarController>();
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
    // Collider and mesh must share an index, since each pair stands for one wheel.
    for (std::size_t i = 0; i < car.wheels.size(); ++i) {
        controller.m_WheelColliders[i] = car.wheels[i];
        controller.m_WheelMeshes[i] = car.meshes[i];
    }
    return controller;
}

}  // namespace ss::testing
