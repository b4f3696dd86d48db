#pragma once

#include <vector>

namespace ss {

class WaypointCircuit;

// What a car's tyres hold sideways, m/s²: a part that does not change with speed (the car's
// weight on them) and a part that grows with it (the downforce pressing them down).
struct CorneringGrip {
    // Not explicit: a plain number is a grip that does not grow with speed.
    CorneringGrip(float atRest = 0.0f, float perSpeed = 0.0f) : atRest(atRest), perSpeed(perSpeed) {}

    float atRest;    // m/s²
    float perSpeed;  // m/s² per m/s

    bool holds() const { return atRest > 0.0f; }
    // The fastest a bend of `curvature` (1/m, positive) can be taken: v² × curvature = grip at v.
    float bendSpeed(float curvature) const;
};

// The fastest a car may be going at each point of a closed route so that it can take every
// bend: a bend of radius r allows the speed at which the grip holds the car on it, and before it
// the limit rises only as fast as braking at the given rate can bring the car down. The bends are
// those of the route's racing line. Built once per route and car; a look-up reads one entry.
class RouteSpeedProfile {
public:
    // Samples the racing line's horizontal bends every couple of metres. Accelerations in m/s².
    void build(const WaypointCircuit& route, const CorneringGrip& grip, float brakingGrip);
    bool builtFor(const WaypointCircuit& route) const { return route_ == &route; }
    void clear();

    // The limit at a route distance (any distance: it wraps round the loop), metres per second.
    float limitAt(float distance) const;

private:
    float spacing_ = 0.0f;
    float length_ = 0.0f;
    std::vector<float> limits_;
    const WaypointCircuit* route_ = nullptr;
};

}  // namespace ss
