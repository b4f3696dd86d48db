// One 0.02 s physics step of a twelve-car field on a real circuit: the game's opponent cars (built
// from the content file by CarTemplates, with their effects, sounds and wheel colliders) on the
// first race's drivable surface, each driven through CarController::Move, then the engine's
// frame with its physics step. The little driver that aims each car along the centre line runs
// outside the timed part. The drive step should allocate nothing. A second run adds the main
// camera a race always has, behind the grid with the listener, so every car's engine sound plays.
#include "BenchTrack.h"
#include "content/GameContentNames.h"
#include "content/cars/CarTemplates.h"
#include "data/ContentLoader.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "vehicle/CarAudio.h"
#include "vehicle/CarController.h"

// The vehicle tests' engine (physics, null video, virtual audio) and the tests' heap counter,
// shared rather than copied.
#include "support/AllocationCounter.cpp"
#include "support/VehicleFixture.cpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace ss {
namespace {

constexpr int kCars = 12;
constexpr float kStep = 0.02f;
constexpr float kLookAhead = 20.0f;  // metres along the centre line the driver aims at
constexpr float kThrottle = 0.7f;
constexpr float kCruiseSpeed = 20.0f;             // m/s: slow enough for every bend, so no car leaves the road
const Vec3 kCameraBehindGrid{0.0f, 3.0f, -8.0f};  // from the last grid slot, in its frame

enum class View { Unwatched, MainCamera };

class TrackField : public testing::VehicleFixture {
public:
    explicit TrackField(View view)
        : data_(ContentLoader::loadFile(SLIPSTREAM_SOURCE_DIR "/content/game.toml", gameContentNames())),
          track_(bench::harbourTrack()) {
        CarTemplates::build(engine, data_);
        bench::addTrackRoad(scene(), track_);
        if (view == View::MainCamera) addMainCamera();
        for (int slot = 0; slot < kCars; ++slot) placeCar(slot);
        seconds(1.0f);  // settled on their springs
    }

    void TestBody() override {}

    // Aims every car at the centre line a little ahead of it and holds it near cruising speed;
    // not part of the drive step.
    void steer() {
        for (std::size_t car = 0; car < cars_.size(); ++car) {
            const Transform& pose = cars_[car]->gameObject().transform();
            const float along = track_.layout().nearestDistance(pose.position());
            const Vec3 heading = glm::normalize(track_.layout().pointAt(along + kLookAhead) - pose.position());
            steering_[car] = std::clamp(2.0f * glm::dot(pose.right(), heading), -1.0f, 1.0f);
            throttle_[car] = glm::length(bodies_[car]->velocity()) < kCruiseSpeed ? kThrottle : 0.0f;
        }
    }

    void step() {
        for (std::size_t car = 0; car < cars_.size(); ++car)
            cars_[car]->Move(steering_[car], throttle_[car], throttle_[car], 0.0f);
        engine.frame(kStep);
    }

    int wheelsOnGround() const {
        int touching = 0;
        for (const CarController* car : cars_) {
            for (const auto& wheel : car->m_WheelColliders) touching += wheel && wheel->isGrounded() ? 1 : 0;
        }
        return touching;
    }

    int engineSoundsPlaying() const {
        int playing = 0;
        for (const CarController* car : cars_) {
            const CarAudio* sound = car->getComponent<CarAudio>();
            playing += sound && sound->soundStarted() ? 1 : 0;
        }
        return playing;
    }

private:
    void addMainCamera() {
        const TrackPlacements::Pose pose = bench::gridPose(track_, kCars - 1);
        Scene::BuildScope build(scene());
        GameObject& camera = scene().createObject("Main Camera");
        camera.setTag(std::string(Camera::kMainCameraTag));
        camera.transform().setPositionAndRotation(pose.position + pose.rotation * kCameraBehindGrid, pose.rotation);
        camera.addComponent<Camera>();
        camera.addComponent<AudioListener>();
    }

    void placeCar(int slot) {
        const GameObject* original = CarTemplates::opponentCar(engine, slot);
        if (!original) throw std::runtime_error("the content has fewer than twelve opponent cars");
        const TrackPlacements::Pose pose = bench::gridPose(track_, slot);
        GameObject& car = engine.instantiate(*original);
        car.transform().setPositionAndRotation(pose.position, pose.rotation);
        cars_.push_back(car.getComponent<CarController>());
        bodies_.push_back(car.getComponent<Rigidbody>());
        steering_.push_back(0.0f);
        throttle_.push_back(0.0f);
    }

    GameData data_;
    Track track_;
    std::vector<CarController*> cars_;
    std::vector<Rigidbody*> bodies_;
    std::vector<float> steering_;
    std::vector<float> throttle_;
};

void driveField(benchmark::State& state, View view) {
    TrackField field(view);
    std::size_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        field.steer();
        state.ResumeTiming();
        test::AllocationCounter counter;
        field.step();
        allocations += counter.count();
    }
    state.counters["allocs/step"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["wheels grounded"] = static_cast<double>(field.wheelsOnGround());
    state.counters["engine sounds"] = static_cast<double>(field.engineSoundsPlaying());
}

void BM_DriveStep12CarsOnTrack(benchmark::State& state) { driveField(state, View::Unwatched); }
void BM_DriveStep12CarsOnTrackInEarshot(benchmark::State& state) { driveField(state, View::MainCamera); }
// Ten seconds of driving from the grid: the field stays on the road (the driver is crude).
BENCHMARK(BM_DriveStep12CarsOnTrack)->Iterations(500)->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DriveStep12CarsOnTrackInEarshot)->Iterations(500)->Repetitions(5)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ss
