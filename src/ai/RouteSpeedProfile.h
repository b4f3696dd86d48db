#pragma once

#include <vector>

namespace ss {

class WaypointCircuit;

// The fastest a car may be going at each point of a closed route so that it can take every
// bend: a bend of radius r allows sqrt(lateral grip × r), and before it the limit rises only as
// fast as braking at the given rate can bring the car down. Built once per route and car tuning;
// a look-up reads one table entry.
class RouteSpeedProfile {
public:
    // Samples the route's horizontal bends every couple of metres. Accelerations in m/s².
    void build(const WaypointCircuit& route, float lateralGrip, float brakingGrip);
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
