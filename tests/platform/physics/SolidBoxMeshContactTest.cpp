/*
 * Moves a car-sized box over bumpy triangle ground in two collision worlds, one using
 * TriggerMeshOverlap for the box and mesh pair and one using Bullet's own algorithm. Both get the
 * same poses in the same order, and after each pose their contact points have to be exactly equal.
 * The order matters because a manifold keeps its points from one detection to the next.
 */
#include "BumpyGround.h"

#include "platform/physics/NearbyLeavesMesh.h"
#include "platform/physics/TriggerMeshOverlap.h"

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace ss::testing {
namespace {

// A box of a car's body over the bumpy ground, in a collision world of its own.
struct BoxOverGround {
    // The flag decides which algorithm handles the pair. Bullet looks algorithms up by the two
    // shape types in order, so both orders are registered, each with its own create function. The
    // mesh belongs to the caller and has to outlive this object.
    explicit BoxOverGround(btStridingMeshInterface& mesh, bool ours) : ground(&mesh) {
        if (ours) {
            dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, TRIANGLE_MESH_SHAPE_PROXYTYPE, &boxFirst);
            dispatcher.registerCollisionCreateFunc(TRIANGLE_MESH_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &meshFirst);
        }
        groundObject.setCollisionShape(&ground);
        boxObject.setCollisionShape(&box);
        // The shapes are set before this point because Bullet asks the shape for its bounds when
        // an object is added.
        world.addCollisionObject(&groundObject);
        world.addCollisionObject(&boxObject);
    }
    // Places the box, runs detection and returns the pair's manifold, or null if there is none. A
    // manifold may still hold no points. It belongs to the dispatcher, so it should be read before
    // the next call.
    const btPersistentManifold* contactsAt(const btTransform& pose) {
        boxObject.setWorldTransform(pose);
        world.performDiscreteCollisionDetection();
        return dispatcher.getNumManifolds() == 1 ? dispatcher.getManifoldByIndexInternal(0) : nullptr;
    }

    // Members are built in this order: the dispatcher and the world take pointers to those above
    // them, and the two create functions wrap ones fetched from the configuration.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    TriggerMeshOverlap::CreateFunc boxFirst{
        configuration.getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, TRIANGLE_MESH_SHAPE_PROXYTYPE), false};
    TriggerMeshOverlap::CreateFunc meshFirst{
        configuration.getCollisionAlgorithmCreateFunc(TRIANGLE_MESH_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE), true};
    NearbyLeavesMesh ground;
    btBoxShape box{btVector3(0.9f, 0.5f, 2.2f)};
    btCollisionObject groundObject, boxObject;
};

// Compares without tolerance and in order, so the same points listed differently would fail too.
// The count is asserted first because the loop indexes both manifolds by it; that assert leaves
// only this helper, and the caller's loop goes on.
void expectSamePoints(const btPersistentManifold& ours, const btPersistentManifold& bullets, int step) {
    ASSERT_EQ(ours.getNumContacts(), bullets.getNumContacts()) << "step " << step;
    for (int i = 0; i < ours.getNumContacts(); ++i) {
        const btManifoldPoint& a = ours.getContactPoint(i);
        const btManifoldPoint& b = bullets.getContactPoint(i);
        EXPECT_EQ(a.getDistance(), b.getDistance()) << "step " << step;
        EXPECT_EQ(a.getPositionWorldOnB(), b.getPositionWorldOnB()) << "step " << step;
        EXPECT_EQ(a.m_normalWorldOnB, b.m_normalWorldOnB) << "step " << step;
        EXPECT_EQ(a.m_index1, b.m_index1) << "step " << step;
    }
}

// A car's body skimming the bumps, now clear of them, now into them, rocking as it goes: the
// contacts are Bullet's own, point for point, though most triangles never reach its solve.
TEST(SolidBoxMeshContactTest, ABoxOverAMeshGetsBulletsOwnContacts) {
    BumpyGround terrain;
    BoxOverGround ours(*terrain.mesh, true), bullets(*terrain.mesh, false);
    int touching = 0;
    for (int step = 0; step < 400; ++step) {
        const float t = 0.08f * static_cast<float>(step);
        // Over 400 steps x runs from -16 to about 15.9, while the height swings between 0.5 and 1.
        // The box is half a metre from centre to underside, so when level its underside moves
        // between 0 and 0.5.
        const btVector3 at(-16.0f + t, 0.75f + 0.25f * std::sin(1.3f * t), 2.0f * std::sin(0.4f * t));
        const btQuaternion attitude(0.3f * t, 0.08f * std::sin(2.1f * t), 0.12f * std::cos(1.7f * t));
        const btTransform pose(attitude, at);
        const btPersistentManifold* fromOurs = ours.contactsAt(pose);
        const btPersistentManifold* fromBullets = bullets.contactsAt(pose);
        ASSERT_EQ(fromOurs != nullptr, fromBullets != nullptr) << "step " << step;
        if (!fromOurs) continue;
        expectSamePoints(*fromOurs, *fromBullets, step);
        if (fromOurs->getNumContacts() > 0) ++touching;
    }
    // These bounds keep the comparison meaningful: the path has to include many steps with contact
    // and also some without.
    EXPECT_GT(touching, 100);
    EXPECT_LT(touching, 380);
}

}  // namespace
}  // namespace ss::testing
