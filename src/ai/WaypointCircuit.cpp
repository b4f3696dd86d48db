#include "ai/WaypointCircuit.h"

#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>

namespace ss {

namespace {

// How far ahead the route is sampled to find which way it runs.
constexpr float kDirectionProbe = 0.1f;
// Shorter probe steps than this give the route no direction.
constexpr float kShortestDirectionStep = 0.00001f;

}  // namespace

void WaypointCircuit::awake() { CachePositionsAndDistances(); }

void WaypointCircuit::AssignWaypoints() {
    waypointList.items.clear();
    for (Transform* child : transform().children()) waypointList.items.emplace_back(&child->gameObject());
    // A route built from other waypoints than the ones listed would send the cars elsewhere.
    CachePositionsAndDistances();
}

std::vector<Vec3> WaypointCircuit::presentWaypointPositions() const {
    std::vector<Vec3> positions;
    positions.reserve(waypointList.items.size());
    for (std::size_t k = 0; k < waypointList.items.size(); ++k) {
        if (const GameObject* waypoint = waypointList.items[k].get()) {
            positions.push_back(waypoint->transform().position());
        } else {
            engine().log().warning("WaypointCircuit on '{}': waypoint entry {} is empty; the route leaves it out",
                                   gameObject().name(), k);
        }
    }
    return positions;
}

void WaypointCircuit::CachePositionsAndDistances() {
    const std::vector<Vec3> positions = presentWaypointPositions();
    const int n = static_cast<int>(positions.size());
    numPoints_ = n;
    racingLine_.clear();
    points_.clear();
    distances_.clear();
    length_ = 0.0f;
    if (n < 2) {
        engine().log().warning("WaypointCircuit on '{}': a route needs at least two waypoints, it has {}",
                               gameObject().name(), n);
    }
    if (n == 0) return;

    points_.resize(n + 1);
    distances_.resize(n + 1);
    float total = 0.0f;
    for (int k = 0; k <= n; ++k) {
        const Vec3& from = positions[k % n];
        points_[k] = from;
        distances_[k] = total;
        total += glm::distance(from, positions[(k + 1) % n]);
    }
    length_ = distances_[n];
    if (n >= 2 && length_ <= 0.0f) {
        engine().log().warning("WaypointCircuit on '{}': all {} waypoints stand at one place; the route has no length",
                               gameObject().name(), n);
    }
    racingLine_.build(*this, roadHalfWidths);
}

Vec3 WaypointCircuit::GetRoutePosition(float dist) const {
    int segment = -1;
    return routePositionOnwards(dist, segment);
}

Vec3 WaypointCircuit::routePositionOnwards(float dist, int& segment) const {
    // A route without length (no waypoints, one, or all at one place) is a single point.
    if (length_ <= 0.0f) return points_.empty() ? Vec3(0.0f) : points_.front();

    const int n = numPoints_;
    const float d = wrapped(dist);
    // The first waypoint not before d (the distances only grow): found on from the last one while
    // no waypoint before that lies at d or past it, else by a search, never by a walk from the start.
    int point = segment;
    if (point < 0 || point > n || (point > 0 && !(distances_[point - 1] < d))) {
        point = static_cast<int>(std::lower_bound(distances_.begin(), distances_.begin() + n, d) - distances_.begin());
    } else {
        while (point < n && distances_[point] < d) ++point;
    }
    segment = point;
    return positionBefore(point, d);
}

float WaypointCircuit::wrapped(float dist) const {
    return math::clamp(dist - std::floor(dist / length_) * length_, 0.0f, length_);
}

// On the segment that ends at waypoint `point`, `d` along the route.
Vec3 WaypointCircuit::positionBefore(int point, float d) const {
    const int n = numPoints_;
    // At d = 0 this is the segment ending at waypoint 0 with t = 1, i.e. waypoint 0 itself.
    const int previous = (point - 1 + n) % n;
    const float t = math::inverseLerp(distances_[previous], distances_[point], d);
    if (smoothRoute) return smoothPosition(point, t);
    return points_[previous] + (points_[point] - points_[previous]) * t;
}

Vec3 WaypointCircuit::smoothPosition(int point, float t) const {
    // Uniform Catmull-Rom through the segment's ends P1, P2 with their neighbours P0, P3.
    const int n = numPoints_;
    const Vec3& p0 = points_[(point - 2 + n) % n];
    const Vec3& p1 = points_[(point - 1 + n) % n];
    const Vec3& p2 = points_[point % n];
    const Vec3& p3 = points_[(point + 1) % n];
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

RoutePoint WaypointCircuit::GetRoutePoint(float dist) const {
    RoutePoint routePoint;
    routePoint.position = GetRoutePosition(dist);
    const Vec3 step = GetRoutePosition(dist + kDirectionProbe) - routePoint.position;
    const float stepLength = glm::length(step);
    if (stepLength >= kShortestDirectionStep) routePoint.direction = step / stepLength;
    return routePoint;
}

}  // namespace ss
