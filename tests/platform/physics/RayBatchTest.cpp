// A car's feelers, flat rays fanning out tens of metres at their height, cast through one
// RayBatch over static meshes: the box round their ends is thin, so the meshes' leaves in it are
// listed once and walked by every ray; each ray finds what Bullet's own ray test finds, to the bit.
#include "GridMesh.h"
#include "platform/physics/RayBatch.h"

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace ss::testing {
namespace {

// A static triangle mesh over a grid, as an object Bullet's world can hold.
struct GridObject : GridMesh {
    template <typename Height>
    GridObject(int cells, float cell, btVector3 corner, Height height)
        : GridMesh(cells, cell, corner, height), shape(mesh.get(), true) {
        object.setCollisionShape(&shape);
    }
    btBvhTriangleMeshShape shape;
    btCollisionObject object;
};

// Gently rolling land with a bank rising past x = 10, and a ridge (a barrier) on a mesh of its
// own, placed off the origin and turned.
class RayBatchTest : public ::testing::Test {
protected:
    RayBatchTest()
        : land(30, 4.0f, btVector3(-60, 0, -60),
               [](float x, float z) {
                   return 0.2f * std::sin(0.3f * x) * std::cos(0.2f * z) + (x > 10.0f ? 0.3f * (x - 10.0f) : 0.0f);
               }),
          barrier(14, 3.0f, btVector3(-21, 0, -21), [](float, float z) { return std::fabs(z) < 1.0f ? 1.8f : 0.0f; }),
          dispatcher(&configuration),
          world(&dispatcher, &broadphase, &configuration) {
        barrier.object.setWorldTransform(btTransform(btQuaternion(btVector3(0, 1, 0), 0.4f), btVector3(-6, 0.1f, 3)));
        world.addCollisionObject(&land.object);
        world.addCollisionObject(&barrier.object);
        world.updateAabbs();
    }

    GridObject land, barrier;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btCollisionWorld world;
};

TEST_F(RayBatchTest, FlatFeelersListTheMeshLeavesAtTheirHeightAndFindWhatBulletFinds) {
    struct Fan {
        btVector3 origin;
        float reach;
        std::size_t listed;  // the meshes with leaves in its box, few enough to list
    };
    const Fan fans[] = {
        {{0, 1.0f, 0}, 20.0f, 2},  {{-12, 1.3f, 8}, 20.0f, 1}, {{4, 0.9f, -14}, 30.0f, 1},   {{9, 1.1f, 2}, 20.0f, 2},
        {{-3, 1.6f, 5}, 20.0f, 2}, {{25, 5.0f, 20}, 20.0f, 1}, {{-30, 0.7f, -30}, 15.0f, 0}, {{15, 2.4f, -5}, 25.0f, 1},
    };
    RayBatch batch;
    int hits = 0;
    for (const Fan& fan : fans) {
        std::vector<btVector3> ends;
        for (int yaw = 0; yaw < 360; yaw += 15) {
            for (const float pitch : {-0.8f, 0.0f, 1.2f}) {
                const float y = static_cast<float>(yaw) * SIMD_RADS_PER_DEG, p = pitch * SIMD_RADS_PER_DEG;
                ends.push_back(fan.origin + fan.reach * btVector3(std::cos(p) * std::sin(y), std::sin(p),
                                                                  std::cos(p) * std::cos(y)));
            }
        }
        btVector3 low = fan.origin, high = fan.origin;
        for (const btVector3& end : ends) {
            low.setMin(end);
            high.setMax(end);
        }
        batch.gather(broadphase, low - btVector3(0.1f, 0.1f, 0.1f), high + btVector3(0.1f, 0.1f, 0.1f));
        SCOPED_TRACE(::testing::Message() << "fan from " << fan.origin.x() << ", " << fan.origin.z());
        // Through a box a metre or so deep a mesh's list is short: every mesh with leaves in the
        // box is listed, but where the land's bank runs 30 m along the third fan (68 leaves). The
        // land stays below the second and the seventh fan, the barrier out of the sixth to the eighth.
        EXPECT_EQ(batch.listedMeshes(), fan.listed);
        EXPECT_LE(batch.listedLeaves(), 2u * 64u);
        for (const btVector3& end : ends) {
            ASSERT_TRUE(batch.covers(fan.origin, end));
            btCollisionWorld::ClosestRayResultCallback bullet(fan.origin, end), listed(fan.origin, end);
            world.rayTest(fan.origin, end, bullet);
            batch.cast(fan.origin, end, listed);
            ASSERT_EQ(bullet.hasHit(), listed.hasHit());
            if (!bullet.hasHit()) continue;
            ++hits;
            EXPECT_EQ(bullet.m_collisionObject, listed.m_collisionObject);
            EXPECT_EQ(bullet.m_closestHitFraction, listed.m_closestHitFraction);
            EXPECT_EQ(bullet.m_hitNormalWorld, listed.m_hitNormalWorld);
            for (int axis = 0; axis < 3; ++axis) EXPECT_EQ(bullet.m_hitPointWorld[axis], listed.m_hitPointWorld[axis]);
        }
    }
    EXPECT_GT(hits, 100) << "the land and the barrier must give the feelers something to hit";
}

// A box that holds more leaves than a list is worth is walked by the tree, still to the same hits.
TEST_F(RayBatchTest, ADeepBoxKeepsTheTreeWalk) {
    RayBatch batch;
    batch.gather(broadphase, btVector3(-25, -5, -25), btVector3(25, 15, 25));
    EXPECT_EQ(batch.listedMeshes(), 0u);
    const btVector3 from(0, 1, 0), to(18, -3, 7);
    btCollisionWorld::ClosestRayResultCallback bullet(from, to), walked(from, to);
    world.rayTest(from, to, bullet);
    batch.cast(from, to, walked);
    ASSERT_TRUE(bullet.hasHit());
    EXPECT_EQ(bullet.m_closestHitFraction, walked.m_closestHitFraction);
    EXPECT_EQ(bullet.m_hitNormalWorld, walked.m_hitNormalWorld);
}

}  // namespace
}  // namespace ss::testing
