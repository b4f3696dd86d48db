/*
 * Checks the guard that decides whether a body moves far enough in one go to pass through
 * something thin. The first test measures a box and a ball and asks about motions on either side
 * of the limit. The second drives real bodies just below that limit at a barrier without
 * thickness, to show that leaving them unswept is good enough.
 */
#include "PhysicsFixture.h"

#include "platform/physics/TunnelGuard.h"

#include <btBulletCollisionCommon.h>

namespace ss::testing {
namespace {

// A car body's box: 1.8 m wide, 1 m tall, 4.4 m long.
constexpr float kHalfWidth = 0.9f, kHalfHeight = 0.5f, kHalfLength = 2.2f;
// With a fixed step of 0.02 s this is 0.005 s.
constexpr float kSubstep = Time::kFixedDeltaTime / 4.0f;

// Wraps a single shape, unmoved and unturned, in the compound that measure() takes. The compound
// keeps a pointer to the part, so the part has to outlive it.
struct CompoundOf {
    explicit CompoundOf(btCollisionShape& part) { compound.addChildShape(btTransform::getIdentity(), &part); }
    btCompoundShape compound{false, 1};
};

TEST(TunnelGuard, ABodyMayTunnelOnlyWhereItsMotionOutrunsHalfOfItsOwnPart) {
    btBoxShape box(btVector3(kHalfWidth, kHalfHeight, kHalfLength));
    btSphereShape ball(0.5f);
    CompoundOf car(box), marble(ball);
    TunnelGuard carGuard, ballGuard;
    carGuard.measure(car.compound);
    ballGuard.measure(marble.compound);
    const btMatrix3x3 straight = btMatrix3x3::getIdentity();
    // A quarter turn about y swaps the roles of x and z: the long limit now applies along x and
    // the narrow one along z.
    const btMatrix3x3 turned(btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI));  // its length along x
    struct Case {
        const char* name;
        const TunnelGuard& guard;
        const btMatrix3x3& basis;
        btVector3 motion;
        bool mayTunnel;
    };
    // The cases lie either side of half the half-extent along the motion: 1.1 m for the length,
    // 0.45 for the width, 0.25 for the height. The ball has 0.25 in every direction, so its
    // diagonal 0.3 m is over as well.
    const Case cases[] = {
        {"forwards, 1 m", carGuard, straight, {0, 0, 1.0f}, false},
        {"forwards, 1.2 m", carGuard, straight, {0, 0, 1.2f}, true},
        {"sideways, 0.4 m", carGuard, straight, {0.4f, 0, 0}, false},
        {"sideways, 0.5 m", carGuard, straight, {0.5f, 0, 0}, true},
        {"falling, 0.3 m", carGuard, straight, {0, -0.3f, 0}, true},
        {"turned, along x 1 m", carGuard, turned, {1.0f, 0, 0}, false},
        {"turned, along z 0.5 m", carGuard, turned, {0, 0, 0.5f}, true},
        {"ball, 0.2 m", ballGuard, straight, {0.2f, 0.0f, 0.0f}, false},
        {"ball, diagonally 0.3 m", ballGuard, straight, btVector3(1, 1, 1).normalized() * 0.3f, true},
    };
    for (const Case& c : cases) EXPECT_EQ(c.guard.mayTunnel(c.basis, c.motion), c.mayTunnel) << c.name;
}

class TunnelGuardWorld : public PhysicsFixture {
protected:
    // A barrier as the circuits make them: one face of triangles, no thickness, across the path
    // at z = 20, facing the way the body comes from.
    void barrier() {
        auto mesh = std::make_shared<CollisionMesh>();
        mesh->vertices = {{-20, -20, 20}, {20, -20, 20}, {-20, 20, 20}, {20, 20, 20}};
        // This winding makes both normals point along -z, towards the oncoming body.
        mesh->indices = {0, 2, 1, 1, 2, 3};
        Scene::BuildScope build(scene());
        scene().createObject("Barrier").addComponent<MeshCollider>().mesh = mesh;
    }
};

// Bodies that the guard lets go unswept, at the fastest it lets them, never pass the barrier.
TEST_F(TunnelGuardWorld, ABodyTheGuardDoesNotSweepStillStopsAtAThinBarrier) {
    barrier();
    struct Case {
        const char* name;
        float yawDegrees;  // 0: moving along its length, 90: sideways
        float halfAlongPath;
    };
    for (const Case& c : {Case{"forwards", 0.0f, kHalfLength}, Case{"sideways", 90.0f, kHalfWidth}}) {
        GameObject& car = dynamicBox("Car", {0, 0, 0}, {2 * kHalfWidth, 2 * kHalfHeight, 2 * kHalfLength}, 1200.0f);
        car.transform().setRotation(glm::angleAxis(glm::radians(c.yawDegrees), Vec3(0, 1, 0)));
        Rigidbody& body = *car.getComponent<Rigidbody>();
        body.setUseGravity(false);
        // Turns the guard's limit for one substep into a speed and stays 2 % below it, so each
        // substep's motion is just short of what the guard would sweep.
        const float speed = 0.98f * TunnelGuard::kSafeShare * c.halfAlongPath / kSubstep;
        body.setVelocity({0, 0, speed});
        for (int i = 0; i < 50; ++i) {
            steps(1);
            // Checked after each step, so a failure names the step in which the car got through.
            ASSERT_LT(car.transform().position().z, 20.0f) << c.name << " at " << speed << " m/s, step " << i;
        }
        engine.destroy(car);
        steps(1);
    }
}

}  // namespace
}  // namespace ss::testing
