#include "app/CourseReport.h"

#include "ai/WaypointCircuit.h"
#include "platform/core/Engine.h"
#include "race/RG_SceneManager.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <cmath>

namespace ss {

namespace {

// Degrees from the car's heading to `point`, positive to the right; on the ground's plane, so a
// waypoint up a hill lies straight ahead all the same.
float headingTo(const Transform& car, const Vec3& point) {
    const Vec3 offset = point - car.position();
    return glm::degrees(std::atan2(glm::dot(offset, car.right()), glm::dot(offset, car.forward())));
}

// The waypoint after `waypoint` on the race's route (the first after the last); `waypoint` itself
// when the route does not hold it.
const GameObject& waypointAfter(const RG_SceneManager& manager, const GameObject& waypoint) {
    const WaypointCircuit* route = manager.managerReference.waypointCircut.get();
    if (!route) return waypoint;
    const auto& waypoints = route->Waypoints();
    for (std::size_t i = 0; i < waypoints.size(); ++i) {
        if (waypoints[i].get() != &waypoint) continue;
        const GameObject* next = waypoints[(i + 1) % waypoints.size()].get();
        return next ? *next : waypoint;
    }
    return waypoint;
}

}  // namespace

void CourseReport::afterFrame(Engine& engine, float seconds, std::ostream& out) {
    GameObject* holder = engine.scene().find(RG_SceneManager::kObjectName);
    const RG_SceneManager* manager = holder ? holder->getComponent<RG_SceneManager>() : nullptr;
    if (!manager || manager->racerInfo.empty() || !manager->countUp || manager->racerInfo[0].finishedRace) {
        lastPosition_.reset();
        return;
    }
    const RacerInfo& player = manager->racerInfo[0];
    if (!player.racer || !player.currentWaypoint) return;
    const Transform& car = player.racer->transform();
    const GameObject& waypoint = *player.currentWaypoint;
    const Vec3 position = car.position();
    const float distance = glm::length(waypoint.transform().position() - position);
    const float speed = lastPosition_ && seconds > 0.0f ? glm::length(position - *lastPosition_) / seconds * 3.6f
                                                        : 0.0f;
    lastPosition_ = position;
    // Formatted into the line's own room: nothing is allocated on the frame's path.
    char line[96];
    const auto written = fmt::format_to_n(line, sizeof line, "course: {:.1f} {:.1f} {:.1f} {:.1f}\n",
                                          headingTo(car, waypoint.transform().position()), speed, distance,
                                          headingTo(car, waypointAfter(*manager, waypoint).transform().position()));
    out.write(line, static_cast<std::streamsize>(written.size < sizeof line ? written.size : sizeof line));
    out.flush();
}

}  // namespace ss
