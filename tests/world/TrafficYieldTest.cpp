#include "WorldFixture.h"

#include "world/SplineInterpolator.h"
#include "world/TrafficYield.h"

#include <limits>

namespace ss::testing {
namespace {

constexpr float kPathSpeed = 10.0f;  // metres per second
constexpr float kPathLength = 600.0f;

struct YieldCase {
    const char* name;
    float carSpeed;     // of the car in the lane 60 m ahead, metres per second
    bool sideBlocked;   // a second car stands stopped beside it, on the other side of the road
    bool goesRound;     // the traffic car passes it
    float finalBehind;  // the traffic car ends at least this far behind it (centre to centre) ...
    float finalAhead;   // ... or this far ahead of it
};

void PrintTo(const YieldCase& c, std::ostream* out) { *out << c.name; }

// A traffic car on a straight path along z at 10 m/s, its body a box on a kinematic body as in
// the game, and weightless cars (no gravity, no drive) in its way.
class TrafficYieldTest : public WorldFixture, public ::testing::WithParamInterface<YieldCase> {
protected:
    GameObject& trafficCar() {
        GameObject& car = object("Traffic Car");
        SplineInterpolator* made = nullptr;
        {
            Scene::BuildScope build(scene());
            car.addComponent<Rigidbody>().setIsKinematic(true);
            GameObject& body = scene().createObject("Body", &car.transform());
            body.transform().setLocalPosition({0.0f, 0.75f, 0.0f});
            body.addComponent<BoxCollider>().size = {1.8f, 0.8f, 4.2f};
            made = &car.addComponent<SplineInterpolator>();
            car.addComponent<TrafficYield>().pathSpeed = kPathSpeed;
        }
        SplineInterpolator& path = *made;  // awake, so the path it is given stays
        for (float z = 0.0f; z <= kPathLength; z += 10.0f) {
            path.AddPoint({0.0f, 0.0f, z}, Quat(1.0f, 0.0f, 0.0f, 0.0f), z / kPathSpeed, {0.0f, 1.0f});
        }
        path.StartInterpolation(nullptr, true, SplineInterpolator::eWrapMode::ONCE);
        return car;
    }
    GameObject& standingCar(const std::string& name, const Vec3& at, float speed) {
        GameObject& car = object(name, at);
        Scene::BuildScope build(scene());
        BoxCollider& box = car.addComponent<BoxCollider>();
        box.size = {1.8f, 1.2f, 4.2f};
        box.center = {0.0f, 0.7f, 0.0f};
        Rigidbody& body = car.addComponent<Rigidbody>();
        body.setUseGravity(false);
        body.setVelocity({0.0f, 0.0f, speed});
        return car;
    }
};

TEST_P(TrafficYieldTest, SlowsAndWaitsBehindACarInItsLaneAndGoesRoundOrOnWhenItCan) {
    const YieldCase& c = GetParam();
    GameObject& traffic = trafficCar();
    GameObject& ahead = standingCar("Car Ahead", {0.0f, 0.0f, 60.0f}, c.carSpeed);
    if (c.sideBlocked) standingCar("Car Beside", {-6.0f, 0.0f, 60.0f}, 0.0f);
    float nearest = std::numeric_limits<float>::infinity(), widest = 0.0f, pushed = 0.0f;
    for (int i = 0; i < 50 * 25; ++i) {
        frames(1);
        nearest = std::min(nearest, glm::distance(traffic.transform().position(), ahead.transform().position()));
        widest = std::max(widest, std::abs(traffic.transform().position().x));
        pushed = std::max(pushed, std::abs(ahead.getComponent<Rigidbody>()->velocity().z - c.carSpeed));
    }
    EXPECT_GT(nearest, 5.0f) << "metres between the centres: it ran into the car";
    EXPECT_LT(pushed, 0.01f) << "metres per second: it pushed the car";
    const float lead = traffic.transform().position().z - ahead.transform().position().z;
    if (c.goesRound) {
        EXPECT_GT(widest, 5.0f) << "it never went round";
        EXPECT_GT(lead, c.finalAhead);
        EXPECT_LT(std::abs(traffic.transform().position().x), 0.01f) << "it never came back into its lane";
    } else {
        EXPECT_LT(widest, 0.01f) << "it left its lane";
        EXPECT_LT(lead, -c.finalBehind);
        EXPECT_GT(lead, -20.0f) << "it hung back instead of coming up behind the car";
    }
}

INSTANTIATE_TEST_SUITE_P(World, TrafficYieldTest,
                         ::testing::Values(YieldCase{"AStoppedCarIsGoneRound", 0.0f, false, true, 0.0f, 20.0f},
                                           YieldCase{"ASlowCarIsFollowed", 4.0f, false, false, 6.0f, 0.0f},
                                           YieldCase{"NoRoomBesideMeansWaiting", 0.0f, true, false, 6.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ss::testing
