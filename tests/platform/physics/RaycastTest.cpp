/*
 * Casts rays and spheres through small scenes and checks what comes back: the object, distance,
 * normal and body of the hit, or a miss. Tests fill the fixture's scene and query world()
 * directly, often with no step in between, because a new collider has to be found at once. A step
 * runs where an existing collider was moved, turned or destroyed. Several tests share one lane of
 * boxes along +z, so their expected distances follow from its layout.
 */
#include "PhysicsFixture.h"

namespace ss::testing {
namespace {

class RaycastTest : public PhysicsFixture {
protected:
    // Along +z from the origin: a trigger volume at 3, a wall at 5, a body at 8.
    void buildLane() {
        // Each box reaches half a metre either side of its centre along z, so from the origin the
        // near faces lie at 2.5, 4.5 and 7.5.
        triggerBox("Waypoint", {0, 0, 3}, {4, 4, 1}).setTag("Waypoint");
        staticBox("Wall", {0, 0, 5}, {4, 4, 1}).setTag("fence_hit");
        GameObject& crate = dynamicBox("Crate", {0, 0, 8}, {1, 1, 1});
        // The crate rests on nothing, so with gravity it would drop out of the lane as soon as a
        // test stepped the world.
        crate.getComponent<Rigidbody>()->setUseGravity(false);
    }
};

TEST_F(RaycastTest, ReportsTheNearestColliderTriggerVolumesIncluded) {
    buildLane();
    RaycastHit hit;
    ASSERT_TRUE(world().raycast({0, 0, 0}, {0, 0, 1}, hit, 20.0f));
    ASSERT_NE(hit.gameObject(), nullptr);
    EXPECT_EQ(hit.gameObject()->name(), "Waypoint");
    EXPECT_EQ(hit.gameObject()->tag(), "Waypoint");
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 2.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    EXPECT_FALSE(hit.rigidbody);

    // The last argument leaves trigger volumes out, so the same ray passes the Waypoint and meets
    // the wall at 5 - 0.5 = 4.5. The hit is reused, so the cast has to overwrite what the first
    // one left in it.
    ASSERT_TRUE(world().raycast({0, 0, 0}, {0, 0, 1}, hit, 20.0f, false));
    EXPECT_EQ(hit.gameObject()->tag(), "fence_hit");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

TEST_F(RaycastTest, StopsAtItsLengthAndIgnoresWhatItStartsIn) {
    buildLane();
    // A 2 m ray ends half a metre short of the nearest face at 2.5.
    EXPECT_FALSE(world().raycast({0, 0, 0}, {0, 0, 1}, 2.0f).has_value());
    EXPECT_FALSE(world().raycast({0, 0, 0}, {0, 0, -1}).has_value());
    // A zero direction leads nowhere and has to come back as a miss.
    EXPECT_FALSE(world().raycast({0, 0, 0}, {0, 0, 0}).has_value());
    // The ray starts at the wall's centre, so the wall is skipped and the crate behind it is the
    // first hit.
    const auto fromInsideWall = world().raycast({0, 0, 5}, {0, 0, 1}, 20.0f);
    ASSERT_TRUE(fromInsideWall.has_value());
    EXPECT_EQ(fromInsideWall->gameObject()->name(), "Crate");
}

TEST_F(RaycastTest, ReportsTheBodyAndTheChildColliderThatWasHit) {
    GameObject* bumper = nullptr;
    Rigidbody* body = nullptr;
    {
        Scene::BuildScope build(scene());
        GameObject& car = scene().createObject("Car");
        car.transform().setPosition({0, 10, 0});
        body = &car.addComponent<Rigidbody>();
        car.addComponent<BoxCollider>().size = {2, 1, 4};
        bumper = &scene().createObject("Bumper", &car.transform());
        bumper->transform().setLocalPosition({0, 0, 2.5f});
        bumper->addComponent<BoxCollider>().size = {2, 0.5f, 1};
    }
    body->setUseGravity(false);
    RaycastHit hit;
    // Coming from +z, the ray meets the bumper's face at 2.5 + 0.5 = 3 before the car's own at 2.
    // The hit names the child that owns the collider, but the rigidbody is the parent's.
    ASSERT_TRUE(world().raycast({0, 10, 10}, {0, 0, -1}, hit));
    EXPECT_EQ(hit.gameObject(), bumper);
    EXPECT_EQ(hit.rigidbody.get(), body);
    // The bumper's top is at 10.25 and the car's at 10.5, so a ray at 10.4 passes between them.
    ASSERT_TRUE(world().raycast({0, 10.4f, 10}, {0, 0, -1}, hit));  // over the bumper
    EXPECT_EQ(hit.gameObject()->name(), "Car");
}

TEST_F(RaycastTest, SeesCollidersMadeThisFrameAndTheirMoves) {
    GameObject& wall = staticBox("Wall", {0, 0, 5}, {4, 4, 1});
    EXPECT_TRUE(world().raycast({0, 0, 0}, {0, 0, 1}).has_value());
    wall.transform().setPosition({0, 0, 7});
    // The step carries the new transform over to the collider; the near face is then at 7 - 0.5 =
    // 6.5.
    steps(1);
    const auto hit = world().raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 6.5f, 1e-3f);
}

TEST_F(RaycastTest, AllHitsComeNearestFirst) {
    buildLane();
    std::vector<RaycastHit> hits;
    EXPECT_EQ(world().raycastAll({0, 0, 0}, {0, 0, 1}, hits, 20.0f), 3u);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject()->name(), "Waypoint");
    EXPECT_EQ(hits[1].gameObject()->name(), "Wall");
    EXPECT_EQ(hits[2].gameObject()->name(), "Crate");
    hits.clear();
    // Without trigger volumes the Waypoint drops out, leaving the wall and the crate.
    EXPECT_EQ(world().raycastAll({0, 0, 0}, {0, 0, 1}, hits, 20.0f, false), 2u);
}

TEST_F(RaycastTest, SphereCastFindsWhatAThinRayWouldMiss) {
    staticBox("Post", {0.8f, 0, 5}, {0.2f, 4, 0.2f});
    EXPECT_FALSE(world().raycast({0, 0, 0}, {0, 0, 1}).has_value());
    RaycastHit hit;
    // The post's nearest edge is at x 0.7, z 4.9: off the thin ray but within the sphere's 1 m
    // radius. The distance is how far the sphere's centre travels, here about 4.9 - √(1 - 0.49) =
    // 4.19.
    ASSERT_TRUE(world().sphereCast({0, 0, 0}, 1.0f, {0, 0, 1}, hit, 20.0f));
    EXPECT_EQ(hit.gameObject()->name(), "Post");
    EXPECT_GT(hit.distance, 3.5f);
    EXPECT_LT(hit.distance, 5.0f);
}

// Short rays all over boxes of every size, as a wheel looks for the ground, and slanted ones
// into a turned box's side.
TEST_F(RaycastTest, BoxesOfAnySizeAreHitWhereverTheRayMeetsThem) {
    const struct {
        float size;
        Vec3 from;
    } cases[] = {{4.0f, {0.3f, 0.45f, 1.2f}},        {400.0f, {0.3f, 0.45f, 1.2f}},
                 {2000.0f, {0.3f, 0.45f, 1.2f}},     {2000.0f, {0.0f, 0.45f, 800.0f}},
                 {2000.0f, {0.0f, 0.45f, 990.0f}},   {2000.0f, {-640.0f, 0.45f, 915.5f}},
                 {10000.0f, {-995.0f, 0.45f, 0.0f}}, {10000.0f, {4990.0f, 0.45f, -4990.0f}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "a " << c.size << " m box, from " << c.from.x << ", " << c.from.z);
        // The slab is 1 m thick and centred half a metre down, so its top is at y = 0 for every
        // size and the expected distance is simply the start height, 0.45.
        GameObject& slab = staticBox("Slab", {0, -0.5f, 0}, {c.size, 1, c.size});
        RaycastHit hit;
        ASSERT_TRUE(world().raycast(c.from, {0, -1, 0}, hit, 0.7f));
        EXPECT_EQ(hit.gameObject(), &slab);
        EXPECT_NEAR(hit.distance, c.from.y, 1e-3f);
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
        EXPECT_FALSE(world().raycast(c.from, {0, -1, 0}, 0.4f).has_value()) << "a ray stops at its length";
        // The start is now at 0.45 - 0.6 = -0.15, inside the slab, and the 5 m ray leaves through
        // the underside without reporting it.
        EXPECT_FALSE(world().raycast(c.from + Vec3(0.0f, -0.6f, 0.0f), {0, -1, 0}, 5.0f).has_value())
            << "nor sees the box it starts in";
        // Without this the next, differently sized slab would share its place with the old one.
        scene().destroy(slab);
        steps(1);
    }

    GameObject& wall = staticBox("Wall", {10.0f, 0.0f, 0.0f}, {2.0f, 4.0f, 4.0f});
    wall.transform().setRotation(glm::angleAxis(glm::radians(45.0f), Vec3(0, 1, 0)));
    steps(1);
    RaycastHit hit;
    ASSERT_TRUE(world().raycast({0.0f, 0.0f, 0.0f}, {1, 0, 0}, hit, 20.0f));
    // Turned 45°, the wall's 2 m thickness meets the ray √2 m before its centre, through the face
    // whose normal points back and aside.
    EXPECT_NEAR(hit.distance, 10.0f - std::sqrt(2.0f), 1e-3f);
    EXPECT_NEAR(hit.normal.x, -std::sqrt(0.5f), 1e-3f);
    EXPECT_NEAR(std::abs(hit.normal.z), std::sqrt(0.5f), 1e-3f);
}

TEST_F(RaycastTest, MeshGroundIsHitFromAboveWithAnUpwardNormal) {
    meshGround(20.0f, 8);
    RaycastHit hit;
    ASSERT_TRUE(world().raycast({3.3f, 5, -7.1f}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    EXPECT_EQ(hit.gameObject()->name(), "Road");
}

TEST_F(RaycastTest, BrokenMeshIsReportedAndIgnored) {
    std::vector<std::string> lines;
    log.setLevel(Log::Level::Error);
    log.setSink([&](Log::Level, std::string_view line) { lines.emplace_back(line); });
    auto mesh = std::make_shared<CollisionMesh>();
    mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    // Three vertices allow indices 0 to 2, so 7 points outside the list.
    mesh->indices = {0, 1, 7};
    GameObject& object = scene().createObject("Ramp");
    object.addComponent<MeshCollider>().mesh = mesh;
    steps(1);
    // This ray would go through the triangle if the mesh were accepted, as 0.2 + 0.2 is less than
    // 1; a miss shows that the mesh was left out.
    EXPECT_FALSE(world().raycast({0.2f, 1, 0.2f}, {0, -1, 0}).has_value());
    // One broken mesh gives one line in the log, although both a step and a raycast have run since
    // it was added.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], ::testing::HasSubstr("'Ramp'"));
    EXPECT_THAT(lines[0], ::testing::HasSubstr("index 7"));
}

}  // namespace
}  // namespace ss::testing
