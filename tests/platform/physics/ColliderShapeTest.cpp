#include "platform/physics/ColliderShape.h"
#include "platform/physics/CollisionMesh.h"

#include "PhysicsFixture.h"

namespace ss::testing {
namespace {

// Two triangles folded 10 degrees along the x axis, like a gentle crest.
CollisionMesh crest() {
    const float rise = std::tan(10.0f * math::kDeg2Rad);
    CollisionMesh mesh;
    mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {0, -rise, -1}, {1, -rise, -1}, {0, -rise, 1}, {1, -rise, 1}};
    mesh.indices = {0, 1, 2, 1, 3, 2, 0, 4, 1, 1, 4, 5};
    return mesh;
}

TEST(ColliderShapeTest, MeshNormalsBlendAcrossTheFoldAndFollowTheFaceAwayFromIt) {
    const auto shape = ColliderShape::triangleMesh(crest(), Vec3(1.0f), true);
    const Vec3 face = glm::normalize(Vec3(0, 1, std::tan(-10.0f * math::kDeg2Rad)));  // of the z < 0 half
    // On the fold the normal is the average of the two halves: straight up.
    const Vec3 onFold = shape->contactNormal(0, {0.3f, 0, 0}, face);
    EXPECT_NEAR(onFold.y, 1.0f, 1e-3f);
    // Out at the far edge it is nearer the face's own.
    const Vec3 farOut = shape->contactNormal(0, {0.1f, -0.17f, -0.95f}, face);
    EXPECT_LT(math::angle(farOut, face), math::angle(onFold, face));
    // Seen from below, the normal faces the other way too.
    EXPECT_LT(shape->contactNormal(0, {0.3f, 0, 0}, -face).y, -0.99f);
}

TEST(ColliderShapeTest, SharpCreasesKeepTheFaceNormal) {
    CollisionMesh kerb;  // a floor and a wall meeting at a right angle
    kerb.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, -1}, {1, 0, -1}, {0, 1, 0}, {1, 1, 0}};
    kerb.indices = {0, 1, 2, 1, 3, 2, 0, 4, 1, 1, 4, 5};
    const auto shape = ColliderShape::triangleMesh(kerb, Vec3(1.0f), true);
    const Vec3 floor(0, 1, 0);
    EXPECT_EQ(shape->contactNormal(0, {0.5f, 0, -0.01f}, floor), floor);
}

TEST(ColliderShapeTest, ShapesScaleAndKnowTheirVolume) {
    EXPECT_NEAR(ColliderShape::box({1, 2, 3})->volume(), 48.0f, 1e-3f);
    EXPECT_NEAR(ColliderShape::sphere(1.0f)->volume(), 4.18879f, 1e-3f);
    EXPECT_NEAR(ColliderShape::capsule(1.0f, 4.0f, ColliderShape::Axis::Z)->volume(), math::kPi * 2.0f + 4.18879f,
                1e-3f);
    CollisionMesh cube;
    cube.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}};
    cube.indices = {0, 1, 2};
    EXPECT_NEAR(ColliderShape::convexHull(cube, {2, 2, 2})->volume(), 8.0f, 1e-3f);
}

class InternalEdgeTest : public PhysicsFixture {};

// A frictionless box sliding over a road made of many triangles must not hop at their seams.
TEST_F(InternalEdgeTest, BoxSlidesOverTriangleSeamsWithoutHopping) {
    GameObject& road = meshGround(50.0f, 50);
    road.getComponent<MeshCollider>()->material.friction = 0.0f;
    GameObject& box = dynamicBox("Sled", {-40, 0.25f, 0.3f}, {1, 0.5f, 1}, 50.0f);
    box.getComponent<BoxCollider>()->material.friction = 0.0f;
    steps(10);
    Rigidbody& body = *box.getComponent<Rigidbody>();
    body.setVelocity({20, 0, 5});
    float highestRise = 0.0f;
    float steepest = 0.0f;
    for (int i = 0; i < 150; ++i) {
        steps(1);
        highestRise = std::max(highestRise, box.transform().position().y - 0.25f);
        steepest = std::max(steepest, math::angle(box.transform().up(), math::kUp));
    }
    EXPECT_GT(box.transform().position().x, 10.0f);
    EXPECT_LT(highestRise, 0.01f);
    EXPECT_LT(steepest, 1.0f);
}

}  // namespace
}  // namespace ss::testing
