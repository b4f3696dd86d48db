// The route queries the computer drivers and the race make every frame, on the first race's
// circuit: WaypointCircuit::GetRoutePoint through its waypoint gates (straight and smooth), and
// TrackLayout::project / nearestDistance over its centre line. Query distances and points step
// round the lap so that every segment is visited.
#include "BenchTrack.h"
#include "ai/WaypointCircuit.h"
#include "content/tracks/Track.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <vector>

namespace ss {
namespace {

constexpr int kQueryPoints = 997;  // a prime, so the steps do not line up with the gates

class RouteWorld {
public:
    RouteWorld() : track_(bench::harbourTrack()), engine_(log_, 1, Engine::Services{}) {
        log_.setLevel(Log::Level::Warning);
        Scene& scene = engine_.scene();
        Scene::BuildScope build(scene);
        GameObject& holder = scene.createObject("Route");
        for (const TrackPlacements::Gate& gate : track_.placements().gates()) {
            GameObject& point = scene.createObject(fmt::format("Waypoint {}", gate.number), &holder.transform());
            point.transform().setPosition(gate.pose.position);
        }
        circuit_ = &holder.addComponent<WaypointCircuit>();
        circuit_->AssignWaypoints();
        for (int k = 0; k < kQueryPoints; ++k) {
            // Beside the line, as a car a few metres off the racing line would be.
            const float along = track_.layout().length() * static_cast<float>(k) / kQueryPoints;
            const TrackLayout::Sample line = track_.layout().sampleAt(along);
            carPositions_.push_back(line.position + line.right * static_cast<float>(k % 7 - 3) +
                                    glm::vec3(0.0f, 0.5f, 0.0f));
        }
    }

    WaypointCircuit& circuit() { return *circuit_; }
    const TrackLayout& layout() const { return track_.layout(); }
    const glm::vec3& carPosition(int k) const { return carPositions_[static_cast<std::size_t>(k)]; }
    std::size_t gates() const { return track_.placements().gates().size(); }

private:
    Log log_;
    Track track_;
    Engine engine_;
    WaypointCircuit* circuit_ = nullptr;
    std::vector<glm::vec3> carPositions_;
};

void BM_GetRoutePoint(benchmark::State& state) {
    RouteWorld world;
    world.circuit().smoothRoute = state.range(0) != 0;
    const float stride = world.circuit().Length() / kQueryPoints;
    int k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.circuit().GetRoutePoint(stride * static_cast<float>(k)));
        k = (k + 1) % kQueryPoints;
    }
    state.counters["waypoints"] = static_cast<double>(world.gates());
}
BENCHMARK(BM_GetRoutePoint)->ArgName("smooth")->Arg(1)->Arg(0);

void BM_TrackLayoutProject(benchmark::State& state) {
    RouteWorld world;
    int k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.layout().project(world.carPosition(k)));
        k = (k + 1) % kQueryPoints;
    }
    state.counters["samples"] = static_cast<double>(world.layout().sampleCount());
}
BENCHMARK(BM_TrackLayoutProject)->Unit(benchmark::kMicrosecond);

void BM_TrackLayoutNearestDistance(benchmark::State& state) {
    RouteWorld world;
    int k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.layout().nearestDistance(world.carPosition(k)));
        k = (k + 1) % kQueryPoints;
    }
}
BENCHMARK(BM_TrackLayoutNearestDistance)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ss
