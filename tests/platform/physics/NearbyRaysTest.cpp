// Rays cast inside PhysicsWorld::gatherNear's box find exactly what they find alone: the same
// collider, point and normal to the bit, over a bumpy mesh, boxes of many sizes, triggers and
// bodies; a ray outside the box is answered as usual.
#include "PhysicsFixture.h"

#include <cmath>

namespace ss::testing {
namespace {

class NearbyRaysTest : public PhysicsFixture {
protected:
    // A hilly mesh, posts and a slab on it, a waypoint trigger, and two bodies (one asleep on the
    // ground, one hovering).
    void buildCourse() {
        auto mesh = std::make_shared<CollisionMesh>();
        constexpr int kCells = 60;
        constexpr float kCell = 2.0f;
        for (int z = 0; z <= kCells; ++z) {
            for (int x = 0; x <= kCells; ++x) {
                const float px = (x - kCells / 2) * kCell, pz = (z - kCells / 2) * kCell;
                mesh->vertices.emplace_back(px, 0.6f * std::sin(0.3f * px) * std::cos(0.2f * pz), pz);
            }
        }
        for (int z = 0; z < kCells; ++z) {
            for (int x = 0; x < kCells; ++x) {
                const auto a = static_cast<std::uint32_t>(z * (kCells + 1) + x), b = a + 1;
                const auto c = a + static_cast<std::uint32_t>(kCells + 1), d = c + 1;
                mesh->indices.insert(mesh->indices.end(), {a, c, b, b, c, d});
            }
        }
        {
            Scene::BuildScope build(scene());
            scene().createObject("Land").addComponent<MeshCollider>().mesh = mesh;
        }
        for (int i = 0; i < 12; ++i) staticBox("Post", {-20.0f + 3.5f * i, 1.0f, 4.0f + (i % 3)}, {0.3f, 2, 0.3f});
        staticBox("Slab", {6, 0.2f, -8}, {300, 0.4f, 3});
        // Thin panels close one behind the other, so that a ray meets several within a metre.
        for (int i = 0; i < 8; ++i) staticBox("Panel", {10.0f + 0.15f * i, 1.5f, 0.3f * i}, {0.05f, 3, 4});
        triggerBox("Waypoint", {0, 1, 12}, {16, 2, 1});
        dynamicBox("Crate", {-3, 0.8f, -3}, {1, 1, 1});
        GameObject& drone = dynamicBox("Drone", {2, 1.5f, 2}, {1, 0.5f, 1});
        drone.getComponent<Rigidbody>()->setUseGravity(false);
        steps(3);
    }

    struct Fan {
        Vec3 origin;
        float reach;
    };

    // Rays in every direction from the fan's origin, each within its reach.
    static std::vector<Vec3> directions() {
        std::vector<Vec3> list;
        for (int yaw = 0; yaw < 360; yaw += 15) {
            for (const float pitch : {-80.0f, -20.0f, -3.0f, 0.0f, 10.0f}) {
                const float y = glm::radians(static_cast<float>(yaw)), p = glm::radians(pitch);
                list.emplace_back(std::cos(p) * std::sin(y), std::sin(p), std::cos(p) * std::cos(y));
            }
        }
        return list;
    }

    static void expectSame(const std::optional<RaycastHit>& alone, const std::optional<RaycastHit>& near) {
        ASSERT_EQ(alone.has_value(), near.has_value());
        if (!alone) return;
        EXPECT_EQ(alone->collider.get(), near->collider.get());
        EXPECT_EQ(alone->point, near->point);
        EXPECT_EQ(alone->normal, near->normal);
        EXPECT_EQ(alone->distance, near->distance);
    }
};

TEST_F(NearbyRaysTest, RaysInsideTheBoxFindWhatTheyFindAlone) {
    buildCourse();
    // Wide fans as a car's feelers, and short ones as its wheels' probes.
    const Fan fans[] = {{{0, 1.0f, 0}, 20.0f},   {{-3, 2.5f, -3}, 4.0f},  {{2, 1.5f, 2}, 6.0f},
                        {{5, 0.9f, 7}, 20.0f},   {{-25, 1.2f, 3}, 10.0f}, {{40, 3.0f, -40}, 30.0f},
                        {{6, 0.5f, -8}, 1.0f},   {{0, 1.0f, 0}, 1.5f},    {{-7, 0.8f, 5}, 2.0f},
                        {{13, 1.1f, -2}, 1.2f},  {{-3, 1.6f, -3}, 1.5f},  {{-20, 0.7f, 4}, 2.5f},
                        {{8, 1.0f, 0.5f}, 4.0f}, {{12.5f, 1.2f, 1}, 4.0f}};
    int hits = 0;
    for (const Fan& fan : fans) {
        std::vector<std::optional<RaycastHit>> alone;
        for (const Vec3& direction : directions()) alone.push_back(world().raycast(fan.origin, direction, fan.reach));
        const PhysicsWorld::NearbyScope nearby =
            world().gatherNear(fan.origin - Vec3(fan.reach + 0.1f), fan.origin + Vec3(fan.reach + 0.1f));
        std::size_t i = 0;
        for (const Vec3& direction : directions()) {
            SCOPED_TRACE(::testing::Message() << "from " << fan.origin.x << ", " << fan.origin.z << " towards "
                                              << direction.x << ", " << direction.y << ", " << direction.z);
            const std::optional<RaycastHit> near = world().raycast(fan.origin, direction, fan.reach);
            expectSame(alone[i++], near);
            hits += near ? 1 : 0;
        }
    }
    EXPECT_GT(hits, 300) << "the course must give the rays something to hit";
}

TEST_F(NearbyRaysTest, RaysLeavingTheBoxAndRaysElsewhereAreAnsweredAsUsual) {
    buildCourse();
    const PhysicsWorld::NearbyScope nearby = world().gatherNear({-1, 0, -1}, {1, 2, 1});
    // The slab lies outside the box; a ray from inside the box out to it, and one far away.
    const auto leaving = world().raycast({0, 1, 0}, {0.6f, -0.1f, -1.0f}, 20.0f);
    ASSERT_TRUE(leaving.has_value());
    const auto far = world().raycast({40, 3, -8}, {0, -1, 0}, 5.0f);
    ASSERT_TRUE(far.has_value());
    EXPECT_EQ(far->gameObject()->name(), "Slab");
}

// A car's feeler starts inside its own body: it sees the first thing past it, trigger volumes
// included.
TEST_F(NearbyRaysTest, RaycastPastSkipsOnlyTheBodyItStartsIn) {
    GameObject& car = dynamicBox("Car", {0, 0, 0}, {2, 2, 4});
    Rigidbody& body = *car.getComponent<Rigidbody>();
    body.setUseGravity(false);
    triggerBox("Waypoint", {0, 0, 6}, {4, 4, 1});
    staticBox("Wall", {0, 0, 9}, {4, 4, 1});
    GameObject& other = dynamicBox("Other", {0, 0, -6}, {2, 2, 2});
    other.getComponent<Rigidbody>()->setUseGravity(false);
    const struct {
        Vec3 origin;
        Vec3 direction;
        const Rigidbody* ignored;
        const char* expected;  // null: nothing
    } cases[] = {
        {{0, 0, -1.5f}, {0, 0, 1}, &body, "Waypoint"}, {{0, 0, 0}, {0, 0, -1}, &body, "Other"},
        {{0, 0, 0}, {1, 0, 0}, &body, nullptr},        {{0, 0, -8}, {0, 0, 1}, &body, "Other"},
        {{0, 0, -8}, {0, 0, 1}, nullptr, "Other"},     {{0, 0, -3}, {0, 0, 1}, other.getComponent<Rigidbody>(), "Car"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "from z " << c.origin.z << " towards " << c.direction.z);
        RaycastHit hit;
        const bool found = world().raycastPast(c.ignored, c.origin, c.direction, hit, 20.0f);
        ASSERT_EQ(found, c.expected != nullptr);
        if (c.expected) {
            EXPECT_EQ(hit.gameObject()->name(), c.expected);
        }
    }
}

}  // namespace
}  // namespace ss::testing
