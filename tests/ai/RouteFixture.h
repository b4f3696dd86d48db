#pragma once

#include "ai/WaypointCircuit.h"
#include "platform/core/EngineFixture.h"

#include <fmt/format.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace glm {
// Readable failure messages for positions and directions.
inline void PrintTo(const vec3& v, std::ostream* out) { *out << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
}  // namespace glm

namespace ss::testing {

// An engine whose warnings are kept, and race scenes built the way the content code builds
// them: the circuit on "Race Scene Manager" with the waypoints as its children.
class RouteFixture : public EngineFixture {
protected:
    RouteFixture() {
        log.setLevel(Log::Level::Warning);
        log.setSink([this](Log::Level, std::string_view line) { warnings.emplace_back(line); });
    }
    ~RouteFixture() override {
        // The engine ends after this fixture's members; its last lines must not reach them.
        log.setSink({});
        log.setLevel(Log::Level::Silent);
    }

    WaypointCircuit& makeCircuit(const std::vector<Vec3>& positions, bool smooth,
                                 const std::string& objectName = "Race Scene Manager") {
        Scene::BuildScope build(scene());  // fields are set before the circuit wakes
        GameObject& manager = scene().createObject(objectName);
        WaypointCircuit& circuit = manager.addComponent<WaypointCircuit>();
        circuit.smoothRoute = smooth;
        for (std::size_t k = 0; k < positions.size(); ++k) {
            GameObject& waypoint = scene().createObject(fmt::format("Waypoint {}", k + 1), &manager.transform());
            waypoint.transform().setPosition(positions[k]);
            circuit.waypointList.items.emplace_back(&waypoint);
        }
        return circuit;
    }

    static std::vector<Vec3> circle(int count, float radius) {
        std::vector<Vec3> positions;
        for (int k = 0; k < count; ++k) {
            const float angle = 2.0f * math::kPi * static_cast<float>(k) / static_cast<float>(count);
            positions.emplace_back(radius * std::sin(angle), 0.0f, radius * std::cos(angle));
        }
        return positions;
    }

    std::vector<std::string> warnings;
};

MATCHER_P2(IsNear, expected, tolerance, "") { return glm::distance(arg, expected) <= tolerance; }

}  // namespace ss::testing
