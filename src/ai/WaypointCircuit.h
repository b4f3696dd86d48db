#pragma once

#include "ai/RacingLine.h"
#include "ai/RoutePoint.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

#include <vector>

namespace ss {

// The AI route of a race track: a closed loop through the waypoint objects in driving order,
// back to the first after the last. Waypoint positions and the cumulative distance to each are
// cached when the circuit wakes, so route queries read plain arrays and allocate nothing.
// Distances run along the straight lines between waypoints, also when the route is drawn as a
// smooth curve through them.
class WaypointCircuit : public Behaviour<WaypointCircuit> {
public:
    using RoutePoint = ss::RoutePoint;

    struct WaypointList {
        std::vector<Ref<GameObject>> items;  // route order
    };

    WaypointList waypointList;
    bool smoothRoute = true;  // Catmull-Rom curve through the waypoints, or straight segments
    // How far either side of each waypoint a car's centre may go, metres, in waypoint order; the
    // racing line is built from it with the cache. Empty: the racing line is the route.
    std::vector<float> roadHalfWidths;

    // The circuit object's direct children become the route, in child order, and the cache is
    // rebuilt from them.
    void AssignWaypoints();

    // The route at a distance along it; any distance wraps into the loop, negative ones too.
    Vec3 GetRoutePosition(float dist) const;
    // The same, for a walk along the route (distances asked in growing order, but for wrapping
    // round the loop): the search for the segment goes on from `segment`, where the last one
    // ended (-1 before the first), and leaves it where this one ended.
    Vec3 routePositionOnwards(float dist, int& segment) const;
    RoutePoint GetRoutePoint(float dist) const;

    float Length() const { return length_; }
    const RacingLine& racingLine() const { return racingLine_; }
    const std::vector<Ref<GameObject>>& Waypoints() const { return waypointList.items; }

    // The cache: numPoints + 1 entries, the last repeating waypoint 0 and its distance being
    // the loop's length.
    int numPoints() const { return numPoints_; }
    const std::vector<Vec3>& points() const { return points_; }
    const std::vector<float>& distances() const { return distances_; }

protected:
    void awake() override;

private:
    void CachePositionsAndDistances();
    std::vector<Vec3> presentWaypointPositions() const;
    float wrapped(float dist) const;
    Vec3 positionBefore(int point, float d) const;
    Vec3 smoothPosition(int point, float t) const;

    int numPoints_ = 0;
    std::vector<Vec3> points_;
    std::vector<float> distances_;
    float length_ = 0.0f;
    RacingLine racingLine_;
};

}  // namespace ss
