#pragma once

#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

#include <array>
#include <cmath>
#include <string>

namespace ss::testing {

// A car-like test chassis: a 1200 kg box on four wheel colliders on hub objects (0, 1 front;
// 2, 3 rear; even indices on the left). The physics tests drive it by its wheels, the vehicle
// tests put a drive model on it.
struct TestCar {
    GameObject* root = nullptr;
    Rigidbody* body = nullptr;
    std::array<WheelCollider*, 4> wheels{};

    void setMotorTorque(float perWheel) const {
        for (WheelCollider* wheel : wheels) wheel->motorTorque = perWheel;
    }
    void setBrakeTorque(float perWheel) const {
        for (WheelCollider* wheel : wheels) wheel->brakeTorque = perWheel;
    }
    void setSteerAngle(float degrees) const {
        wheels[0]->steerAngle = degrees;
        wheels[1]->steerAngle = degrees;
    }
    Vec3 position() const { return root->transform().position(); }
    float speed() const { return glm::length(body->velocity()); }
    float yawDegrees() const {
        const Vec3 forward = root->transform().forward();
        return std::atan2(forward.x, forward.z) * math::kRad2Deg;
    }

    // Where wheel `i` is mounted on the chassis.
    static Vec3 wheelMount(int i) {
        constexpr float kHalfTrack = 0.8f, kHalfWheelbase = 1.35f, kHubHeight = 0.35f;
        return {i % 2 == 0 ? -kHalfTrack : kHalfTrack, kHubHeight, i < 2 ? kHalfWheelbase : -kHalfWheelbase};
    }

    static TestCar build(Scene& scene, const Vec3& position, float yawDegrees) {
        Scene::BuildScope build(scene);
        TestCar car;
        car.root = &scene.createObject("Car");
        car.root->transform().setPositionAndRotation(position, math::euler(0.0f, yawDegrees, 0.0f));
        car.body = &car.root->addComponent<Rigidbody>();
        car.body->setMass(1200.0f);
        BoxCollider& shell = scene.createObject("Body", &car.root->transform()).addComponent<BoxCollider>();
        shell.size = {1.8f, 0.5f, 4.2f};
        shell.center = {0.0f, 0.5f, 0.0f};
        for (int i = 0; i < 4; ++i) {
            GameObject& hub = scene.createObject("Wheel Collider " + std::to_string(i), &car.root->transform());
            hub.transform().setLocalPosition(wheelMount(i));
            WheelCollider& wheel = hub.addComponent<WheelCollider>();
            wheel.radius = 0.35f;
            wheel.suspensionDistance = 0.2f;
            car.wheels[i] = &wheel;
        }
        return car;
    }
};

}  // namespace ss::testing
