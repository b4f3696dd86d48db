/*
 * Gives the physics tests an engine with a physics system, helpers that build common objects, and
 * a recorder that writes reports as text. Tests build objects in the current scene, attach
 * recorders with record(), advance time with steps() or seconds(), and read the journal that the
 * recorders share. What makes an object static is simply that no Rigidbody is added, so the
 * dynamic and trigger helpers start from a static box and change it.
 */
#pragma once

#include "support/TestCar.h"

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WheelCollider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace ss::testing {

// Records the trigger and contact reports it receives as "hook:other object".
class ContactRecorder : public Behaviour<ContactRecorder> {
public:
    // Without a journal the recorder still keeps lastCollision, but notes nothing and counts 0.
    ContactRecorder() = default;
    explicit ContactRecorder(std::vector<std::string>& journal) : journal_(&journal) {}

    // Counts in the whole shared journal, so an entry that another recorder wrote is included. The
    // result is this recorder's own only if no other listener meets an object of that name.
    int count(const std::string& entry) const {
        return journal_ ? static_cast<int>(std::count(journal_->begin(), journal_->end(), entry)) : 0;
    }
    // Overwritten by each enter and stay, so it describes the latest contact, whichever object
    // that was with.
    Collision lastCollision;

protected:
    void onTriggerEnter(Component& other) override { note("enter", other.gameObject()); }
    void onTriggerExit(Component& other) override { note("exit", other.gameObject()); }
    void onCollisionEnter(const Collision& collision) override {
        lastCollision = collision;
        note("hit", *collision.gameObject);
    }
    void onCollisionStay(const Collision& collision) override {
        lastCollision = collision;
        note("stay", *collision.gameObject);
    }

private:
    void note(const char* hook, const GameObject& other) {
        if (journal_) journal_->push_back(std::string(hook) + ":" + other.name());
    }
    std::vector<std::string>* journal_ = nullptr;  // owned by the test, outlives the engine
};

// An engine with a physics system, frames driven one physics step at a time.
class PhysicsFixture : public ::testing::Test {
protected:
    explicit PhysicsFixture(const PhysicsSettings& settings = {}) : engine(log, 1234, {}), physics(engine, settings) {
        log.setLevel(Log::Level::Silent);
        engine.addSystem(physics);
    }

    // Fetched from the engine at each call, so after loadScene() it gives the new scene;
    // references into the earlier one should not be kept.
    Scene& scene() { return engine.scene(); }
    PhysicsWorld& world() { return physics.world(); }
    static constexpr float kStep = Time::kFixedDeltaTime;
    void steps(int count) {
        for (int i = 0; i < count; ++i) engine.frame(kStep);
    }
    // Rounds to the nearest whole step: the quotient of two floats can fall just below a whole
    // number, and a plain cast would then lose a step.
    void seconds(float duration) { steps(static_cast<int>(duration / kStep + 0.5f)); }

    GameObject& staticBox(const std::string& name, const Vec3& position, const Vec3& size) {
        Scene::BuildScope build(scene());
        GameObject& object = scene().createObject(name);
        object.transform().setPosition(position);
        object.addComponent<BoxCollider>().size = size;
        return object;
    }
    GameObject& triggerBox(const std::string& name, const Vec3& position, const Vec3& size) {
        GameObject& object = staticBox(name, position, size);
        object.getComponent<BoxCollider>()->isTrigger = true;
        return object;
    }
    GameObject& dynamicBox(const std::string& name, const Vec3& position, const Vec3& size, float mass = 1.0f) {
        GameObject& object = staticBox(name, position, size);
        object.addComponent<Rigidbody>().setMass(mass);  // takes its colliders over before the next step
        return object;
    }
    // Takes a radius, where the box helpers take full edge lengths.
    GameObject& dynamicSphere(const std::string& name, const Vec3& position, float radius, float mass = 1.0f) {
        Scene::BuildScope build(scene());
        GameObject& object = scene().createObject(name);
        object.transform().setPosition(position);
        object.addComponent<SphereCollider>().radius = radius;
        object.addComponent<Rigidbody>().setMass(mass);
        return object;
    }
    ContactRecorder& record(GameObject& object) { return object.addComponent<ContactRecorder>(journal); }

    // A flat square of road at height 0, made of many triangles so that wheels cross edges.
    GameObject& meshGround(float halfSize = 200.0f, int cells = 40) {
        auto mesh = std::make_shared<CollisionMesh>();
        // With the defaults, 400 m over 40 cells gives squares of 10 m.
        const float cell = 2.0f * halfSize / static_cast<float>(cells);
        // One more grid point than cells each way. Points are stored row by row along x, an order
        // the index arithmetic below relies on.
        for (int z = 0; z <= cells; ++z) {
            for (int x = 0; x <= cells; ++x)
                mesh->vertices.emplace_back(-halfSize + x * cell, 0.0f, -halfSize + z * cell);
        }
        for (int z = 0; z < cells; ++z) {
            for (int x = 0; x < cells; ++x) {
                // The square's corners: a and b on this row, c and d on the next. With 3 cells a
                // row holds 4 points, so the square x = 1, z = 2 has a = 9, b = 10, c = 13, d =
                // 14.
                const std::uint32_t a = static_cast<std::uint32_t>(z * (cells + 1) + x), b = a + 1;
                const std::uint32_t c = a + static_cast<std::uint32_t>(cells + 1), d = c + 1;
                // Both triangles wind the same way, a-c-b and b-c-d, which makes their normals
                // point up.
                mesh->indices.insert(mesh->indices.end(), {a, c, b, b, c, d});
            }
        }
        Scene::BuildScope build(scene());
        GameObject& object = scene().createObject("Road");
        object.addComponent<MeshCollider>().mesh = mesh;
        return object;
    }

    TestCar buildCar(const Vec3& position, float yawDegrees = 0.0f) {
        TestCar car = TestCar::build(scene(), position, yawDegrees);
        car.body->setCenterOfMass({0.0f, 0.15f, 0.0f});
        return car;
    }

    std::vector<std::string> journal;  // declared first: recorders write to it while the engine ends
    Log log;
    // Must come before physics, which is constructed from it; members are destroyed in reverse, so
    // the physics system goes first, then the engine.
    Engine engine;
    PhysicsSystem physics;
};

}  // namespace ss::testing
