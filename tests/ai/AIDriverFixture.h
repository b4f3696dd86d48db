#pragma once

#include "RouteFixture.h"
#include "ai/CarAIControl.h"
#include "ai/RG_AIHelper.h"
#include "ai/RaceStatus.h"
#include "ai/WaypointCircuit.h"
#include "ai/WaypointProgressTracker.h"
#include "platform/physics/BoxCollider.h"
#include "support/VehicleFixture.h"
#include "vehicle/CarController.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ss::testing {

// The race as the AI helper sees it, set by hand.
class FakeRaceStatus : public Behaviour<FakeRaceStatus, RaceStatus> {
public:
    bool clockRunning = true;
    int waypointsPassed = 1;  // for every racer without a count of its own
    std::map<int, int> passedByRacer;

    bool raceClockRunning() const override { return clockRunning; }
    int waypointsPassedThisLap(int racerNumber) const override {
        const auto own = passedByRacer.find(racerNumber);
        return own != passedByRacer.end() ? own->second : waypointsPassed;
    }
};

// A stadium-shaped test circuit: two straights along z joined by half circles, driven
// clockwise seen from above (every bend turns right), with barriers on both sides of the road.
struct OvalTrack {
    float radius = 25.0f;     // of the centre line round the ends
    float straight = 120.0f;  // length of each straight
    float halfWidth = 7.0f;   // from the centre line to either barrier
    int waypointCount = 20;

    float length() const { return 2.0f * straight + 2.0f * math::kPi * radius; }
    float waypointSpacing() const { return length() / static_cast<float>(waypointCount); }

    // The centre line `distance` along the lap, which starts at the near end of the straight at
    // x = -radius heading +z; `heading` gets the way it runs there.
    Vec3 centreLine(float distance, Vec3* heading = nullptr) const {
        const float half = straight * 0.5f;
        const float arc = math::kPi * radius;
        float d = std::fmod(distance, length());
        if (d < 0.0f) d += length();
        Vec3 at, dir;
        if (d < straight) {
            at = {-radius, 0, -half + d};
            dir = {0, 0, 1};
        } else if (d < straight + arc) {
            const float a = (d - straight) / radius;  // round the far end, centred on (0, 0, half)
            at = {-radius * std::cos(a), 0, half + radius * std::sin(a)};
            dir = {std::sin(a), 0, std::cos(a)};
        } else if (d < 2.0f * straight + arc) {
            at = {radius, 0, half - (d - straight - arc)};
            dir = {0, 0, -1};
        } else {
            const float a = (d - 2.0f * straight - arc) / radius;  // round the near end, centred on (0, 0, -half)
            at = {radius * std::cos(a), 0, -half - radius * std::sin(a)};
            dir = {-std::sin(a), 0, -std::cos(a)};
        }
        if (heading) *heading = dir;
        return at;
    }

    // How far a point lies sideways from the centre line.
    float offRoute(const Vec3& p) const {
        const float half = straight * 0.5f;
        if (std::abs(p.z) <= half) return std::abs(std::abs(p.x) - radius);
        const float centreZ = p.z > 0.0f ? half : -half;
        return std::abs(std::hypot(p.x, p.z - centreZ) - radius);
    }

    bool onAStraight(const Vec3& p) const { return std::abs(p.z) <= straight * 0.5f; }
};

// Flat ground, a route on "Race Scene Manager" beside a race status, barriers, and test cars
// carrying the whole AI of an opponent: drive model, tracker, driver and helper.
class AIDriverFixture : public VehicleFixture {
protected:
    static constexpr const char* kAvoidTag = "Obstacle";

    struct AICar {
        VehicleTestCar car;
        CarController* controller = nullptr;
        WaypointProgressTracker* tracker = nullptr;
        CarAIControl* driver = nullptr;
        RG_AIHelper* helper = nullptr;
        GameObject* target = nullptr;
        int waypointsReached = 0;  // the race manager stand-in's count, over all laps
        int putBacks = 0;          // jumps seen by drive()
    };

    AIDriverFixture() {
        log.setLevel(Log::Level::Warning);
        log.setSink([this](Log::Level, std::string_view line) {
            if (line.find("RG_AIHelper") != std::string_view::npos ||
                line.find("CarAIControl") != std::string_view::npos) {
                warnings.emplace_back(line);
            }
        });
    }
    ~AIDriverFixture() override {
        // The engine ends after this fixture's members; its last lines must not reach them.
        log.setSink({});
        log.setLevel(Log::Level::Silent);
    }

    // The race manager's object with a race status and the route through `positions`.
    WaypointCircuit& buildRoute(const std::vector<Vec3>& positions) {
        Scene::BuildScope build(scene());
        GameObject& manager = scene().createObject("Race Scene Manager");
        race = &manager.addComponent<FakeRaceStatus>();
        circuit = &manager.addComponent<WaypointCircuit>();
        for (std::size_t k = 0; k < positions.size(); ++k) {
            GameObject& waypoint = scene().createObject(fmt::format("Waypoint {}", k + 1), &manager.transform());
            waypoint.transform().setPosition(positions[k]);
        }
        circuit->AssignWaypoints();
        return *circuit;
    }

    WaypointCircuit& buildRoute(const OvalTrack& track) {
        std::vector<Vec3> positions;
        for (int k = 0; k < track.waypointCount; ++k)
            positions.push_back(track.centreLine(track.waypointSpacing() * static_cast<float>(k)));
        return buildRoute(positions);
    }

    // Walls 2 m high and 0.5 m thick on both sides of the road, in short straight pieces.
    void buildBarriers(const OvalTrack& track, int pieces = 96) {
        const float step = track.length() / static_cast<float>(pieces);
        for (int i = 0; i < pieces; ++i) {
            Vec3 heading;
            const Vec3 middle = track.centreLine(step * (static_cast<float>(i) + 0.5f), &heading);
            const Vec3 outward = glm::cross(heading, math::kUp);  // the car turns right, so its left is outside
            const float offset = track.halfWidth + 0.25f;
            for (const float side : {-1.0f, 1.0f}) {
                // Round the ends, the outer pieces are longer than the inner ones.
                const float curveScale = track.onAStraight(middle) ? 1.0f
                                                                   : (track.radius + side * offset) / track.radius;
                wall(middle + outward * (side * offset), heading, {0.5f, 2.0f, step * curveScale + 0.6f});
            }
        }
    }

    // A static box standing on the ground at `foot`, its length along `heading`.
    GameObject& wall(const Vec3& foot, const Vec3& heading, const Vec3& size, const std::string& tag = {},
                     bool trigger = false) {
        Scene::BuildScope build(scene());
        GameObject& piece = scene().createObject(tag.empty() ? "Barrier" : tag);
        piece.setTag(tag);
        piece.transform().setPositionAndRotation(foot + Vec3(0, size.y * 0.5f, 0),
                                                 math::lookRotation(heading, math::kUp));
        BoxCollider& box = piece.addComponent<BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;
        return piece;
    }

    // A car with the whole AI, as the opponents' templates make it, at `position` facing
    // `yawDegrees`; its driver drives at the tracker's target.
    AICar aiCar(const Vec3& position, float yawDegrees) {
        AICar ai;
        ai.car = buildCar(position + Vec3(0, 0.5f, 0), yawDegrees);
        ai.controller = &addCarController(ai.car);
        Scene::BuildScope build(scene());
        GameObject& root = *ai.car.root;
        ai.tracker = &root.addComponent<WaypointProgressTracker>();
        ai.tracker->lookAheadForTargetFactor = 0.2f;
        ai.driver = &root.addComponent<CarAIControl>();
        ai.driver->m_BrakeCondition = CarAIControl::BrakeCondition::TargetDirectionDifference;
        ai.driver->m_AccelSensitivity = 0.1f;
        ai.driver->m_SteerSensitivity = 0.03f;
        ai.helper = &root.addComponent<RG_AIHelper>();
        configureHelper(*ai.helper);
        ai.helper->opponentNumber = ++opponentsMade;
        ai.target = &scene().createObject(root.name() + " Target");
        ai.tracker->target = ai.target;
        ai.driver->m_Target = ai.target;
        ai.driver->m_Driving = true;
        return ai;
    }

    // The same on the oval, `distance` along the lap and `sideways` to the right of the line.
    AICar aiCarOnOval(const OvalTrack& track, float distance, float sideways = 0.0f) {
        Vec3 heading;
        const Vec3 onLine = track.centreLine(distance, &heading);
        return aiCar(onLine + glm::cross(math::kUp, heading) * sideways,
                     std::atan2(heading.x, heading.z) * math::kRad2Deg);
    }

    // The settings the opponents' templates give the helper.
    static void configureHelper(RG_AIHelper& helper) {
        helper.forwardHitLength = 20.0f;
        helper.sideHitLength = 4.0f;
        helper.leftAngleDegree = -35.0f;
        helper.rightAngleDegree = 35.0f;
        helper.avoidTagName = kAvoidTag;
        helper.rotationSpeed = 120.0f;
        helper.resetAfter = 20.0f;
        helper.stuckReset = 3.0f;
    }

    // Runs the race for up to `duration` seconds, or until `eachStep` says stop, standing in for
    // the race manager: each waypoint a car's progress passes resets its helper's timer. Jumps of
    // the cars (put-backs) are counted.
    void drive(std::vector<AICar>& field, const OvalTrack& track, float duration,
               const std::function<bool()>& eachStep = {}) {
        for (int i = 0; i < static_cast<int>(duration / kStep + 0.5f); ++i) {
            std::vector<Vec3> before;
            for (const AICar& ai : field) before.push_back(ai.car.position());
            steps(1);
            for (std::size_t k = 0; k < field.size(); ++k) {
                AICar& ai = field[k];
                if (glm::distance(before[k], ai.car.position()) > kJump) ++ai.putBacks;
                const int reached = static_cast<int>(ai.tracker->progressDistance() / track.waypointSpacing());
                if (reached > ai.waypointsReached) {
                    ai.waypointsReached = reached;
                    ai.helper->ResetTimer();
                    race->passedByRacer[ai.helper->opponentNumber] = reached % track.waypointCount;
                }
            }
            if (eachStep && !eachStep()) return;
        }
    }

    // A car at 60 m/s covers 1.2 m in a step; anything further is a put-back.
    static constexpr float kJump = 2.0f;

    FakeRaceStatus* race = nullptr;
    WaypointCircuit* circuit = nullptr;
    int opponentsMade = 0;
    std::vector<std::string> warnings;
};

}  // namespace ss::testing
