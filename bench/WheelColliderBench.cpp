// The wheels' share of a physics step: twelve bare chassis (a box body on four wheel colliders,
// 48 wheels in all) on the first race's drivable surface, the physics world stepped by 0.02 s
// with nothing else in the frame. Each wheel probes the road mesh once a step and runs its
// suspension and tyre impulses every substep. The same chassis without wheel colliders, resting
// on their boxes, give the cost of the rest of the world step for comparison.
#include "BenchTrack.h"
#include "platform/physics/PhysicsWorld.h"

// The vehicle tests' engine and test car, shared rather than copied.
#include "support/VehicleFixture.cpp"

#include <benchmark/benchmark.h>

namespace ss {
namespace {

constexpr int kChassis = 12;
constexpr float kStep = 0.02f;
constexpr float kDriveTorque = 300.0f;  // N m on each rear wheel: a gentle roll down the grid

class WheeledField : public testing::VehicleFixture {
public:
    explicit WheeledField(bool withWheels) : track_(bench::harbourTrack()) {
        bench::addTrackRoad(scene(), track_);
        for (int slot = 0; slot < kChassis; ++slot) placeChassis(slot, withWheels);
        seconds(1.0f);
    }

    void TestBody() override {}

    void step() { physics.world().step(kStep); }

private:
    void placeChassis(int slot, bool withWheels) {
        const TrackPlacements::Pose pose = bench::gridPose(track_, slot);
        testing::VehicleTestCar car = buildCar(pose.position + Vec3{0.0f, 0.3f, 0.0f});
        car.root->transform().setRotation(pose.rotation);
        for (int wheel = 0; wheel < 4; ++wheel) {
            if (!withWheels) car.wheels[wheel]->setEnabled(false);
            else if (wheel >= 2) car.wheels[wheel]->motorTorque = kDriveTorque;
        }
    }

    Track track_;
};

void BM_PhysicsStep(benchmark::State& state) {
    const bool withWheels = state.range(0) != 0;
    WheeledField field(withWheels);
    for (auto _ : state) field.step();
    state.counters["wheels"] = withWheels ? 4.0 * kChassis : 0.0;
}
BENCHMARK(BM_PhysicsStep)->ArgName("wheels")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ss
