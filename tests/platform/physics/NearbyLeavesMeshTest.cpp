#include "BumpyGround.h"

#include "platform/physics/CollisionMesh.h"
#include "platform/physics/NearbyLeavesMesh.h"

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace ss::testing {
namespace {

// Every triangle a box query hands over, in order.
class Journal : public btTriangleCallback {
public:
    void processTriangle(btVector3* corners, int part, int index) override {
        entries.push_back({part, index, corners[0], corners[1], corners[2]});
    }
    struct Entry {
        int part, index;
        btVector3 a, b, c;
        bool operator==(const Entry&) const = default;
    };
    std::vector<Entry> entries;
};

// Queries along a car's path (small steps, a few places far apart, boxes of a car's size and of
// a wheel's) reach the same triangles in the same order as Bullet's walk of the whole tree.
TEST(NearbyLeavesMeshTest, BoxQueriesMeetWhatTheTreeWalkMeets) {
    BumpyGround ground;
    NearbyLeavesMesh listed(ground.mesh.get());
    btBvhTriangleMeshShape walked(ground.mesh.get(), true);
    struct Query {
        btVector3 centre, halfSize;
    };
    std::vector<Query> queries;
    for (int i = 0; i < 200; ++i) {
        const float t = 0.09f * static_cast<float>(i);
        queries.push_back({btVector3(-18.0f + t, 0.1f, 3.0f * std::sin(0.3f * t)), btVector3(2.2f, 0.7f, 1.0f)});
        queries.push_back({btVector3(15.0f - t, 0.2f, -10.0f), btVector3(0.3f, 0.4f, 0.3f)});
    }
    queries.push_back({btVector3(0, 0, 0), btVector3(30, 5, 30)});  // more than a list holds
    queries.push_back({btVector3(0, 5, 0), btVector3(1, 1, 1)});    // above it all: nothing
    int met = 0;
    for (const Query& query : queries) {
        Journal fromList, fromWalk;
        listed.processAllTriangles(&fromList, query.centre - query.halfSize, query.centre + query.halfSize);
        walked.processAllTriangles(&fromWalk, query.centre - query.halfSize, query.centre + query.halfSize);
        ASSERT_EQ(fromList.entries, fromWalk.entries);
        met += static_cast<int>(fromWalk.entries.size());
    }
    EXPECT_GT(met, 1000);
}

}  // namespace
}  // namespace ss::testing
